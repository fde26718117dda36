#include "reports/ranges/range_labels.h"

#include "reports/ranges/label_words.h"

#include <algorithm>

namespace normal_range {

namespace {

using K = Token::Kind;

bool namesMen(const Token &token)
{
    return token.kind == K::Word && label_words::namesMen(token.word);
}

bool namesWomen(const Token &token)
{
    return token.kind == K::Word && label_words::namesWomen(token.word);
}

// What stands between a label and a range beside it: a separator ("," ";"
// "and", another label) cuts them apart; a colon or dash after the label
// ties it to the range that follows; brackets, words and units leave them
// touching.
struct Gap
{
    bool cut = false;
    bool linked = false;
};

Gap gapOf(const QList<Token> &t, qsizetype from, qsizetype to)
{
    Gap gap;
    for (qsizetype at = from; at < to; ++at) {
        const K kind = t.at(at).kind;
        gap.cut = gap.cut || kind == K::Separator || kind == K::And || namesASex(t.at(at));
        gap.linked = gap.linked || kind == K::Link || kind == K::Dash;
    }
    return gap;
}

enum class Side { Left, Right, Either, None };

// The side of the range a label binds to: a range it is tied to by a colon
// or dash, else the one range it touches; Either when it touches one on
// each side.
Side sideOf(const QList<Token> &t, const QList<Item> &items, const Span &label, qsizetype *left, qsizetype *right)
{
    *left = -1;
    *right = -1;
    for (qsizetype k = 0; k < items.size(); ++k) {
        if (items.at(k).last < label.first)
            *left = k;
        else if (items.at(k).first > label.last && *right < 0)
            *right = k;
    }
    std::optional<Gap> before, after;
    if (*left >= 0)
        before = gapOf(t, items.at(*left).last + 1, label.first);
    if (*right >= 0)
        after = gapOf(t, label.last + 1, items.at(*right).first);
    if (after && !after->cut && after->linked)
        return Side::Right;
    const bool leftTouches = before && !before->cut;
    const bool rightTouches = after && !after->cut;
    if (leftTouches && rightTouches)
        return Side::Either;
    if (leftTouches || (before && !after))
        return Side::Left;
    if (rightTouches || (after && !before))
        return Side::Right;
    return Side::None;
}

} // namespace

bool namesASex(const Token &token)
{
    return namesMen(token) || namesWomen(token);
}

QList<SexLabel> sexLabelsOf(const QList<Token> &t)
{
    QList<SexLabel> labels;
    for (qsizetype at = 0; at < t.size(); ++at) {
        if (!namesASex(t.at(at)))
            continue;
        const auto joins = [](const Token &between) {
            return between.kind == K::And || (between.kind == K::Word && between.word == QLatin1String("or"));
        };
        const bool joined = !labels.isEmpty()
                            && std::all_of(t.begin() + labels.last().span.last + 1, t.begin() + at, joins);
        if (!joined)
            labels.append(SexLabel{{at, at}});
        SexLabel &label = labels.last();
        label.span.last = at;
        label.men = label.men || namesMen(t.at(at));
        label.women = label.women || namesWomen(t.at(at));
    }
    return labels;
}

std::optional<Binding> bindLabels(const QList<Token> &t, const QList<Item> &items, const QList<Span> &labels,
                            std::optional<bool> afterWhenUntold)
{
    QList<Side> sides;
    QList<std::pair<qsizetype, qsizetype>> neighbours;
    bool leftTaken = false, rightTaken = false;
    for (const Span &label : labels) {
        qsizetype left = -1, right = -1;
        const Side side = sideOf(t, items, label, &left, &right);
        if (side == Side::None)
            return std::nullopt;
        leftTaken = leftTaken || side == Side::Left;
        rightTaken = rightTaken || side == Side::Right;
        sides << side;
        neighbours << std::pair{left, right};
    }
    if (leftTaken && rightTaken && sides.contains(Side::Either))
        return std::nullopt;
    // Labels that each touch two ranges take the side the text's ends show:
    // a text that begins with a range and ends with words has its labels
    // after their ranges, one that begins with words and ends with a range
    // before them. One that begins and ends with ranges ("< 200 Borderline
    // 200-239 High >= 240") reads either way.
    const auto isWord = [](const Token &token) { return token.kind == K::Word; };
    const qsizetype firstWord = std::find_if(t.begin(), t.end(), isWord) - t.begin();
    const qsizetype lastWord = t.rend() - std::find_if(t.rbegin(), t.rend(), isWord) - 1;
    const bool beginsWithRange = !items.isEmpty() && items.first().first < firstWord;
    const bool endsWithRange = !items.isEmpty() && items.last().last > lastWord;
    if (!leftTaken && !rightTaken && !afterWhenUntold && beginsWithRange == endsWithRange)
        return std::nullopt;
    Binding binding;
    binding.after = leftTaken || (!rightTaken && afterWhenUntold.value_or(beginsWithRange));
    for (qsizetype k = 0; k < labels.size(); ++k) {
        const Side side = sides.at(k) == Side::Either ? (binding.after ? Side::Left : Side::Right) : sides.at(k);
        binding.items << (side == Side::Left ? neighbours.at(k).first : neighbours.at(k).second);
    }
    return binding;
}

} // namespace normal_range
