/*
 * Clears a range of days from four dated tables while keeping what later work needs of the bills.
 * The cancel marks, the consumption and the deleted bills are stored while the rows still exist,
 * and only then are the rows deleted.
 */
#include "billing/saved/record_purge.h"

#include "billing/bill/bill_cancel.h"
#include "billing/bill/deleted_bills.h"
#include "billing/bill/kept_numbers.h"
#include "common/dates.h"
#include "data/database.h"
#include "data/rows.h"

namespace record_purge {

namespace {

// What the selected lines consumed stays counted in the stock.
void keepConsumption(Database &db, const QString &linesWhere, const QVariantList &params)
{
    // An empty condition drops out together with its AND, so the filter on counted lines still
    // forms valid SQL. Lines of one item on one day merge into one row.
    db.run(QStringLiteral("INSERT INTO PURGED_SALES (BILL_DT, ITEM, QTY, AMOUNT) SELECT BILL_DT, ITEM, SUM(QTY), "
                          "SUM(AMOUNT) FROM SALES WHERE %1%2 GROUP BY BILL_DT, ITEM")
               .arg(linesWhere.isEmpty() ? QString() : linesWhere + QStringLiteral(" AND "),
                    bill_cancel::countedLineSql(db)),
           params);
}

} // namespace

void purge(Database &db, const QDate &from, const QDate &to)
{
    static const std::pair<const char *, const char *> dated[]{
        {"SALES", "BILL_DT"}, {"DSALE", "BILL_DT"}, {"dueS_rec", "BILL_DT"}, {"PER_DT", "REC_DT"}};
    const QVariantList range{dates::toIso(from), dates::toIso(to)};
    Transaction change(db, Transaction::Mode::Writing);
    const QString inRange = QStringLiteral("BILL_DT BETWEEN ? AND ?");
    bill_cancel::keepMarks(db, inRange, range);
    keepClearedBills(db, inRange, range);
    for (const auto &[table, column] : dated)
        rows::deleteDated(db, QString::fromLatin1(table), QString::fromLatin1(column), from, to);
    // Must follow the deletes, since only then is it settled which numbers a remaining record
    // carries.
    kept_numbers::forgetUncarried(db);
    change.commit();
}

void keepClearedBills(Database &db, const QString &where, const QVariantList &params)
{
    keepConsumption(db, where, params);
    deleted_bills::keep(db, where, params);
}

} // namespace record_purge
