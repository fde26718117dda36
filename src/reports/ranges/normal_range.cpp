#include "reports/ranges/normal_range.h"

#include "reports/ranges/range_tokens.h"
#include "reports/shared/result_numbers.h"

#include <QList>
#include <QStringList>
#include <algorithm>

namespace normal_range {

namespace {

using range_tokens::Token;
using K = Token::Kind;

bool is(const QList<Token> &tokens, qsizetype at, K kind)
{
    return at >= 0 && at < tokens.size() && tokens.at(at).kind == kind;
}

// One range of the text, with the tokens it takes.
struct Item
{
    qsizetype first = 0;
    qsizetype last = 0;
    Bounds bounds;
};

// The ranges of a text: two numbers joined by a dash, "to" or "between ..
// and"; a number after a bound from above ("< 200", "up to 40") or alone,
// an upper bound; after a bound from below ("> 40", "more than 40"), a
// lower bound; a number before "or less" or "and above" likewise. A unit
// may stand after a number. Nothing when the text holds what cannot be read
// with confidence: digits that are no number, a range whose bounds stand
// the wrong way round.
std::optional<QList<Item>> itemsOf(const QList<Token> &t)
{
    const auto afterUnit = [&t](qsizetype at) { return is(t, at, K::Unit) ? at + 1 : at; };
    const auto joins = [&t](qsizetype at) { return is(t, at, K::Dash) || is(t, at, K::To); };
    QList<Item> items;
    for (qsizetype at = 0; at < t.size(); ++at) {
        if (is(t, at, K::Unreadable))
            return std::nullopt;
        std::optional<Item> item;
        if (is(t, at, K::Between) && is(t, at + 1, K::Number)) {
            const qsizetype word = afterUnit(at + 2);
            if ((is(t, word, K::And) || joins(word)) && is(t, word + 1, K::Number))
                item = Item{at, word + 1, {t.at(at + 1).value, t.at(word + 1).value}};
        } else if ((is(t, at, K::Upper) || is(t, at, K::Lower)) && is(t, at + 1, K::Number)) {
            const double bound = t.at(at + 1).value;
            const bool leftOut = t.at(at).strict;
            item = Item{at, at + 1,
                        is(t, at, K::Upper) ? Bounds{std::nullopt, bound, false, leftOut}
                                            : Bounds{bound, std::nullopt, leftOut, false}};
        } else if (is(t, at, K::Number)) {
            const double number = t.at(at).value;
            const qsizetype next = afterUnit(at + 1);
            if (joins(next) && is(t, next + 1, K::Number))
                item = Item{at, next + 1, {number, t.at(next + 1).value}};
            else if (is(t, next, K::UpperAfter) || is(t, next, K::LowerAfter))
                item = Item{at, next,
                            is(t, next, K::UpperAfter) ? Bounds{std::nullopt, number} : Bounds{number, std::nullopt}};
            else
                item = Item{at, at, {std::nullopt, number}};
        }
        if (!item)
            continue;
        if (item->bounds.lower && item->bounds.upper && *item->bounds.lower > *item->bounds.upper)
            return std::nullopt;
        items.append(*item);
        at = item->last;
    }
    return items;
}

bool oneOf(const QString &word, const QStringList &words)
{
    return words.contains(word);
}

// A range followed by an age ("> 18 yrs", "(1-5 years)") or by a colon
// ("(1-5): 11-13"), or after the word "age" ("(Age 18-60)"), tells whom the
// range after it is for: it is a label, not a range of the result.
bool qualifiesALabel(const QList<Token> &t, const Item &item)
{
    static const QStringList ages{"y",    "yr",   "yrs",   "year", "years", "mo",  "month", "months", "mth",
                                  "mths", "wk",   "wks",   "week", "weeks", "day", "days",  "hr",     "hrs"};
    qsizetype next = item.last + 1;
    while (is(t, next, K::Close))
        ++next;
    qsizetype before = item.first - 1;
    while (is(t, before, K::Open))
        --before;
    return is(t, next, K::Link) || (is(t, next, K::Word) && oneOf(t.at(next).word, ages))
           || (is(t, before, K::Word) && oneOf(t.at(before).word, {"age", "aged", "ages"}));
}

// A number standing alone is an upper bound when the text gives nothing
// else; beside ranges it is a label's ("Type 2: > 126") or a stray.
bool standsAlone(const Item &item)
{
    return item.first == item.last;
}

// The words for the sexes, in either case. A unit is no word here, so the
// "m" of "1.73 m2" is none.
bool namesMen(const Token &token)
{
    static const QStringList words{"m", "male", "males", "man", "men", "gents"};
    return token.kind == K::Word && oneOf(token.word, words);
}

bool namesWomen(const Token &token)
{
    static const QStringList words{"f", "female", "females", "woman", "women", "ladies"};
    return token.kind == K::Word && oneOf(token.word, words);
}

bool namesASex(const Token &token)
{
    return namesMen(token) || namesWomen(token);
}

// Words for the sexes joined by "and", "&" or "or" ("M & F", "Male or
// Female") as one label, with the tokens it takes. A comma parts labels:
// "13-17 M, F 12-15" labels two ranges.
struct Label
{
    qsizetype first = 0;
    qsizetype last = 0;
    bool men = false;
    bool women = false;
};

QList<Label> labelsOf(const QList<Token> &t)
{
    QList<Label> labels;
    for (qsizetype at = 0; at < t.size(); ++at) {
        if (!namesASex(t.at(at)))
            continue;
        const auto joins = [](const Token &between) {
            return between.kind == K::And || (between.kind == K::Word && between.word == QLatin1String("or"));
        };
        const bool joined = !labels.isEmpty() && std::all_of(t.begin() + labels.last().last + 1, t.begin() + at, joins);
        if (!joined)
            labels.append({at, at});
        Label &label = labels.last();
        label.last = at;
        label.men = label.men || namesMen(t.at(at));
        label.women = label.women || namesWomen(t.at(at));
    }
    return labels;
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
Side sideOf(const QList<Token> &t, const QList<Item> &items, const Label &label, qsizetype *left, qsizetype *right)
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

// The range each sex's labels bind to; nothing when a label binds to none,
// the labels of one sex bind to two ranges, or the labels that touch a range
// on each side cannot be told which one is theirs. Labels that touch both
// take the side the other labels of the text took; where none took a side,
// labels stand after their ranges when the text begins with a range, else
// before them.
struct Bound
{
    std::optional<qsizetype> men;
    std::optional<qsizetype> women;
};

std::optional<Bound> bindLabels(const QList<Token> &t, const QList<Item> &items, const QList<Label> &labels)
{
    QList<Side> sides;
    QList<std::pair<qsizetype, qsizetype>> neighbours;
    bool leftTaken = false, rightTaken = false;
    for (const Label &label : labels) {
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
    const auto firstWord = std::find_if(t.begin(), t.end(), [](const Token &token) { return token.kind == K::Word; });
    const bool after = leftTaken || (!rightTaken && items.first().first < firstWord - t.begin());
    Bound bound;
    for (qsizetype k = 0; k < labels.size(); ++k) {
        const Side side = sides.at(k) == Side::Either ? (after ? Side::Left : Side::Right) : sides.at(k);
        const qsizetype item = side == Side::Left ? neighbours.at(k).first : neighbours.at(k).second;
        const Label &label = labels.at(k);
        for (auto [names, taken] : {std::pair{label.men, &bound.men}, std::pair{label.women, &bound.women}}) {
            if (!names)
                continue;
            if (*taken && **taken != item)
                return std::nullopt;
            *taken = item;
        }
    }
    return bound;
}

} // namespace

Range parse(const QString &text)
{
    const QList<Token> tokens = range_tokens::read(text);
    std::optional<QList<Item>> read = itemsOf(tokens);
    if (!read)
        return {};
    QList<Item> items;
    for (const Item &item : *read)
        if (!qualifiesALabel(tokens, item))
            items << item;
    if (!std::all_of(items.begin(), items.end(), standsAlone))
        items.removeIf(standsAlone);
    if (items.isEmpty())
        return {};
    const QList<Label> labels = labelsOf(tokens);
    // Without a word for a sex the text is one range for everybody, its first.
    if (labels.isEmpty())
        return {items.first().bounds, {}};
    const std::optional<Bound> bound = bindLabels(tokens, items, labels);
    if (!bound)
        return {};
    // The men's range is everybody's that the text gives no range of their own.
    Range range;
    if (bound->men)
        range.general = items.at(*bound->men).bounds;
    if (bound->women)
        range.female = items.at(*bound->women).bounds;
    return range;
}

Bounds applying(const Range &range, bool female)
{
    return female && !range.female.isEmpty() ? range.female : range.general;
}

std::optional<bool> outOfRange(const QString &result, const QString &rangeText, bool female)
{
    const std::optional<double> value = result_numbers::strict(result);
    const Bounds bounds = applying(parse(rangeText), female);
    if (!value || bounds.isEmpty())
        return std::nullopt;
    const bool belowLower = bounds.lower && (*value < *bounds.lower || (bounds.lowerLeftOut && *value == *bounds.lower));
    const bool aboveUpper = bounds.upper && (*value > *bounds.upper || (bounds.upperLeftOut && *value == *bounds.upper));
    return belowLower || aboveUpper;
}

bool isFemale(const QString &ageSex)
{
    return ageSex.contains(QLatin1Char('F'));
}

} // namespace normal_range
