#pragma once
#include "billing/bill/shown_bill.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

class Database;

// The bill a saved histopathology or general report (PERH_DT, PERG_DT)
// belongs to. A report is stored as the report of the bill its window
// shows, under the bill's number, and read back by that number whatever
// reference and day the bill has since taken. A report saved before reports
// carried their bill's number, and one typed for a reference no single bill
// of its day has, carry none: those belong to the bill of their reference
// made on their day, and are read by that reference and day alone.
namespace report_owner {

struct Owner
{
    qint64 reference = 0;  // the number the bill's reference begins with
    QDate day;             // the bill's day; without a bill, the report's
    qint64 billNumber = 0; // BILL_NO; 0: no bill, the report is its reference's of its day
    bool operator==(const Owner &) const = default;

    bool hasBill() const { return billNumber != 0; }
    // The bill number a row of the report stores: Null without a bill.
    QVariant storedBillNumber() const;
};

// The owner of the bill a window shows; nothing when its reference is no
// number above 0.
std::optional<Owner> ofBill(const shown_bill::Identity &bill);

// The owner of a report typed for `reference` and dated `day` on a window
// that shows no bill: the bill of that reference made that day, when one
// bill alone is, stored or kept as deleted (its reports stay its own);
// otherwise no bill. Throws DbError.
Owner typedFor(Database &db, qint64 reference, const QDate &day);

// The owner's rows of `table` (PERH_DT or PERG_DT): a condition, in
// brackets, for the database's engine, and the values it binds.
struct Rows
{
    QString sql;
    QVariantList params;
};
Rows rowsOf(const Database &db, const QString &table, const Owner &owner);

} // namespace report_owner
