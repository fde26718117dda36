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
// reference and day the bill has since taken. A report without a number
// (saved before reports carried one, with no one bill of its patient to be
// given; or typed for a reference that names no bill of its patient) is the
// report of its reference and day, and of its patient's name where two
// patients' reports are kept under one reference and day (neither is read
// nor saved over as the other's); it is also read for a bill only where the
// data names that bill: a bill of its reference and of the patient it names
// (blanks, letter case and a title aside), the latest made on or before its
// day and within the days a laboratory takes to report
// (reference_bills::DaysToReport). It is never read for another name's bill,
// however many parts of the names agree, nor for an earlier bill of the same
// patient, nor for a bill of that name made longer before it: such a report
// stays apart under its own name, reference and day, and becomes a bill's
// only by the person's choice (claim).
namespace report_owner {

struct Owner
{
    qint64 reference = 0;  // the number the bill's reference begins with
    QDate day;             // the bill's day; without a bill, the report's
    qint64 billNumber = 0; // BILL_NO; 0: no bill, the report is its reference's of its day
    // The patient's: the bill's; without a bill the name the report is typed
    // for, which with its reference and day names it.
    QString name{};
    // One report, whatever its patient is called since: a bill's, or its
    // reference's of its day (a save for another name there is checked
    // against what the window knows of it, and asks).
    bool operator==(const Owner &other) const
    {
        return reference == other.reference && day == other.day && billNumber == other.billNumber;
    }

    bool hasBill() const { return billNumber != 0; }
    // The bill number a row of the report stores: Null without a bill.
    QVariant storedBillNumber() const;
};

// The owner of the bill a window shows; nothing when its reference is no
// number above 0.
std::optional<Owner> ofBill(const shown_bill::Identity &bill);

// The reference of a row of `table` (PERH_DT or PERG_DT) as a number, in
// the database's engine: its column, or the number a text column begins with.
QString referenceSql(const Database &db, const QString &table);

// The owner's rows of a table: a condition, in brackets, for the database's
// engine, and the values it binds.
struct Rows
{
    QString sql;
    QVariantList params;
};

// Whose report a report typed for a reference and day, for a patient's
// name, is: the bills the reference names (with references that start
// again each day, those it was given that day; otherwise every bill it was
// given from the first of the days to report before the report's day on),
// stored or kept as deleted; the patient's bill among them, else the report
// of the patient already saved in `table` (among the rows `within` names)
// under that reference and day without a bill, else the one bill they name.
struct Typed
{
    enum class Kind {
        PatientsBill,      // one bill of them is the patient's
        OtherPatientsBill, // the one bill they name is another patient's
        SeveralBills,      // more than one is the patient's
        NoBill,            // none is the patient's: the report kept under its reference, day and name, or no one bill
    } kind = Kind::NoBill;
    Owner untied; // the report's own reference, day and patient, without a bill
    // The bill: the patient's (PatientsBill), or the other patient's (OtherPatientsBill).
    std::optional<Owner> bill;

    // The owner a report is stored under when nobody is asked: the
    // patient's bill, else its reference's of its day.
    Owner withoutAsking() const { return kind == Kind::PatientsBill ? *bill : untied; }
};
// Throws DbError.
struct TypedReport
{
    qint64 reference = 0;
    QDate day;
    QString name{};
    bool referencesPerDay = true; // D_REF_DT
    QString table;                // PERH_DT or PERG_DT
    Rows within;                  // the rows of the report's kind (a general report's test); all when empty
};
Typed typedFor(Database &db, const TypedReport &report);

// The rows of the owner's report in `table` (PERH_DT or PERG_DT): a bill's,
// those under its number and those without a number of its reference and
// patient dated from its day up to the last of the days to report, before
// the patient's next bill of the reference (`within` narrows which are
// looked at, such as a general report's test); a read takes the latest day
// of them.
// Without a bill, the rows without a number of its reference and day that
// name its patient (blanks, letter case and a title aside); where none do,
// those of the one other patient kept there (a save over them asks first),
// or, where several others are, those of the name as typed; without a name,
// all of them. Throws DbError.
Rows rowsOf(Database &db, const QString &table, const Owner &owner, const Rows &within = {});

// A report of a bill's reference and patient that may be that bill's
// without being found as its: kept without a bill number, of the bill's
// patient but dated after a deleted bill of the reference that may have
// been hers; or kept under a deleted bill, for the bill's own patient. Only
// the person can tell whose it is; the window asks, naming both.
struct Unclaimed
{
    QString storedDay;                 // REC_DT as stored
    QDate day;                         // the report's day
    QString name;                      // P_NAME as stored
    std::optional<qint64> deletedBill; // the deleted bill it is kept under; nothing: kept without a number
};

// The reports of the patient of the bill `bill` (the same name, blanks,
// letter case and a title aside) under its reference, dated from its day
// up to the last of the days to report, not read as its by rowsOf, that
// would be its reports: kept without a number or under a deleted bill, the
// bill being that patient's latest stored bill under the reference made on
// or before the report. Never a report of another name. The latest first,
// in one order on every engine. Throws DbError.
QList<Unclaimed> unclaimedFor(Database &db, const QString &table, const Owner &bill, const Rows &within = {});

// The stored bills of `reference` made on `day` or within the days to
// report before it, the latest first: the bills a report of that reference
// and day, kept apart, may be taken for by the person's choice, whatever
// their patients are called. Throws DbError.
QList<Owner> billsToChoose(Database &db, qint64 reference, const QDate &day);

// The rows of the unclaimed report (of its reference, day and name, kept
// without a number or under the deleted bill) tied to `bill`: they take its
// number.
// Throws DbError.
void claim(Database &db, const QString &table, const Owner &bill, const Unclaimed &report, const Rows &within = {});

} // namespace report_owner
