/*
 * Lists the bills of one day from its SALES rows by keeping the first row of each run with the
 * same bill number.
 */
#include "reports/day_list.h"

#include "common/dates.h"
#include "data/database.h"

#include <QSqlRecord>

namespace day_list {

QList<Bill> billsOf(Database &db, const QDate &day)
{
    QList<Bill> bills;
    if (!day.isValid())
        return bills;
    // One SALES row per billed test: a bill starts where the bill number changes.
    const QList<QSqlRecord> rows = db.rows(
        QStringLiteral("SELECT BILL_NO, DREF, BILL_DT, WT_NAME FROM SALES WHERE BILL_DT = ? ORDER BY BILL_NO, SL"),
        {dates::toIso(day)});
    QVariant previous;
    for (const QSqlRecord &row : rows) {
        // Rows numbered 7, 7, 8 give two entries, the first from the row with the lowest SL. The
        // isEmpty test keeps the first row from being measured against a previous not yet set.
        if (!bills.isEmpty() && row.value(0) == previous)
            continue;
        previous = row.value(0);
        const auto date = dates::fromIso(row.value(2).toString());
        bills.append({row.value(1).toString(), date ? dates::toDisplay(*date) : QString(), row.value(3).toString()});
    }
    return bills;
}

} // namespace day_list
