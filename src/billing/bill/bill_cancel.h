#pragma once
#include "billing/bill/shown_bill.h"

#include <QString>
#include <QVariantList>
#include <QtGlobal>
#include <optional>

class Database;

// Cancelling a saved bill: its rows stay, marked with the remark "CANCELLED"
// by which every window knows a cancelled bill.
//
// Every register counts a cancelled bill as no sale. A line marked with the
// remark (exactly) counts nothing: no amount, quantity or test, and nothing
// of it is consumed from the stock. A bill whose every line is marked counts
// no discount, payment, collection or dues either: neither what was paid when
// it was made nor any dues collected on it, before or after the cancel, is
// cash of any register (the receipts stay stored), also after the bill's
// lines were purged or deleted. A register that lists
// bills one by one keeps its row, every figure of it 0, so that each total
// is the sum of the rows above it.
namespace bill_cancel {

// The remark of a cancelled bill's lines.
inline const QString Remark = QStringLiteral("CANCELLED");

// A condition on the columns of SALES, true for a line that counts: one not
// marked with the remark.
QString countedLineSql(const Database &db);

// A condition true when the bill whose number `billNumberColumn` holds (a
// column named with its table, such as "RECEIVE.DREC_NO") is cancelled: it
// has lines in SALES and every one is marked, or its lines were deleted after
// it was cancelled (keepMarks). Any other bill without lines is not.
QString cancelledBillSql(const Database &db, const QString &billNumberColumn);

// Whether bill `billNumber` is cancelled, by the rule of cancelledBillSql.
bool isCancelled(Database &db, qint64 billNumber);

// What the person is told when a cancelled bill is found for a collection
// or an edit: nothing is collected on it, and it is not rewritten.
QString cancelledMessage();

// Before bill lines are deleted: keeps the number of every cancelled bill
// among the lines of SALES that `linesWhere` (a condition on its columns,
// with `params`) selects, so that the bill stays cancelled for its dues
// receipts, which stay. Runs in the caller's transaction; throws DbError.
void keepMarks(Database &db, const QString &linesWhere, const QVariantList &params);

// What a cancel changes besides the remark on every line.
enum class Marking {
    RemarkOnly,       // nothing else: the amounts and the totals row stay as billed
    RemarkAndAmounts, // the lines' amounts 0, the totals row's gross, net and dues 0
};

// Marks the bill shown cancelled in one transaction, when it is still the
// bill shown (shown_bill::refusal); otherwise changes nothing and gives the
// message. Throws DbError; then nothing changed.
std::optional<QString> cancel(Database &db, const shown_bill::Identity &shown, Marking marking);

// The cancel window's CANCEL: the remark alone on the bill it loaded. Returns
// what the person is told: "BILL IS CANCELLED SUCCESSFULY", or why nothing
// was marked. Throws DbError; then nothing changed.
QString cancelRemarkOnly(Database &db, const shown_bill::Identity &shown);

// The cancel window's word for a bill number it cannot find.
QString notFound();

} // namespace bill_cancel
