/*
 * Turns a token list into numeric ranges and sorts them by the part they play in the text. A
 * single left-to-right pass builds the items, each with the indices of its first and last token;
 * the tokens around those indices then show whether the item belongs to a label. What remains is
 * judged, except that bare numbers give way to fuller ranges. One unreadable token or reversed
 * range rejects the whole text, so callers get either a full reading or nothing.
 */
#include "reports/ranges/range_items.h"

#include "reports/ranges/ages.h"
#include "reports/ranges/label_words.h"

#include <algorithm>

namespace normal_range {

using K = Token::Kind;

// An index outside the list answers false, so callers may look past either end without checking
// bounds first.
bool is(const QList<Token> &tokens, qsizetype at, K kind)
{
    return at >= 0 && at < tokens.size() && tokens.at(at).kind == kind;
}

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
        // A "between" without its two numbers is passed over alone; the number after it is then
        // read by itself.
        if (!item)
            continue;
        if (item->bounds.lower && item->bounds.upper && *item->bounds.lower > *item->bounds.upper)
            return std::nullopt;
        items.append(*item);
        // Resumes after the item's last token. In "13-17" the 17 would otherwise be read again as
        // an upper bound.
        at = item->last;
    }
    return items;
}

bool qualifiesALabel(const QList<Token> &t, const Item &item)
{
    qsizetype next = item.last + 1;
    while (is(t, next, K::Close))
        ++next;
    // May run down to -1, where the tests below simply fail.
    qsizetype before = item.first - 1;
    while (is(t, before, K::Open))
        --before;
    if (is(t, next, K::Word) && ages::daysIn(t.at(next).word))
        return true;
    if (is(t, before, K::Word) && label_words::namesAge(t.at(before).word))
        return true;
    if (!is(t, next, K::Link))
        return false;
    qsizetype after = next + 1;
    while (is(t, after, K::Open))
        ++after;
    const bool rangeFollows = is(t, after, K::Number) || is(t, after, K::Upper) || is(t, after, K::Lower)
                              || is(t, after, K::Between);
    const bool afterPeople = is(t, before, K::Word) && label_words::namesPeople(t.at(before).word);
    return rangeFollows || afterPeople;
}

bool standsAlone(const Item &item)
{
    // Only a bare number takes a single token; "< 200" takes two.
    return item.first == item.last;
}

std::optional<Ranges> rangesOf(const QList<Token> &t)
{
    const std::optional<QList<Item>> items = itemsOf(t);
    if (!items)
        return std::nullopt;
    Ranges ranges;
    for (const Item &item : *items)
        (qualifiesALabel(t, item) ? ranges.qualifiers : ranges.judged) << item;
    // With no judged item, or bare numbers only, nothing is moved.
    if (!std::all_of(ranges.judged.begin(), ranges.judged.end(), standsAlone))
        for (qsizetype k = ranges.judged.size() - 1; k >= 0; --k)
            if (standsAlone(ranges.judged.at(k)))
                ranges.strays.prepend(ranges.judged.takeAt(k));
    return ranges;
}

} // namespace normal_range
