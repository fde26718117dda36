#pragma once
#include <QString>
#include <optional>

// A result line's normal range, read from the free text of its "NORMAL VALUE"
// column. A range is two numbers joined by a dash or "to" ("13-17", "13.5 -
// 17.5 gm/dl", "1,50,000 - 4,50,000", "70 to 110"), a single upper bound
// ("200", "< 200") or a single lower bound ("> 40"). A text may give several
// ranges, each under a label that stands before it ("Male: 13-17, Female:
// 12-15", "Fasting - 70-110 mg/dl", "Child: 11-13 Male: 13-17 Female:
// 12-15") or after it ("13-17 M 12-15 F", "13-17 (Male) 12-15 (Female)"); a
// dash or colon between a label and its range only parts them. Only a word
// for a sex (M, Male, Men, F, Female, Women, in any case) in a label chooses
// a range for that sex; without a word for men the first range is
// everybody's. Bounds are inclusive; a sign before a number is kept.
namespace normal_range {

struct Bounds
{
    std::optional<double> lower; // nothing: no lower bound
    std::optional<double> upper; // nothing: no upper bound
    bool isEmpty() const { return !lower && !upper; }
};

struct Range
{
    Bounds general;
    Bounds female; // empty when the text gives no female range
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
