#pragma once
#include "reports/ranges/normal_range.h"

#include <QList>
#include <QString>
#include <QStringList>

// Normal-range texts as laboratories write them, each with the bounds a
// sound reader takes for a man and for a woman of 34 years, and the results
// to judge against them: below, at and above each bound. One table for the
// reader itself and for the report window's marks and stored D_BL_YN.
namespace range_cases {

// The kinds of text, each a group of the table.
QStringList groups();

struct Case
{
    QString group;
    QString text;
    bool female = false;
    QString result;
    QString judged; // "out", "in", or "none": the text gives no mark
};

// Every case of a group, or of all groups when `group` is empty.
QList<Case> cases(const QString &group = QString());

// The patient the cases are for: 34 years, as the report tests' bills hold.
normal_range::Patient adult(bool female);

} // namespace range_cases
