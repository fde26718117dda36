#pragma once
#include "testdefs/report_lines.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

class Database;

// Writes one test from the editor into TNMK, BNMK, TSDT and DNOTE: every row
// of the test (by name and by code) is replaced, all in one transaction,
// which records too the lines whose description the person typed over in
// place (renamed_lines).
namespace test_definition_save {

// The editor's boxes as typed, and the TNMK values loaded with the test.
struct Header
{
    QString name;
    QString code;
    QString type;
    QString rateGeneral;
    QString rateCgs;
    QString rateLab;
    QString lines;
    QString heading;
    QString group;
    QString groupCode;
    QString reportType;
    QString place;
    QString accessKey;
    QString defaultValue;
    QString printValue;
    std::optional<qint64> loadedCode; // nothing for a test TNMK did not know
};

// Who saved, and when: the administrator identity and the time of day.
// The password column of every row is stored empty.
struct Stamp
{
    QString user;
    QString userType;
    QString time;
};

struct Definition
{
    Header header;
    QList<report_lines::Line> lines; // the grid's lines from line 1, column 0 holding the line number
    std::array<QString, 11> notes;   // [1]..[10]
    // For each of `lines`, the description it had when the editor loaded the
    // test of the header's loaded code; nothing for a line inserted, typed
    // on a free line or copied in. A stored line loaded with one description
    // and saved with another is a rename.
    QList<std::optional<QString>> loadedDescriptions;
};

enum class Outcome { Saved, CodeNotAboveZero, CodeOfAnotherTest };

// The refusal message of an outcome (empty for Saved).
QString message(Outcome outcome);

// Refuses a code whose number is not above 0 or whose report lines belong to
// another test; otherwise stores the test. Throws DbError when the database
// fails; then nothing is stored.
Outcome save(Database &db, const Definition &definition, const Stamp &stamp);

// The lines a save stores: up to and including the end line, or without one
// up to the last line holding text.
QList<report_lines::Line> linesToStore(const QList<report_lines::Line> &lines);

// The note lines as stored: an empty or blank line is a single blank.
std::array<QString, 11> storedNotes(const std::array<QString, 11> &notes);

} // namespace test_definition_save
