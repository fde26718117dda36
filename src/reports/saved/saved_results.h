#pragma once
#include "data/database.h"
#include "reports/saved/saved_versions.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <array>
#include <optional>
#include <utility>
#include <vector>

// The saved laboratory report of a bill as the result loader reads it back:
// its PER_DT lines, and the report's notes in DNOTE_PER by bill number.
namespace saved_results {

// The header boxes a saved report gives back; a Null column gives nothing.
struct Header
{
    std::optional<QDate> reportDate; // REC_DT
    std::optional<QString> specimen; // speci
    std::optional<QString> title;    // s_name
    std::optional<QString> age;      // age
    std::optional<QString> ageSex;   // l_age
    std::optional<QString> card;     // DCARD
    std::optional<QString> name;     // P_NAME

    // Takes every value `later` holds over this one's.
    void update(const Header &later);
};

// What one save stored a report's rows under: the bill's reference and the
// day the date box showed. A save stores every row of the bill under one;
// an earlier version, whose saves replaced a report by its reference and
// day, could leave a bill's rows of an earlier save under another beside them.
struct SaveKey
{
    std::optional<qint64> reference; // REF_NO
    std::optional<QDate> day;        // REC_DT
    bool operator==(const SaveKey &) const = default;
};

// A saved line; a Null value, method, normal range or unit gives nothing, a
// Null mark 0, a Null text of the line's other cells an empty text.
struct Line
{
    std::optional<QString> value;       // TEST_V
    std::optional<QString> method;      // DMETHOD
    qint64 mark = 0;                    // D_BL_YN
    Header header;                      // REC_DT and DCARD of the row
    QString description;                // DESCRIPTION: the line's as the report showed it
    std::optional<QString> normalRange; // NORMAL_R
    std::optional<QString> unit;        // F_TYPE
    QString listKey;                    // T_TYPE
    QString rowCode;                    // S_TYPE
    QString groupCode;                  // TEST_GROUP_CODE
    QString testType;                   // TS_TYPE
    QString lineCodeText;               // T_CODE as text
    std::optional<qint64> lineCode;     // T_CODE: a stored whole number; nothing for a Null or a text
    std::optional<qint64> gridRow;      // GRID_ROW: the line's row on the report's grid
    std::optional<qint64> reference;    // REF_NO

    // A sub-heading row: saved with no value, above the result it heads.
    bool isSubHeading() const;
    SaveKey savedUnder() const { return {reference, header.reportDate}; }
};

// The saved lines of a report's tests, by test code, each test's in
// line-code order.
class Lines
{
public:
    void add(const QString &testCode, Line line);
    // The header of the test's first saved line; nothing without one.
    std::optional<Header> header(const QString &testCode) const;
    // Every saved line of the test; none without one.
    QList<Line> of(const QString &testCode) const;
    // The lines saved under `key` alone.
    Lines savedUnder(const SaveKey &key) const;
    // Every saved line, test by test.
    QList<Line> all() const;

private:
    QList<std::pair<QString, QList<Line>>> m_tests;
};

// What the report window reads of a bill's saved report: the version of the
// report saved under the bill number (as saved_results_write::storedVersion()
// reads it), its saved lines of the bill's tests, and the notes of the bill.
// A bill's report is every row saved under its number, whatever reference
// and day it was saved under (a date box showing another day, a bill whose
// date or reference was corrected since); nothing saved under another bill
// number is read.
struct Saved
{
    using NoteLines = std::array<QString, 11>;

    saved_versions::Version version;
    Lines lines;
    // The ten saved note lines of the bill, [1]..[10] (a Null line empty), of
    // the row stored first; nothing without a saved row.
    std::optional<NoteLines> notes;
    // What the lines were saved under, the save written last first.
    QList<SaveKey> saves;
    // Each saved row of notes with the reference it was saved under (DREF), as stored.
    QList<std::pair<std::optional<qint64>, NoteLines>> notesByReference;
    // The default notes of the test the reading asked them for (its first
    // DNOTE row, a Null line empty), which a report without saved notes
    // shows; all empty when the test has none.
    NoteLines defaultNotes;

    // The report as the save under `key` left it: its lines alone, and the
    // notes saved under its reference where they are; the version stays
    // that of every row read, which a save replaces.
    Saved savedUnder(const SaveKey &key) const;
};

// The read of the saved report of bill `billNumber`, with the saved lines of
// `testCodes` and the default notes of the test `defaultNotesCode`: on its own by
// run(), or, on a server, by its one statement asked beside another in the
// same round trip, the rows of statement() (with params(), of columns()
// columns) each going to take(), and then finish().
class Reading
{
public:
    // `comparedCodes`: on a server, each of `testCodes` as the server
    // compares it without letter case (lowered by it); unused on SQLite.
    Reading(Engine engine, qint64 billNumber, const QStringList &testCodes, const QStringList &comparedCodes,
            const QString &defaultNotesCode);

    // The server's statement reading both tables.
    const QString &statement() const;
    const QVariantList &params() const { return m_params; }
    int columns() const;
    // Takes a row of the server's statement, in any order.
    void take(const Database::Row &row);
    // Gives the lines taken to their tests, in line-code order, once every row is taken.
    void finish();
    // Reads on its own, by the statements of its engine. Throws DbError.
    void run(Database &db);

    // The lines taken so far.
    const Lines &lines() const { return m_saved.lines; }
    // What was read, its version of every row taken.
    Saved result() const;

private:
    // `codes`: the distinct test codes, and as the server compares them.
    Reading(Engine engine, qint64 billNumber, std::pair<QStringList, QStringList> codes,
            const QString &defaultNotesCode);

    // A saved line read, with the tests it is marked for and where it stands.
    struct Taken
    {
        QVariant lineCode; // T_CODE as stored
        qint64 place;      // the row's place in its table
        Line line;
        QVarLengthArray<qint64, 1> marks; // a column of bits for each 62 codes
        quint32 writer = 0; // on a server, the transaction that wrote the row
    };
    void takeLine(const Database::Row &row);
    // Gives the line to each test marked, the last one taking it whole out of `taken`.
    void place(Taken &taken);
    // What the lines taken were saved under, the one written last first.
    QList<SaveKey> savesOf() const;
    void takeNotes(const Database::Row &row);

    struct Layout;
    QStringList m_codes, m_comparedCodes;
    const Layout &m_layout;
    QVariantList m_linesKey, m_notesKey, m_params;
    QList<QByteArray> m_linesRead, m_notesRead; // the rows taken, as their versions' values
    std::vector<Taken> m_taken;                 // the lines taken, till finish() places them
    QList<std::pair<qint64, std::pair<std::optional<qint64>, Saved::NoteLines>>> m_notes; // by place
    Saved m_saved;
};

} // namespace saved_results
