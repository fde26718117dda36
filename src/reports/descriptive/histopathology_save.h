#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <array>
#include <optional>

#include "reports/saved/saved_lines.h"
#include "reports/saved/saved_versions.h"

class Database;
class ReportRows;

// Saving a histopathology report: each saved report is the PERH_DT rows of
// one reference number and report date (references start again each day),
// one row per printed line, numbered 1, 2, 3... in printing order: the three
// free-text blocks (heading, then text), then the report lines with their
// headings.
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
};

// What a saved report is stored under.
struct Key
{
    qint64 reference = 0;
    QDate date;
    bool operator==(const Key &) const = default;
};

// The message that stops the save, the checks in order; empty when the
// report may be saved.
QString check(const Report &report);

// The key of a reference and a received date as the boxes hold them;
// nothing when the reference is not a whole number or the date no date.
std::optional<Key> keyOf(const QString &reference, const QString &date);

// The texts of the report's rows in printing order: each block whose text
// holds more than blanks (its heading, then its text), then the lines as
// saved_lines::walk() gives them (a heading's description, a result line's
// value). A text of several lines, or longer than a field holds, takes one
// row per line, a long line parted at a blank.
QStringList rowTexts(const Report &report);

// Who saved and when: the time of the save, taken once (stored to the second).
struct Stamp
{
    QString user;
    QString userType;
    QTime time;
};

// The version of the report stored under the key; empty when none is.
// Throws DbError.
saved_versions::Version storedVersion(Database &db, const Key &key);

// Replaces what is stored under the key by the report's rows, all of it or
// nothing, when what is stored is still `expected` (or nothing); otherwise
// writes nothing and gives the version found. Throws DbError.
saved_versions::Outcome replace(Database &db, const Key &key, const Report &report, const Stamp &stamp,
                                const saved_versions::Version &expected);

// The rows stored under the key, in printing order (TEST_V). Throws DbError.
ReportRows storedRows(Database &db, const Key &key);

} // namespace histopathology_save
