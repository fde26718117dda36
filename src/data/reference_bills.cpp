/*
 * Merges the bills of SALES, DSALE and DELETED_BILLS into one map by bill number, read in that
 * order, so that the first row with a readable day decides a bill. One condition built by
 * narrowing serves all three selects and the search for the names of deleted bills. That search
 * runs last, since it needs to know which bills came from DELETED_BILLS alone.
 */
#include "data/reference_bills.h"

#include "common/dates.h"
#include "common/patient_names.h"
#include "data/database.h"
#include "data/schema.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <map>

namespace reference_bills {

namespace {

// The condition on a table's reference and day, and the values it binds.
struct Narrowing
{
    QString sql;
    QVariantList params;
};

Narrowing narrowing(Database &db, const std::optional<qint64> &reference, const std::optional<QDate> &day)
{
    // Rows without a number are left out, as they would all read as bill 0. Each condition added
    // below appends its value in the same step, which keeps the marks and the values in one order.
    Narrowing n{QStringLiteral(" WHERE BILL_NO IS NOT NULL"), {}};
    if (reference) {
        n.sql += QStringLiteral(" AND %1 = ?").arg(schema::leadingNumberSql(db, QStringLiteral("DREF")));
        n.params << *reference;
    }
    if (day) {
        n.sql += QStringLiteral(" AND BILL_DT = ?");
        n.params << dates::toIso(*day);
    }
    return n;
}

// Reads `select` (bill number, reference, day, name) into `bills`, keeping a
// bill already read.
void take(Database &db, const QString &select, const QVariantList &params, bool deleted, std::map<qint64, Bill> &bills)
{
    db.eachRow(select, params, [&](const Database::Row &row) {
        const qint64 number = row.value(0).toLongLong();
        const std::optional<QDate> day = dates::fromIso(row.value(2).toString().left(10));
        // A row whose day cannot be read does not claim its number, so a later row or table may
        // still supply the bill.
        if (bills.count(number) || !day)
            return;
        Bill bill{number, row.value(1).toLongLong(), *day, std::nullopt, deleted};
        // The select of deleted bills has no fourth column. Every stored bill gets a name here,
        // even an empty one, and callers read it without a check.
        if (!deleted)
            bill.name = row.value(3).toString();
        bills.emplace(number, bill);
    });
}

// The one name the reports saved under each deleted bill read hold.
void nameDeletedBills(Database &db, const Narrowing &n, std::map<qint64, Bill> &bills)
{
    if (std::none_of(bills.begin(), bills.end(), [](const auto &bill) { return bill.second.deleted; }))
        return;
    QHash<qint64, QSet<QString>> keys;
    QHash<qint64, QString> names;
    // The condition stands inside the subquery, so its columns are those of DELETED_BILLS and not
    // of the report table.
    for (const char *table : {"PERH_DT", "PERG_DT"})
        db.eachRow(QStringLiteral("SELECT DISTINCT BILL_NO, P_NAME FROM %1 WHERE BILL_NO IN (SELECT BILL_NO FROM "
                                  "DELETED_BILLS%2)")
                       .arg(QLatin1String(table), n.sql),
                   n.params, [&](const Database::Row &row) {
                       const qint64 number = row.value(0).toLongLong();
                       keys[number].insert(patient_names::key(row.value(1).toString()));
                       names.insert(number, row.value(1).toString());
                   });
    // Names are compared by key but shown as last read. Reports of two different patients under
    // bill 7 give two keys, and its name stays unknown.
    for (auto &[number, bill] : bills)
        if (bill.deleted && keys.value(number).size() == 1 && !keys.value(number).begin()->isEmpty())
            bill.name = names.value(number);
}

} // namespace

bool withinDaysToReport(const QDate &billDay, const QDate &reportDay)
{
    // Both ends count: with 31 days, a report of day 40 accepts bills of days 9 to 40. An invalid
    // date on either side gives false.
    return billDay.isValid() && reportDay.isValid() && billDay <= reportDay
           && billDay >= reportDay.addDays(-DaysToReport);
}

QList<Bill> read(Database &db, std::optional<qint64> reference, std::optional<QDate> day)
{
    const Narrowing n = narrowing(db, reference, day);
    const QString number = schema::leadingNumberSql(db, QStringLiteral("DREF"));
    std::map<qint64, Bill> bills;
    // The order by SL makes the first line of a bill the one take keeps.
    take(db, QStringLiteral("SELECT BILL_NO, %1, BILL_DT, WT_NAME FROM SALES%2 ORDER BY BILL_NO, SL").arg(number, n.sql),
         n.params, false, bills);
    take(db, QStringLiteral("SELECT BILL_NO, %1, BILL_DT, name FROM DSALE%2").arg(number, n.sql), n.params, false, bills);
    take(db, QStringLiteral("SELECT BILL_NO, %1, BILL_DT FROM DELETED_BILLS%2").arg(number, n.sql), n.params, true, bills);
    nameDeletedBills(db, n, bills);
    QList<Bill> all;
    for (const auto &[_, bill] : bills)
        all << bill;
    return all;
}

} // namespace reference_bills
