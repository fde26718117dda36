#include "reports/shared/typed_date.h"

#include "common/dates.h"
#include "common/numbers.h"

namespace typed_date {

namespace {

// The number a part begins with; 0 when it begins with none.
qint64 leading(const QString &part)
{
    return qint64(numbers::numberOf(part));
}

// A part that must be a whole number as it stands, blanks around it aside.
std::optional<qint64> whole(const QString &part)
{
    bool ok = false;
    const qint64 value = part.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

std::optional<QDate> complete(const QString &typed, const QDate &today)
{
    const qsizetype length = typed.size();
    const qint64 day = leading(typed.left(2));
    std::optional<qint64> month = today.month();
    if (length == 3)
        month = leading(typed.mid(2, 1));
    else if (length == 4 || length == 5)
        month = leading(typed.mid(3, 2));
    else if (length >= 6)
        month = whole(typed.mid(3, 2));
    const qint64 year = length >= 7 ? leading(typed.mid(6, 4)) : today.year();
    if (!month || day < 0 || *month < 0 || year < 0)
        return std::nullopt;
    return dates::parseDayMonthYear(QStringLiteral("%1/%2/%3").arg(day).arg(*month).arg(year));
}

} // namespace typed_date
