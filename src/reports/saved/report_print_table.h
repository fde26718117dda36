#pragma once
#include "billing/bill/shown_bill.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <optional>

class Database;

// The print work table TEMP_DT_PRINT refilled from the report work table for
// the tests chosen to print, with the end-of-report row and the list of the
// chosen tests' names; and the bill lines of printed tests marked so.
namespace report_print_table {

// An entry of the list of tests to print, as the person marked it.
struct Chosen
{
    QString entry;    // the entry's text: test name, " : ", remark, group code, test code
    QString testCode; // carried by the entry
};

// The name of an entry: its text up to its first ":" (the whole text without one).
QString nameOf(const QString &entry);
// The names of the chosen entries joined by ",", in list order.
QString investigationOf(const QList<Chosen> &chosen);

// What the end-of-report row carries beside its serial and group order. Its
// dates stand in the columns of the saved rows (collection in D_COL_DT,
// reporting in D_RPT_DT): a named report's page that begins with the end row,
// or holds only the signatures, takes its header from it.
struct EndRow
{
    QString specimen, patientName, patientAge, reportingDate, reference, collectionDate, doctor, mobile;
    std::array<QString, 4> signatures; // DOCTOR1_LINE_1..3, LAB_INCHARGE_LINE
    std::array<QString, 3> footers;
    std::array<QString, 6> letterHead;
};

// The end row: serial one more than the sum of SL, group order one more than
// the highest, both of the rows already in the table.
QVariantList endRow(const EndRow &values, const QString &investigation, qint64 serial, double groupOrder);

// Empties TEMP_DT_PRINT and copies into it, once per test code, the TEMP_DT
// rows of that code and `reference`; appends the end row when `withEndRow`;
// writes `investigation` into every row. One transaction: on a failure
// (DbError) the table is left as it was before. The end row's serial, 0
// without one.
qint64 fill(Database &db, const QList<Chosen> &chosen, const QString &reference, const QString &investigation,
          const EndRow *withEndRow);

// Marks the chosen tests' lines of the bill shown " (------ PRINTED ------) ",
// in one transaction, while it is still that bill and not cancelled
// (shown_bill::refusal); otherwise marks nothing and gives the message.
// Throws DbError.
std::optional<QString> markPrinted(Database &db, const shown_bill::Identity &bill, const QList<Chosen> &chosen);

// The remark of a printed test's bill lines.
QString printedMark();

} // namespace report_print_table
