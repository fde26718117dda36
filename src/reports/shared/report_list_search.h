#pragma once
#include "reports/saved/kept_reports.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Database;

// What the report list finds for a patient: the bill lines of the patient's
// bills under "BILL DETAILS", then one line per test of each saved
// laboratory report under "REPORT DETAILS", each under its own test's name;
// then, found by reference or name, one line per histopathology or general
// report kept apart (kept_reports) under "REPORTS KEPT WITHOUT A BILL". Every
// line shows its own bill's reference, date and name, and knows its bill:
// references start again each day, so a reference alone does not name one.
namespace report_list_search {

// The box the key was typed in.
enum class By { Reference, BillNumber, Name, Mobile };

// The list's columns: reference, date, name, test, amount or investigation,
// user, time, bill number.
constexpr int Columns = 8;

inline const QString BillNotFound = QStringLiteral("Bill No Not Found");

// The bill a line belongs to: its date and number.
struct Bill
{
    QDate date;
    qint64 number = 0;
    bool operator==(const Bill &) const = default;
};

// A listed line's bill as the search found it stored: the reference, bill
// date and name its lines carry, which shown_bill::stored reads from its first.
struct StoredBill
{
    QString reference; // DREF
    QDate date;        // BILL_DT
    QString name;      // WT_NAME
    bool operator==(const StoredBill &) const = default;
};

// The patient of a bill as its lines hold it, with the bill's reference.
struct BillPatient
{
    QString reference; // DREF: the bill's own, which a report line may not show
    QString title;  // S_NAME
    QString name;   // WT_NAME
    QString age;    // AGE
    QString ageSex; // SEX: the age unit and the sex
    QString doctor; // DR_NAME
};

// The patient of the bill's first line; nothing when the bill has no line
// (its report outlived it). Throws DbError.
std::optional<BillPatient> patientOf(Database &db, const Bill &bill);

// What Enter on a line of `bill` is told instead of opening it, the bill
// having been found stored as `listed` by the search: BillNotFound when it
// is no longer stored, or was not when listed; ChangedSinceListed when its
// number now names a bill of another reference, day or patient. Nothing
// when it stands as listed. Throws DbError.
std::optional<QString> lineRefusal(Database &db, const Bill &bill, const std::optional<StoredBill> &listed);

inline const QString ChangedSinceListed =
    QStringLiteral("THE BILL OF THIS LINE WAS CHANGED SINCE IT WAS LISTED. SEARCH AGAIN.");

struct Result
{
    // Grid lines from line 1, each of Columns cells (columns 1..8).
    QList<QStringList> lines;
    // Each line's bill, in the order of the lines; nothing for a group head.
    // A saved result's bill is dated as the bill is (its report date when
    // the bill is no longer there).
    QList<std::optional<Bill>> bills;
    // Each listed bill as it was stored when listed, by its number; nothing
    // when it was not stored. Taken from the bill lines listed; the bills of
    // saved results that no bill line shows are read together in one more
    // statement.
    QHash<qint64, std::optional<StoredBill>> stored;
    // No bill line matched: "Bill No Not Found" is to be told before the report group.
    bool billNotFound = false;
    // The reference of the last saved result line read, when any was.
    std::optional<QString> lastReference;
    // The report kept apart that a line shows (a line of no bill), by the line's index from 0.
    QHash<qsizetype, kept_reports::Report> kept;
};

// The lines for `key` as typed. A reference or bill-number key whose leading
// number is not above 0 finds nothing and tells nothing; one that is not a
// whole number matches no numeric column. The mobile number finds bill lines only.
Result find(Database &db, By by, const QString &key);

} // namespace report_list_search
