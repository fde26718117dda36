#pragma once
#include "reports/ranges/range_bounds.h"

#include <QList>
#include <QString>
#include <optional>

// A result line's normal range, read from the free text of its "NORMAL VALUE"
// column as laboratories write it (range_tokens cuts it into pieces). A
// range is two numbers joined by a dash, "to" or "between .. and" ("13-17",
// "13.5 - 17.5 gm/dl", "1,50,000 - 4,50,000", "70 to 110"); a bound from
// above ("< 200", "<= 5", "Less than 200", "Up to 40", "5 or less", or a
// number alone); or a bound from below ("> 40", ">= 60", "Above 40", "More
// than 40", "Min 60", "60 and above"). A unit ("mL/min/1.73m2", "1.73 m²",
// "sq.m", "x10^9/L") is never a range or a label, nor are the digits of a
// name ("HbA1c", "T3"); a titre ("1:80") is no range.
//
// A text may give several ranges, each under a label before or after it.
// A word for a sex (M, Male, Men, F, Female, Women, in any case) binds to the
// range it is tied to by a colon or dash ("Male: 13-17", "M - 13-17") or else
// to the one it touches ("13-17 (M), 12-15 (F)"); a sex the text gives no
// range of its own has none ("Male: 13-17" judges no woman). Other labels say
// whom a range is for, or which kind of result it holds:
// - an age: an age group ("Newborn", "Child", "Adult", "Elderly"), an age in
//   numbers ("0-1 yr", "> 60 yrs", "Men over 50"); the range whose ages hold
//   the patient's is theirs. In a text with ages, a range without one is an
//   adult's;
// - a kind of result ("Desirable", "Normal", "Negative", "Non-reactive"
//   against "Borderline high", "Deficient", "Positive"): the range of the
//   normal kind is the one a result is judged by, whichever other kind it
//   falls in; a range under a kind the laboratory flags never is;
// - a condition the report does not know: when the sample was taken
//   ("Fasting", "Post prandial", a drug's "Trough"), the treatment a range is
//   the target of ("Therapeutic"), or a condition of the patient (pregnancy,
//   a phase of the cycle, smoking). Each such range is one state the patient
//   may be in; a condition of the patient leaves the range of a patient
//   without it as another.
// A label that heads ranges labelled by sex ("Adult: 13-17 (M), 12-15 (F)")
// is each one's. Where the labels leave the patient several ranges of such
// states, a result outside every one of them, on whichever side, is out of
// range, one inside every one is in range, and one inside some of them only
// is not judged.
// Where they leave none, or several the reader cannot tell apart, the text
// gives none. Without labels, the first range is everybody's; several that
// differ give none. A text that cannot be read with confidence (digits that
// are no number, labels that cannot be told their range) gives no range, and
// so no mark. A result equal to a bound is in range, except where the bound
// leaves its number out ("< 200", "> 40", "Above 40", "Less than 200");
// "<=", "≥", "Up to", "Min" and "or more" take it in.
namespace normal_range {

// The patient a result is judged for, from the report's header.
struct Patient
{
    bool female = false;
    std::optional<double> ageInDays; // nothing: the age is not known
};

// The patient of a header's age box ("34") and age/sex text ("Yrs./F").
Patient patientOf(const QString &age, const QString &ageSex);

// The ranges a text leaves the patient: one, or one of each state the
// patient may be in; empty when it leaves none, or the reader cannot tell
// which.
QList<Bounds> applying(const QString &rangeText, const Patient &patient);

// Whether a result lies outside the patient's normal ranges: outside every
// one, on whichever side, or inside every one. Nothing when the result is not
// a number, the text leaves the patient no range, or it lies inside some of
// the ranges only: such a line is not judged.
std::optional<bool> outOfRange(const QString &result, const QString &rangeText, const Patient &patient);

// Whether the age/sex text of a patient header names a female patient: an
// upper-case "F" in the text ("Yrs./F").
bool isFemale(const QString &ageSex);

} // namespace normal_range
