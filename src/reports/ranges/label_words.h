#pragma once
#include "reports/ranges/range_bounds.h"

#include <QString>
#include <QStringList>

// What the words of a range's label say: whom the range is for (a sex, an
// age group, a condition of the patient) and which kind of result it holds
// (the normal one, or one the laboratory flags). Words are in lower case, a
// hyphenated word in its parts ("non-reactive" as "non", "reactive").
namespace label_words {

bool namesMen(const QString &word);
bool namesWomen(const QString &word);

// "age", "aged", "ages": the number after it is an age.
bool namesAge(const QString &word);

// An age group a word names.
struct AgeGroup
{
    enum class Kind { None, Placed, Unplaced } kind = Kind::None;
    normal_range::Bounds days; // the ages it plainly covers, when placed
};
AgeGroup ageGroupOf(const QString &word);

// Whether a word names people, so that a bare number beside it ("men over
// 50") is an age in years.
bool namesPeople(const QString &word);

// A condition the report does not know. Of the sample: when it was taken
// ("Fasting", "Post prandial", "Random", a drug's "Trough" or "Peak") or the
// treatment the range is the target of ("Therapeutic range" of a patient on
// anticoagulants); the ranges a text gives for these are the ways the test
// is done. Of the patient: pregnancy or a phase of the cycle (a woman's
// only), or smoking, which a patient may as well not have. In that order: a
// label naming several is of the last.
enum class Condition { None, Sample, Women, Anyone };
Condition conditionOf(const QStringList &words);

// The kind of result a label names: the normal one ("Normal", "Desirable",
// "Negative", "Non-reactive", "Not detected"), one the laboratory flags
// ("High", "Deficient", "Positive", "Near optimal", "Borderline"), both at
// once ("High (Desirable)", "High normal"), or none.
enum class Category { None, Normal, Flagged, Mixed };
Category categoryOf(const QStringList &words);

// Whether a word says whom a range is for or which kind of result it holds.
bool namesALabel(const QString &word);

// "<" and ">" stand among the words for a bound's mark or phrase that bounds
// no number ("Above optimal", "Below normal").
inline const QString BoundMark = QStringLiteral("<>");

} // namespace label_words
