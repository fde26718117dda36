#pragma once
#include "data/database.h"
#include "reports/saved/saved_versions.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>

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

// A saved line; a Null value or method gives nothing, a Null mark 0.
struct Line
{
    std::optional<QString> value;  // TEST_V
    std::optional<QString> method; // DMETHOD
    qint64 mark = 0;               // D_BL_YN
    Header header;                 // REC_DT and DCARD of the row
};

// The saved lines of a report's tests of one day, by test code, each test's
// in line-code order.
class Lines
{
public:
    void add(const QString &testCode, const QVariant &lineCode, const Line &line);
    // The header of the test's first saved line; nothing without one.
    std::optional<Header> header(const QString &testCode) const;
    // The test's first saved line of that line code; nothing without one.
    std::optional<Line> line(const QString &testCode, qint64 lineCode) const;

private:
    // A test's saved lines, each with its line code as stored.
    using TestLines = QList<std::pair<QVariant, Line>>;
    const TestLines *linesOf(const QString &testCode) const;

    QList<std::pair<QString, TestLines>> m_tests;
};

// What the report window reads of a bill's saved report, one statement a
// table: the version of the report saved under the reference and bill
// number (as saved_results_write::storedVersion() reads it), the saved lines
// of the reference's tests of the bill date, and the notes of the bill.
struct Saved
{
    saved_versions::Version version;
    Lines lines;
    // The ten saved note lines of the bill, [1]..[10] (a Null line empty); nothing without a saved row.
    std::optional<std::array<QString, 11>> notes;
};

// The saved report of reference `reference` and bill `billNumber` of `day`,
// with the saved lines of `testCodes`. Throws DbError.
Saved read(Database &db, qint64 reference, qint64 billNumber, const QDate &day, const QStringList &testCodes);

} // namespace saved_results
