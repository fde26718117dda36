#pragma once
#include "reports/general/general_report_screen.h"
#include "reports/saved/held_reports.h"
#include "reports/saved/report_owner.h"
#include "reports/saved/saved_versions.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

class Database;

// savep: a general report stored in PERG_DT, one row per grid line down to
// the end marker, each carrying the report's header; a report is the rows
// of one number (held_reports) and test, standing on one bill or on none
// (report_owner), dated by its report day. And a saved report read back
// through the copy temp_PERG_DT.
namespace general_report {

// The rows of PERG_DT that are reports of the test `testName`.
report_owner::Rows rowsOfTest(const QString &testName);

// Why the report cannot be saved, if so: "REFERENCE NO AND DATE  IS MUST FOR
// SAVE DATA" without a reference or a readable report date, "NAME IS NOT
// MENTIONED " without a name.
std::optional<QString> saveRefusal(const Screen &screen);

// The blanks savep puts into empty boxes, which the window then shows: an
// empty title, and a specimen, investigation or doctor of blanks alone,
// become one blank.
void fillSaveBlanks(Screen &screen);

// The table the reports are stored in.
inline const QString Table = QStringLiteral("PERG_DT");

// The PERG_DT rows of the report on screen, 19 values each in column order,
// dated by the report date, with its number, the bill it stands on and the
// bill an upgrade took it off (each Null for none). A line whose code is no
// number is stored with line type 0. A line whose description or value is
// longer than a field holds takes several rows of its number, its texts
// parted into pieces that give them back joined.
QList<QVariantList> savedRows(const Screen &screen, qint64 number, const QVariant &billNumber,
                              const QVariant &untiedFrom);

// The report on screen as typed for its reference and report date, for
// report_owner::typedFor; nothing without a reference number or a readable
// report date.
std::optional<report_owner::TypedReport> typedReport(const Screen &screen);

// The owner a new report on screen stands under: the bill the screen shows,
// else the reference and report date typed for the patient named, as stored
// when nobody is asked (report_owner::Typed::withoutAsking); nothing without
// a readable report date. Throws DbError.
std::optional<report_owner::Owner> ownerOf(Database &db, const Screen &screen);

struct SaveResult
{
    std::optional<QString> refusal; // the save was refused, nothing looked at
    held_reports::Outcome outcome;  // otherwise: stored, or the reports found
};

// savep: refuses as saveRefusal says, changing nothing; else fills the
// blanks and, when the bill shown is still stored as shown (the outcome's
// refusal otherwise), stores the report over the one `target` holds, or as a
// new report of its owner's and test (held_reports::store), in one
// transaction. Throws DbError; then nothing changed.
SaveResult savep(Database &db, Screen &screen, const held_reports::Target &target);

// A saved report as the patient loading puts it back. A Null header column
// gives nothing, and the box it fills keeps its text; a Null age unit or
// doctor's name gives one blank.
struct SavedReport
{
    QDate day;                            // REC_DT: the report date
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

// Copies the saved report numbered `number` into temp_PERG_DT (emptied
// first) and reads it from there, whatever the date box holds; nothing when
// no row carries the number. Throws DbError.
std::optional<SavedReport> loadSaved(Database &db, qint64 number);

} // namespace general_report
