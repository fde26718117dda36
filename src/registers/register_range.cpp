/*
 * Turns the two typed dates into a Range, or nothing when either cannot be read, and writes dates
 * in the form handed between windows.
 */
#include "registers/register_range.h"

#include "common/dates.h"

#include <QLocale>

namespace register_range {

std::optional<Range> read(const QString &fromBox, const QString &toBox)
{
    const std::optional<QDate> from = dates::parseDayMonthYear(fromBox);
    const std::optional<QDate> to = dates::parseDayMonthYear(toBox);
    if (!from || !to)
        return std::nullopt;
    return Range{fromBox, toBox, *from, *to};
}

QString handedOn(const QDate &date)
{
    // The C locale keeps month names English on any desktop: 5 March 2024 becomes "05-Mar-2024".
    return QLocale::c().toString(date, QStringLiteral("dd-MMM-yyyy"));
}

} // namespace register_range
