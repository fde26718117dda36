#pragma once
#include <QString>
#include <QVariantList>

class Database;

// The bills that were deleted while what was saved under them may stay:
// their reports (laboratory results by bill number, histopathology and
// general reports by reference and day), notes and receipts. Each deleted
// bill's number, reference and day are kept while such a record stays
// (kept_numbers), so that no new bill takes them (bill_numbering) and a bill
// made earlier under the same reference ends its report days where the
// deleted one began (report_days): what was saved for a deleted bill
// reaches no other patient.
namespace deleted_bills {

// Before bills are deleted, in the deleting transaction: keeps every bill
// that the rows of SALES and DSALE chosen by `where` (a condition on their
// BILL_NO, DREF and BILL_DT, with `params`; empty: every row) belong to.
// Throws DbError.
void keep(Database &db, const QString &where, const QVariantList &params);

} // namespace deleted_bills
