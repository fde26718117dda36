#pragma once
#include <QDate>
#include <QString>
#include <QVariantList>

class Database;

// Deletes old business records of a range of days.
namespace record_purge {

// Deletes, in one transaction, the bill lines (SALES) and bill totals (DSALE,
// dueS_rec) whose bill date lies from `from` to `to`, both days included, and
// the saved report results (PER_DT) whose report date lies there. What the
// deleted lines sold (a cancelled bill's lines aside) is kept by day and test
// in PURGED_SALES, so that the stock register still counts what they
// consumed. Dues receipts, report notes and master tables stay; the numbers
// of the cancelled bills among the deleted are kept (bill_cancel::keepMarks),
// so that their receipts stay out of every register. Throws DbError; then
// nothing is deleted.
void purge(Database &db, const QDate &from, const QDate &to);

// Before bill lines are deleted, by whichever clearing: keeps what the lines
// of SALES that `linesWhere` selects (a condition on its columns with
// `params`; empty: every line) sold, a cancelled bill's lines aside, by day
// and test in PURGED_SALES, so that the stock register still counts what
// they consumed and the stock stands as it was. Runs in the caller's
// transaction. Throws DbError.
void keepConsumption(Database &db, const QString &linesWhere, const QVariantList &params);

} // namespace record_purge
