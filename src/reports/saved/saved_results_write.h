#pragma once
#include "billing/bill/shown_bill.h"
#include "reports/saved/report_work_save.h"
#include "reports/saved/saved_versions.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <array>
#include <optional>

class Database;

// savep: a report's results and notes stored in the main database. Every
// result line that has a value becomes a PER_DT row, the sub-heading above
// the first such line a row of its own, and the note lines one DNOTE_PER
// row. A save replaces the report's earlier rows in one transaction.
namespace saved_results_write {

using report_work_save::GridLine;

// The report as the window holds it when it saves.
struct Report
{
    qint64 reference = 0;   // REF_NO: the loaded bill's reference number
    qint64 billNumber = 0;  // BILL_NO
    QDate day;              // REC_DT: the date box, a day of the bill (report_days)
    QString name;           // txtname
    QString specimen;       // TXTSPECI
    QString investigation;  // TXTINV
    QString doctor;         // TXTDR
    QString age;            // txtage
    QString title;          // txtmr
    QString ageSex;         // txtyfm
    QString card;           // TXTCARD
    QString reportingDate;  // txtcdt
    QString testName;       // PICK_TEXT: the last test loaded
    QString listedDoctor;   // CUR_DR_NAME
    QString user;           // ADM_USER
    QString userType;       // ADM_TYPE
    QString time;           // the time the save began
    std::array<QString, 11> notes; // the note lines 1..10 at [1]..[10]
    // The bill as the window loaded it: nothing is saved once its number
    // names another bill, or it is cancelled (shown_bill::refusal).
    std::optional<shown_bill::Identity> shownBill;
};

struct Built
{
    QList<QVariantList> rows;            // PER_DT rows, 31 values each
    std::optional<QVariantList> notes;   // the DNOTE_PER row, when the closing line was reached
};

// The rows of `lines` (grid lines 1.. in order); nothing is pending at the start.
Built build(const Report &report, const QList<GridLine> &lines);

// The version of the report saved under a bill number, its results and
// notes; empty when none is saved. Throws DbError.
saved_versions::Version storedVersion(Database &db, qint64 billNumber);

// Deletes the report's earlier rows (every row of the bill number) and
// writes `built`, all in one transaction, when the bill is still the one
// shown and what is saved is still `expected` (or nothing); otherwise writes
// nothing and gives the refusal or the version found. Throws DbError; then
// nothing changed.
saved_versions::Outcome replace(Database &db, const Report &report, const Built &built,
                                const saved_versions::Version &expected);

} // namespace saved_results_write
