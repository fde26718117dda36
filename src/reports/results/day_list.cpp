/*
 * Reads one day's SALES rows and folds them into one entry per bill, relying on the query's order
 * to keep a bill's rows together.
 */
#include "reports/results/day_list.h"

#include "common/dates.h"
#include "data/database.h"

namespace day_list {

QList<Bill> billsOf(Database &db, const QDate &day)
{
    QList<Bill> bills;
    if (!day.isValid())
        return bills;
    // One SALES row per billed test: a bill starts where the bill number changes.
    qint64 previous = 0;
    db.eachRow(QStringLiteral("SELECT BILL_NO, DREF, BILL_DT, WT_NAME FROM SALES WHERE BILL_DT = ? ORDER BY BILL_NO, SL"),
               {dates::toIso(day)}, [&](const Database::Row &row) {
                   const qint64 number = row.value(0).toLongLong();
                   // Rows numbered 7, 7, 9 give two entries. The emptiness test lets a first bill
                   // numbered 0 through, although the previous number also starts at 0.
                   if (!bills.isEmpty() && number == previous)
                       return;
                   previous = number;
                   const auto date = dates::fromIso(row.value(2).toString());
                   bills.append({row.value(1).toString(), date ? dates::toDisplay(*date) : QString(),
                                 row.value(3).toString()});
               });
    return bills;
}

} // namespace day_list
