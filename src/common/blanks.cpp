/*
 * Scans past spaces at one end, then copies the rest.
 */
#include "common/blanks.h"

namespace blanks {

QString withoutLeading(const QString &text)
{
    qsizetype start = 0;
    // Size is tested first, so all-blank text stops at its end.
    while (start < text.size() && text.at(start) == QLatin1Char(' '))
        ++start;
    return text.mid(start);
}

QString withoutTrailing(const QString &text)
{
    qsizetype end = text.size();
    // "AB  " takes end from 4 to 2.
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}

} // namespace blanks
