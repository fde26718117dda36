#pragma once
#include <QString>
#include <QVariantList>

class Database;

// The rows kept for bills whose lines went (a delete, a purge, a clearing):
// the deleted bills (deleted_bills) and the marks of cancelled ones
// (bill_cancel::keepMarks). They keep a bill's number and reference from new
// bills only while some stored record still carries them, so that nothing
// saved under a bill reaches another patient; once nothing does, the
// numbering goes back to what the stored bills give (1 and 1 on an emptied
// database).
namespace kept_numbers {

// In the transaction that deleted records: forgets the kept rows that no
// stored record carries any more. `where` (with `params`) narrows the rows
// looked at by their BILL_NO ("BILL_NO = ?"); empty: every kept row. Throws
// DbError.
void forgetUncarried(Database &db, const QString &where = {}, const QVariantList &params = {});

} // namespace kept_numbers
