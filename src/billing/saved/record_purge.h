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
// consumed. Dues receipts, report notes, the histopathology and general
// reports and master tables stay; the numbers of the cancelled bills among
// the deleted are kept (bill_cancel::keepMarks), so that their receipts stay
// out of every register, and every deleted bill is kept as such
// (deleted_bills) while a record left carries it (kept_numbers). Throws
// DbError; then nothing is deleted.
void purge(Database &db, const QDate &from, const QDate &to);

// Before bills are deleted, by whichever clearing, in the deleting
// transaction: keeps what the lines of SALES that `where` selects (a
// condition on BILL_DT or BILL_NO with `params`; empty: every line) sold, a
// cancelled bill's lines aside, by day and test in PURGED_SALES, so that the
// stock stands as it was; and keeps each of those bills as deleted
// (deleted_bills), so that what was saved under them reaches no later bill.
// Throws DbError.
void keepClearedBills(Database &db, const QString &where, const QVariantList &params);

} // namespace record_purge
