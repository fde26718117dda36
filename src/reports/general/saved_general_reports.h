#pragma once
#include "reports/general/general_report_screen.h"
#include "reports/saved/report_days.h"
#include "reports/saved/saved_versions.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

class Database;

// savep: a general report stored in PERG_DT, one row per grid line down to
// the end marker, each carrying the report's header; a report is the rows
// of one reference, test and report day. And the report saved for a
// reference and test on a day, read back through the day copy temp_PERG_DT.
namespace general_report {

// Why the report cannot be saved, if so: "REFERENCE NO AND DATE  IS MUST FOR
// SAVE DATA" without a reference or a readable report date, "NAME IS NOT
// MENTIONED " without a name.
std::optional<QString> saveRefusal(const Screen &screen);

// The blanks savep puts into empty boxes, which the window then shows: an
// empty title, and a specimen, investigation or doctor of blanks alone,
// become one blank.
void fillSaveBlanks(Screen &screen);

// The PERG_DT rows of the report, 16 values each in column order. A line
// whose code is no number is stored with line type 0. A line whose
// description or value is longer than a field holds takes several rows of
// its number, its texts parted into pieces that give them back joined.
QList<QVariantList> savedRows(const Screen &screen);

// What a saved report is stored under.
struct ReportKey
{
    QString reference;
    QString testName;
    QDate day;
    bool operator==(const ReportKey &) const = default;
};

// The key of the report on screen; nothing without a readable report date.
std::optional<ReportKey> keyOf(const Screen &screen);

// The version of the report saved under the key; empty when none is.
// Throws DbError.
saved_versions::Version storedVersion(Database &db, const ReportKey &key);

struct SaveResult
{
    std::optional<QString> refusal;  // the save was refused, nothing looked at
    saved_versions::Outcome outcome; // otherwise: stored, or the other report found
};

// savep: refuses as saveRefusal says, changing nothing; else fills the
// blanks and, when the bill shown is still stored as shown (the outcome's
// refusal otherwise) and what is saved under the report's key (same
// reference, test and day) is still `expected` (or nothing), replaces its
// rows with the report's, in one transaction. Throws DbError; then nothing
// changed.
SaveResult savep(Database &db, Screen &screen, const saved_versions::Version &expected);

// A saved report as the patient loading puts it back. A Null header column
// gives nothing, and the box it fills keeps its text; a Null age unit or
// doctor's name gives one blank.
struct SavedReport
{
    std::optional<QString> title;         // S_NAME
    std::optional<QString> name;          // P_NAME
    std::optional<QString> age;           // AGE
    QString ageSex;                       // L_AGE
    std::optional<QString> specimen;      // SPECI
    std::optional<QString> doctor;        // DR_NAME, as the report shows it
    std::optional<QString> investigation; // INV
    QString listedDoctor;                 // DNMK_NAME, for CUR_DR_NAME

    struct Line
    {
        int row = 0;         // S_CODE: the grid line
        QString description; // TEST_NAME
        QString value;       // TEST_V
    };
    QList<Line> lines; // in line order; the grid's line codes stay as they are
};

// The day of the saved report to show for the bill of `reference` whose
// report days are `billDays`: `reportDay` when it is one of them and a
// report of the reference and test is saved under it, else the latest of
// them the report was saved under; nothing when none is saved. A report
// saved under another day is another bill's, whatever the date box holds.
// Throws DbError.
std::optional<QDate> savedDayToShow(Database &db, const QString &reference, const QString &testName,
                                    const QDate &reportDay, const report_days::Days &billDays);

// Copies the saved reports of `day` into temp_PERG_DT (emptied first) and
// reads the report of `reference` and `testName` from it; nothing when there
// is none (an invalid day has none). Throws DbError.
std::optional<SavedReport> loadSaved(Database &db, const QString &reference, const QString &testName, const QDate &day);

} // namespace general_report
