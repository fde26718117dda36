#pragma once
#include "billing/bill/shown_bill.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

class Database;

// The bill a saved histopathology or general report (PERH_DT, PERG_DT)
// belongs to. Each report is one record, known by its own number
// (report_numbers): a bill may hold more than one, and a save replaces the
// one report its window shows. A report is stored as the report of the bill
// its window shows, under the bill's number, and read back by that number
// whatever reference and day the bill has since taken. A report without a
// bill number (saved before reports carried one, with no one bill of its
// patient to be given; or typed for a reference that names no bill of its
// patient) is a report of its reference and day, and of its patient's name
// where two patients' reports are kept under one reference and day (neither
// is read nor saved over as the other's); it is also read for a bill only
// where the data names that bill: a bill of its reference and of the
// patient it names (blanks, letter case and a title aside), the latest made
// on or before its day and within the days a laboratory takes to report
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

// One saved report: the rows of one number (REPORT_NO), whatever bill,
// reference and day it stands under.
struct Report
{
    qint64 number = 0;                // REPORT_NO
    qint64 billNumber = 0;            // BILL_NO: the bill it stands on; 0 on none
    std::optional<qint64> untiedFrom; // UNTIED_BILL_NO: the bill an upgrade took it off
    qint64 reference = 0;             // the number its reference is
    QString storedDay;                // REC_DT as stored
    QDate day;                        // its day
    QString name;                     // P_NAME as stored
    bool operator==(const Report &) const = default;
};

// The rows of the report numbered `number`.
Rows rowsOfReport(qint64 number);

// The report numbered `number` in `table`, where it now stands; nothing when
// no row carries the number. Throws DbError.
std::optional<Report> reportNumbered(Database &db, const QString &table, qint64 number);

// The reports of the owner in `table` (PERH_DT or PERG_DT), among the rows
// `within` names (such as a general report's test), the latest first. A
// bill's: those on its number, and those on no bill of its reference and
// patient dated from its day up to the last of the days to report, before
// the patient's next bill of the reference, that no upgrade took off a bill
// (such a report is offered, never read by itself: unclaimedFor). Without a
// bill, those on no bill of its reference and day that name its patient
// (blanks, letter case and a title aside); where none do, those of the one
// other patient kept there (a save over them asks first), or, where several
// others are, those of the name as typed; without a name, all of them.
// Throws DbError.
QList<Report> reportsOf(Database &db, const QString &table, const Owner &owner, const Rows &within = {});

// The reports that may be the bill `bill`'s without being read as its
// (reportsOf), which only the person can tell; the window asks, naming both.
// First those an upgrade took off this bill, of any day and name; then
// those of its patient (the same name, blanks, letter case and a title
// aside) under its reference, dated from its day up to the last of the days
// to report, on no bill, or on a deleted bill, or taken off another bill by
// an upgrade, the bill being that patient's latest stored bill under the
// reference made on or before the report. Never a report of another name
// but one taken off this bill. The latest first, in one order on every
// engine. Throws DbError.
QList<Report> unclaimedFor(Database &db, const QString &table, const Owner &bill, const Rows &within = {});

// A bill a report kept apart may be taken for by the person's choice, as it
// stood when it was offered.
struct BillChoice
{
    Owner owner;
    shown_bill::Identity bill;
    bool untiedFrom = false; // the bill an upgrade took the report off
};

// The stored bills of the report's reference it may be taken for, whatever
// their patients are called: first the one an upgrade took it off; then
// those made on its day or within the days to report before it, the latest
// first; then, the latest first, every earlier one whose patient the report
// names (blanks, letter case and a title aside), however long before it.
// Throws DbError.
QList<BillChoice> billsToChoose(Database &db, const Report &report);

// What a take did.
struct Taken
{
    enum class Kind {
        Taken,       // the report is the bill's
        BillChanged, // the bill no longer stands as it was offered: nothing changed
        ReportMoved, // the report no longer stands where it was offered: nothing changed
    } kind = Kind::Taken;
    std::optional<Report> now; // ReportMoved: where it stands now; nothing once it is gone
};

// The report `report` of `table` taken for the bill `bill`: its rows take
// the bill's number, and an upgrade's trace goes. In one writing
// transaction, and only while the bill stands as `bill` shows it and the
// report still stands where `report` shows it; otherwise nothing changes.
// Throws DbError.
Taken claim(Database &db, const QString &table, const shown_bill::Identity &bill, const Report &report);

} // namespace report_owner
