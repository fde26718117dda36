#pragma once
#include "billing/bill/shown_bill.h"

#include <QDate>
#include <QString>
#include <optional>

class Database;

// The bill a general report is written for: the SALES line of the report's
// test under the typed reference. References restart each day, so the last
// bill of the reference billed on or before the date box's day is taken,
// else the latest bill with that reference; or the bill of a number handed
// over, wherever it now stands. The report is then stored and read by that
// bill (report_owner).
namespace general_report {

// The patient of the bill line; a Null column gives nothing, and the box it
// fills keeps its text.
struct BilledPatient
{
    std::optional<QString> name;   // WT_NAME
    std::optional<QString> age;    // AGE
    std::optional<QString> ageSex; // SEX
    std::optional<QString> doctor; // DR_NAME
};

struct BillLookup
{
    // An empty reference looks nothing up.
    enum class Kind { NothingLookedUp, NotFound, Found } kind = Kind::NothingLookedUp;
    BilledPatient patient; // when Found
    QDate billDate;        // when Found: the day the sample was billed (BILL_DT)
    qint64 billNumber = 0; // when Found: BILL_NO
    std::optional<shown_bill::Identity> shown; // when Found: the bill as the window shows it, with its tests
};

// The bill line of the test `testName` (by its code in the test names): of
// the bill `billNumber` when one is given, whatever reference it now has;
// else, among the bills whose reference reads as the number `reference`
// begins with, of the last bill billed on or before `reportDay` when there
// is one, else of the latest bill. An empty reference looks nothing up; one
// that reads as no number, or a test the test names do not hold, finds
// nothing. Throws DbError.
BillLookup findBill(Database &db, const QString &testName, const QString &reference, const QDate &reportDay,
                    std::optional<qint64> billNumber = std::nullopt);

// What the window shows before it closes when the bill is not found.
QString testNotFoundMessage();

} // namespace general_report
