#pragma once
#include <QString>

// Whether two texts name one patient: a name is typed with more or fewer
// blanks, in another letter case, or with a title in front ("Mr. ", "Baby ")
// on one desk and without on another, and is the same name for all that.
namespace patient_names {

// The name as compared: its letters and marks in capitals, without blanks
// and without a title it begins with. Empty for a name of blanks alone.
QString key(const QString &name);

// Whether `a` and `b` name one patient; a name of blanks alone names nobody.
bool same(const QString &a, const QString &b);

} // namespace patient_names
