#pragma once
#include <QDate>
#include <QString>
#include <optional>

class Database;
class QSqlRecord;

// Deleting a saved bill with its saved report results.
namespace bill_delete {

// The bill as it was loaded: the delete acts on these, never on what the
// window's boxes hold later.
struct Bill
{
    qint64 number = 0;
    QString reference; // as stored (DREF)
    QDate date;
};

// The bill a loaded header row (a SALES row of it) names; nothing when the
// row carries no bill date.
std::optional<Bill> billOf(const QSqlRecord &header);

enum class Outcome {
    Deleted,
    NotFound, // no line or totals row of the bill is left: nothing was deleted
};

// Deletes, in one transaction, the report results saved for the bill on its
// bill date (PER_DT, by the bill number they carry: another bill whose
// reference reads as the same number keeps its reports), then its lines
// (SALES) and its totals row (DSALE), each matched by number, reference and
// date, so that a bill saved since under the same number is never touched.
// Its dues receipts stay; a cancelled bill's number is kept as cancelled
// (bill_cancel::keepMarks). Throws DbError; then nothing is deleted.
Outcome deleteBill(Database &db, const Bill &bill);

} // namespace bill_delete
