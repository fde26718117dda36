/*
 * Deletes the chosen groups of records, wholly or for a range of dates. One list of targets, built
 * from the choice, serves both tables() and clear(), so what is announced and what is emptied
 * cannot differ.
 */
#include "admin/settings/data_clearing.h"

#include "billing/bill/kept_numbers.h"
#include "billing/saved/record_purge.h"
#include "common/dates.h"
#include "data/database.h"
#include "data/rows.h"

namespace data_clearing {

namespace {

struct Target
{
    QString table;
    QString dateColumn; // empty: the table has no date filter
};

std::vector<Target> targets(Database &db, const Choice &choice)
{
    std::vector<Target> all;
    if (choice.doctors)
        all.push_back({QStringLiteral("DNMK"), QString()});
    if (choice.bills) {
        all.push_back({QStringLiteral("SALES"), QStringLiteral("BILL_DT")});
        all.push_back({QStringLiteral("DSALE"), QStringLiteral("BILL_DT")});
        // Receipts go with the bill they belong to, by the bill's date.
        all.push_back({QStringLiteral("RECEIVE"), QStringLiteral("BL_DT")});
    }
    if (choice.reports) {
        all.push_back({QStringLiteral("PER_DT"), QStringLiteral("REC_DT")});
        // Not each database has this table, and a DELETE on a missing one would fail and undo the
        // whole clearing.
        if (db.tableExists(QStringLiteral("PERG_DT")))
            all.push_back({QStringLiteral("PERG_DT"), QStringLiteral("REC_DT")});
    }
    return all;
}

} // namespace

QStringList tables(Database &db, const Choice &choice)
{
    QStringList names;
    for (const Target &target : targets(db, choice))
        names << (choice.range && target.dateColumn.isEmpty() ? target.table + QStringLiteral(" (ALL ROWS)")
                                                               : target.table);
    return names;
}

void clear(Database &db, const Choice &choice)
{
    const auto all = targets(db, choice);
    // Opened for writing before the first change, so that the steps below stand or fall together.
    Transaction change(db, Transaction::Mode::Writing);
    // Has to come before the deletes, while the bills it selects are still in their table.
    if (choice.bills && choice.range) // their reports may stay: kept apart from every later bill
        record_purge::keepClearedBills(db, QStringLiteral("BILL_DT BETWEEN ? AND ?"),
                                       {dates::toIso(choice.range->first), dates::toIso(choice.range->second)});
    else if (choice.bills)
        record_purge::keepClearedBills(db, QString(), {});
    for (const Target &target : all) {
        if (choice.range && !target.dateColumn.isEmpty())
            rows::deleteDated(db, target.table, target.dateColumn, choice.range->first, choice.range->second);
        else
            db.run(QStringLiteral("DELETE FROM %1").arg(target.table));
    }
    // Follows the deletes, since only then is it settled which kept bills no record carries any
    // more.
    kept_numbers::forgetUncarried(db);
    change.commit();
}

} // namespace data_clearing
