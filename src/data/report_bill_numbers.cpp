#include "data/report_bill_numbers.h"

#include "common/dates.h"
#include "data/database.h"
#include "data/schema.h"

#include <QHash>
#include <map>
#include <set>

namespace report_bill_numbers {

namespace {

// The bills of each reference number, by day: every bill stored or deleted.
using BillsByDay = std::map<QDate, std::set<qint64>>;

QHash<qint64, BillsByDay> billsByReference(Database &db)
{
    QHash<qint64, BillsByDay> bills;
    const QString reference = schema::leadingNumberSql(db, QStringLiteral("DREF"));
    QStringList parts;
    for (const char *table : {"SALES", "DSALE", "DELETED_BILLS"})
        parts << QStringLiteral("SELECT %1, BILL_DT, BILL_NO FROM %2 WHERE BILL_NO IS NOT NULL")
                     .arg(reference, QLatin1String(table));
    db.eachRow(parts.join(QStringLiteral(" UNION ")), {}, [&](const Database::Row &row) {
        if (const std::optional<QDate> day = dates::fromIso(row.value(1).toString().left(10)))
            bills[row.value(0).toLongLong()][*day].insert(row.value(2).toLongLong());
    });
    return bills;
}

// The one bill the reference's bills name for a report of `day`: those made
// on the latest day up to it, when they are one.
std::optional<qint64> namedBill(const BillsByDay &bills, const QDate &day)
{
    auto after = bills.upper_bound(day);
    if (after == bills.begin())
        return std::nullopt;
    const std::set<qint64> &thatDay = std::prev(after)->second;
    if (thatDay.size() != 1)
        return std::nullopt;
    return *thatDay.begin();
}

void giveIn(Database &db, const QString &table, const QString &reference, const QHash<qint64, BillsByDay> &bills)
{
    QList<std::pair<qint64, QString>> reports;
    db.eachRow(QStringLiteral("SELECT DISTINCT %1, REC_DT FROM %2 WHERE BILL_NO IS NULL").arg(reference, table), {},
               [&](const Database::Row &row) { reports.append({row.value(0).toLongLong(), row.value(1).toString()}); });
    const QString update =
        QStringLiteral("UPDATE %1 SET BILL_NO = ? WHERE BILL_NO IS NULL AND %2 = ? AND REC_DT = ?").arg(table, reference);
    for (const auto &[number, day] : reports) {
        const std::optional<QDate> reportDay = dates::fromIso(day.left(10));
        const auto found = bills.constFind(number);
        if (!reportDay || found == bills.cend())
            continue;
        if (const std::optional<qint64> bill = namedBill(*found, *reportDay))
            db.run(update, {*bill, number, day});
    }
}

} // namespace

void give(Database &db)
{
    const QHash<qint64, BillsByDay> bills = billsByReference(db);
    giveIn(db, QStringLiteral("PERH_DT"), QStringLiteral("REF_NO"), bills);
    giveIn(db, QStringLiteral("PERG_DT"), schema::leadingNumberSql(db, QStringLiteral("REF_NO")), bills);
}

} // namespace report_bill_numbers
