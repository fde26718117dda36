#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <array>
#include <optional>

#include "billing/bill/shown_bill.h"
#include "reports/saved/held_reports.h"
#include "reports/saved/report_owner.h"
#include "reports/saved/saved_lines.h"
#include "reports/saved/saved_versions.h"

#include <QHash>

class Database;
class ReportRows;

// Saving a histopathology report: each saved report is the PERH_DT rows of
// one number (held_reports), standing on one bill or on none (report_owner),
// dated by its report day, each text of the report numbered (S_CODE) by its
// place, in printing order:
// the three free-text blocks (heading, then text), then the report lines
// with their headings. A text longer than a field holds takes several rows
// of its place, numbered by S_PART. A saved report is read back into the
// window, and put out one printed row per paragraph.
namespace histopathology_save {

struct Block
{
    QString heading;
    QString text;
};

// A report line as the save reads it: grid columns 1, 2 and 6.
using Line = saved_lines::Line;

// The report as the window holds it.
struct Report
{
    QString reference, date, name, specimen, investigation, doctor, age;
    QString testName;   // PICK_TEXT
    QString doctorName; // CUR_DR_NAME
    std::array<Block, 3> blocks;
    QList<Line> lines;
    // The bill the report list handed over, as shown: nothing is saved once
    // its number names another bill (shown_bill::refusal).
    std::optional<shown_bill::Identity> shownBill;
};

// The bill a saved report belongs to.
using report_owner::Owner;

// The message that stops the save, the checks in order; empty when the
// report may be saved.
QString check(const Report &report);

// A reference and a received date as the boxes hold them.
struct Typed
{
    qint64 reference = 0;
    QDate date;
};
// Nothing when the reference is not a whole number or the date no date.
std::optional<Typed> typedIn(const QString &reference, const QString &date);

// One text of a report and its place.
struct Placed
{
    qint64 place = 0;
    QString text;
    bool operator==(const Placed &) const = default;
};

// The places of a report's texts: block k's (0..2) heading and text at
// 2k + 1 and 2k + 2; of the grid, the heading result line i (from 0) brings
// out and that line's value at FirstLinePlace + 2i and FirstLinePlace + 2i + 1.
constexpr qint64 FirstLinePlace = 7;

// The texts of the report in printing order: each block whose text holds
// more than blanks (its heading, then its text, its lines kept and its
// trailing blanks dropped), then the lines as saved_lines::walk() gives them
// (a heading's description, a result line's value).
QList<Placed> placedTexts(const Report &report);

// Who saved and when: the time of the save, taken once (stored to the second).
struct Stamp
{
    QString user;
    QString userType;
    QTime time;
};

// The table the reports are stored in.
inline const QString Table = QStringLiteral("PERH_DT");

// Stores the report over the one `target` holds, or as a new report of its
// owner's (held_reports::store), all of it or nothing, when the bill shown is
// still stored as shown (the refusal otherwise). The rows carry the
// owner's reference (without an owner, the report held keeps the one typed)
// and the received date typed (where none is, the owner's day).
// Throws DbError.
held_reports::Outcome save(Database &db, const held_reports::Target &target, const Report &report, const Stamp &stamp);

// The rows of the report numbered `number` for the print, in printing order
// (TEST_V): one row per paragraph of each text, a text's parts joined.
// Throws DbError.
ReportRows storedRows(Database &db, qint64 number);

// A saved report as the window shows it again.
struct Saved
{
    QDate day; // REC_DT: the report's received date
    QString name, specimen, investigation, doctor, age;
    QString doctorName; // DR_NAME, for CUR_DR_NAME
    // Whether its texts are stored in their places: a report saved before
    // they were is shown with its header only.
    bool placed = false;
    std::array<std::optional<Block>, 3> blocks; // a block saved with its text
    QHash<int, QString> values;                 // the value of each grid line (from 0) saved with one
};

// The report numbered `number`; nothing when no row carries the number.
// Throws DbError.
std::optional<Saved> load(Database &db, qint64 number);

} // namespace histopathology_save
