#pragma once
#include <QString>
#include <optional>

// A result line's normal range, read from the free text of its "NORMAL VALUE"
// column: a lower bound, a dash and an upper bound ("13-17", "13.5 - 17.5
// gm/dl", "1,50,000 - 4,50,000"), a single upper bound ("200", "< 200") or a
// single lower bound ("> 40"), for everybody; or a range for each sex,
// named by a word for the sex (M, Male, Men, F, Female, Women, in any case,
// with or without brackets and colons) after its range ("13-17 M 12-15 F",
// "13-17 (Male) 12-15 (Female)") or before it ("Male: 13-17, Female:
// 12-15"). Bounds are inclusive; a sign before a number is kept.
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
