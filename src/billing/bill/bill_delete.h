#pragma once
#include "billing/bill/shown_bill.h"

#include <QString>
#include <optional>

class Database;

// Deleting a saved bill with its saved report results.
namespace bill_delete {

// Deletes, in one transaction, the bill shown as it was loaded (never what
// the window's boxes hold later), when it is still that bill
// (shown_bill::refusal): the report results saved for it, whatever day they
// are dated, and their notes (PER_DT and DNOTE_PER, by the bill number they
// carry: another bill whose reference reads as the same number keeps its
// reports), then its lines (SALES) and its totals row (DSALE), each matched
// by number, reference and date. Its dues receipts stay; a cancelled bill's
// number is kept as cancelled (bill_cancel::keepMarks), and the bill is kept
// as deleted (deleted_bills) while a record left carries it (kept_numbers).
// Otherwise deletes nothing and gives the message.
// Throws DbError; then nothing is deleted.
std::optional<QString> deleteBill(Database &db, const shown_bill::Identity &bill);

} // namespace bill_delete
