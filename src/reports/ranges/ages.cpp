/*
 * Turns written ages into days so that ages in different units can be compared. daysIn() looks a
 * unit word up in a fixed table after plainUnit() has evened out its spelling. ofPatient() parses
 * the number and settles on one unit from the age box and the header before multiplying.
 */
#include "reports/ranges/ages.h"

#include <QHash>
#include <QRegularExpression>

namespace ages {

namespace {

// A unit as written, in lower case and without a closing point.
QString plainUnit(const QString &written)
{
    QString unit = written.trimmed().toLower();
    while (unit.endsWith(QLatin1Char('.')))
        unit.chop(1);
    return unit;
}

} // namespace

std::optional<double> daysIn(const QString &unitWord)
{
    static const QHash<QString, double> days = [] {
        QHash<QString, double> units;
        for (const char *word : {"y", "yr", "yrs", "year", "years"})
            units.insert(QLatin1String(word), DaysInYear);
        // A month is a twelfth of the year, 30.4375 days, so 12 months equal 1 year.
        for (const char *word : {"mo", "mos", "mth", "mths", "month", "months"})
            units.insert(QLatin1String(word), DaysInYear / 12);
        for (const char *word : {"wk", "wks", "week", "weeks"})
            units.insert(QLatin1String(word), 7);
        for (const char *word : {"day", "days"})
            units.insert(QLatin1String(word), 1);
        for (const char *word : {"hr", "hrs", "hour", "hours"})
            units.insert(QLatin1String(word), 1.0 / 24);
        return units;
    }();
    const auto found = days.constFind(plainUnit(unitWord));
    return found == days.cend() ? std::nullopt : std::optional<double>(*found);
}

std::optional<double> ofPatient(const QString &age, const QString &ageSex)
{
    // One unsigned number with at most one unit word: "1.5yrs" matches, "1 yr 6 months" and "-3"
    // do not.
    static const QRegularExpression written(QStringLiteral("^(\\d+(?:\\.\\d+)?)\\s*([A-Za-z]+\\.?)?$"));
    const QRegularExpressionMatch match = written.match(age.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QString boxUnit = match.captured(2);
    const QString headerUnit = plainUnit(ageSex.section(QLatin1Char('/'), 0, 0));
    std::optional<double> days;
    // An unknown unit in the box gives nothing even when the header has a good one.
    if (!boxUnit.isEmpty() && !(days = daysIn(boxUnit)))
        return std::nullopt;
    if (!headerUnit.isEmpty()) {
        const std::optional<double> headerDays = daysIn(headerUnit);
        // Comparing doubles exactly works here because both come from the same table: "yrs" and
        // "Year" give the same value.
        if (!headerDays || (days && *days != *headerDays))
            return std::nullopt;
        days = headerDays;
    }
    if (!days)
        return std::nullopt;
    return match.captured(1).toDouble() * *days;
}

} // namespace ages
