#pragma once
#include "reports/ranges/range_bounds.h"
#include "reports/ranges/range_tokens.h"

#include <QList>
#include <optional>

namespace normal_range {

using range_tokens::Token;

bool is(const QList<Token> &tokens, qsizetype at, Token::Kind kind);

// One range of a text, with the tokens it takes.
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
std::optional<QList<Item>> itemsOf(const QList<Token> &t);

// A range followed by an age ("> 18 yrs", "(1-5 years)"), after the word
// "age" ("(Age 18-60)"), or followed by a colon and another range ("(1-5):
// 11-13") or after a word for people and before a colon ("Adult (18-60):",
// "Men over 50:") tells whom a range is for: it is part of a label. A range
// followed by a colon and words ("Less than 1.0 : Negative") is one the
// words label.
bool qualifiesALabel(const QList<Token> &t, const Item &item);

// A number standing alone is an upper bound when the text gives nothing
// else; beside ranges it is a label's ("Type 2: > 126") or a stray.
bool standsAlone(const Item &item);

// The ranges of a text by what they are: the ones a result is judged by,
// those that are part of labels, and numbers that stand alone beside ranges.
struct Ranges
{
    QList<Item> judged;
    QList<Item> qualifiers;
    QList<Item> strays;
};
std::optional<Ranges> rangesOf(const QList<Token> &t);

} // namespace normal_range
