#pragma once
#include <QDate>
#include <QString>

class Database;

// The money that moves on a bill after it was made, one RECEIVE row each:
// dues collected on it (a positive amount), and what of the money taken on
// it is handed back when the bill is lowered below it (a negative amount).
// Each row is dated the day the money moved, so that every register's cash
// of a day is what went through the drawer that day; summed over a bill,
// the rows are what the laboratory holds of it beyond its payment.
namespace bill_receipts {

struct Receipt
{
    QDate billDate;
    QString name;
    qint64 total = 0;    // BL_TOT
    qint64 discount = 0; // BL_DISC
    qint64 net = 0;      // BL_NET
    qint64 amount = 0;   // DUES_RECE: received, or below 0 handed back
    qint64 balance = 0;  // DUES_BAL: the bill's due after it
    QDate movedOn;       // REC_DT
    qint64 billNumber = 0;
    QString reference;
};

// Writes the row in the caller's transaction. Throws DbError.
void record(Database &db, const Receipt &receipt);

} // namespace bill_receipts
