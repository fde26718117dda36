#pragma once
#include <QList>
#include <QString>

// The pieces a normal-range text is read in, as laboratories write them:
// numbers (a sign where a number is awaited, digits grouped as amounts are,
// a decimal point), words, the marks that bound or join a range, and units.
// A unit ("mg/dL", "mL/min/1.73m2", "1.73 m²", "sq.m", "10^3/uL",
// "x10^9/L", "°F") is one piece, so that no number or letter inside it is
// read as a bound or as a sex. Word phrases that bound a number ("more than",
// "up to", "or less") are one piece each. Blanks part pieces and are none.
namespace range_tokens {

struct Token
{
    enum class Kind {
        Number,     // value
        Unreadable, // digits that read as no number ("13,5", "1.2.3"), a "±", a count in words ("1.5 lakh"),
                    // or a titre ("1:80")
        Word,       // letters, in lower case
        Dash,       // a dash that is no sign
        To,         // "to"
        And,        // "and", "&"
        Between,    // "between"
        Upper,      // a bound from above before its number: "<", "<=", "≤", "less than", "up to", "max"
        Lower,      // a bound from below before its number: ">", ">=", "≥", "more than", "above", "min"
        UpperAfter, // after its number: "or less", "and below"
        LowerAfter, // after its number: "and above", "or more"
        Link,       // ":" or "=" joining a label to what follows
        Separator,  // ",", ";", "|", a "/" that is no unit's
        Open,       // "(", "[", "{"
        Close,      // ")", "]", "}"
        Unit,
        Other,
    } kind = Kind::Other;
    double value = 0; // a Number's
    QString word;     // a Word's, in lower case
    bool strict = false; // an Upper or Lower that leaves its number out: "<", ">", "less than", "above"
};

QList<Token> read(const QString &text);

} // namespace range_tokens
