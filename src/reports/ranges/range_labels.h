#pragma once
#include "reports/ranges/range_items.h"

#include <QList>
#include <optional>

// Which range of a text each of its labels belongs to.
namespace normal_range {

// The tokens a label takes.
struct Span
{
    qsizetype first = 0;
    qsizetype last = 0;
};

// Words for the sexes joined by "and", "&" or "or" ("M & F", "Male or
// Female") as one label. A comma parts labels: "13-17 M, F 12-15" labels two
// ranges. A unit is no word here, so the "m" of "1.73 m2" is none.
struct SexLabel
{
    Span span;
    bool men = false;
    bool women = false;
};
QList<SexLabel> sexLabelsOf(const QList<Token> &t);

bool namesASex(const Token &token);

// The range each label binds to: a range it is tied to by a colon or dash,
// else the one range it touches (a separator, "and" or a word for a sex
// between them parts them; brackets, words and units leave them touching).
// A label that touches a range on each side takes the side the other labels
// took; where none took a side, `afterWhenUntold` says, or else labels stand
// after their ranges when the text begins with a range. Nothing when a label
// binds to none, or labels took both sides and one touches two ranges.
struct Binding
{
    QList<qsizetype> items; // the range of each label, in the labels' order
    bool after = false;     // labels that touch two ranges took the one before them
};
std::optional<Binding> bindLabels(const QList<Token> &t, const QList<Item> &items, const QList<Span> &labels,
                            std::optional<bool> afterWhenUntold = std::nullopt);

} // namespace normal_range
