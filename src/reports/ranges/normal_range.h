#pragma once
#include <QString>
#include <optional>

// A result line's normal range, read from the free text of its "NORMAL VALUE"
// column as laboratories write it (range_tokens cuts it into pieces). A
// range is two numbers joined by a dash, "to" or "between .. and" ("13-17",
// "13.5 - 17.5 gm/dl", "1,50,000 - 4,50,000", "70 to 110"); a bound from
// above ("< 200", "<= 5", "Less than 200", "Up to 40", "5 or less", or a
// number alone); or a bound from below ("> 40", ">= 60", "Above 40", "More
// than 40", "Min 60", "60 and above"). A text may give several ranges, each
// under a label: a word for a sex (M, Male, Men, F, Female, Women, in any
// case) binds to the range it is tied to by a colon or dash ("Male: 13-17",
// "M - 13-17") or else to the one it touches, before or after it ("13-17
// (M), 12-15 (F)", "Hb: 13-17 M; 12-15 F"); a comma, semicolon or "and"
// parts a label from a range. A unit ("mL/min/1.73m2", "1.73 m²", "sq.m",
// "x10^9/L") is never a range or a sex, nor are the digits of a name
// ("HbA1c", "T3"); a range after "age" or before an age or a colon ("(1-5
// yrs)", "(1-5):") says whom the next range is for, and a number alone
// beside ranges is none. Without a word for a sex the first range is
// everybody's; with them, the men's range is also the women's when
// the text gives the women none. A text that cannot be read with confidence
// (digits that are no number, labels that cannot be told their range) gives
// no range, and so no mark. A result equal to a bound is in range, except
// where the bound leaves its number out ("< 200", "> 40", "Above 40", "Less
// than 200"); "<=", "≥", "Up to", "Min" and "or more" take it in.
namespace normal_range {

struct Bounds
{
    std::optional<double> lower; // nothing: no lower bound
    std::optional<double> upper; // nothing: no upper bound
    bool lowerLeftOut = false;   // the lower bound itself is out of range
    bool upperLeftOut = false;   // the upper bound itself is out of range
    bool isEmpty() const { return !lower && !upper; }
};

struct Range
{
    Bounds general; // the men's, and the women's when `female` is empty; empty when men have none
    Bounds female;  // empty when the text gives no female range
};

Range parse(const QString &text);

// The bounds that apply to a patient: the female range for a female patient
// when the text gives one, else the general range.
Bounds applying(const Range &range, bool female);

// Whether a result lies outside its normal range. Nothing when the result is
// not a number or the range text holds no bound: such a line is not judged.
std::optional<bool> outOfRange(const QString &result, const QString &rangeText, bool female);

// Whether the age/sex text of a patient header names a female patient: an
// upper-case "F" in the text ("Yrs./F").
bool isFemale(const QString &ageSex);

} // namespace normal_range
