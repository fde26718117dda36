#pragma once
#include "billing/bill/bill_numbering.h"
#include "billing/bill/shown_bill.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class Database;

// A bill as the laboratory report loads it: the SALES lines of one bill,
// found by its bill date and reference (a reference names a bill only
// together with its date), in report order: test group, then line code.
namespace report_bill {

// The bill's header, from its first line.
struct Header
{
    qint64 billNumber = 0; // BILL_NO
    QDate billDate;        // BILL_DT
    QString time;          // TIME
    QString title;         // S_NAME
    QString name;          // WT_NAME
    QString age;           // AGE
    QString ageSex;        // SEX
    QString doctor;        // DR_NAME
    QString investigation; // DINV
    QString card;          // DUHID
    QString mobile;        // DMBN without leading blanks
    qint64 dues = 0;       // DUE_AMT to the nearest whole number, a half to the even one; 0 when empty
};

// One billed test.
struct Line
{
    QString item;      // ITEM
    QString remark;    // RPT_REM
    QString testCode;  // TS_CODE
    QString comparedTestCode; // on a server, TS_CODE as it compares it without letter case; empty on SQLite
    QString testType;  // TS_TYPE; a "Single" of any letter case reads " Single"
    QString lineCode;  // T_CODE as stored: a multi test's member
    QString groupLineCode; // GS_CODE: not blank when the member has group lines
    QString groupCode; // TEST_GROUP_CODE as text
    qint64 lineNumber = 0; // DLINE to the nearest whole number; 0 when empty

    bool isSingle() const;
};

struct Bill
{
    Header header;
    QList<Line> lines;
    // The bill's tests and due as the read gave them: the window's view of
    // the bill, which a save on it is checked against.
    shown_bill::Contents contents;
};

struct Outcome
{
    enum class Kind { NotFound, Cancelled, Loaded } kind = Kind::NotFound;
    Bill bill; // the bill when Loaded
};

// The number the reference box's text begins with (blanks skipped), when it is above 0.
using bill_numbering::referenceNumber;

// The bill of `reference` on `day`. Cancelled when its first line is marked
// "CANCELLED". Throws DbError when the database fails or a stored number
// cannot be read.
Outcome load(Database &db, const QDate &day, const QString &reference);

// Whether two readings of a bill hold the same tests in the same order, so
// that the same result lines come of them: their names and remarks aside.
bool sameTests(const QList<Line> &a, const QList<Line> &b);

// The bill as the report window shows it, found by `reference` on its day.
shown_bill::Identity shownBill(const Bill &bill, const QString &reference);

// The message refusing a cancelled bill.
QString cancelledMessage();

// The message to the patient that the SMS button sends.
QString patientMessage(const QString &name, const QString &reference);

} // namespace report_bill
