/*
 * Rewrites one half of an age-unit and sex text and carries the other half over, both functions
 * cutting the text at the place sexStart finds.
 */
#include "reports/general/general_report_header.h"

#include <QStringList>

namespace general_report {

namespace {

// Where the sex begins: at the text's last "/", else after its end.
qsizetype sexStart(const QString &ageSex)
{
    const qsizetype slash = ageSex.lastIndexOf(QLatin1Char('/'));
    // Without a slash the whole text counts as unit: "Years" becomes "Years/M" for "Mr. ", and
    // picking "Months" replaces it entirely.
    return slash < 0 ? ageSex.size() : slash;
}

} // namespace

QString ageSexForTitle(const QString &ageSex, const QString &title)
{
    static const QStringList male{QStringLiteral("Mr. "), QStringLiteral("Master"), QStringLiteral("Md. ")};
    static const QStringList female{QStringLiteral("Mrs. "), QStringLiteral("Miss "), QStringLiteral("Baby ")};
    const QString unit = ageSex.left(sexStart(ageSex)).trimmed();
    if (male.contains(title))
        return unit + QStringLiteral("/M");
    if (female.contains(title))
        return unit + QStringLiteral("/F");
    return ageSex;
}

QString ageSexForUnit(const QString &ageSex, const QString &unit)
{
    return unit.trimmed() + ageSex.mid(sexStart(ageSex));
}

} // namespace general_report
