#pragma once
#include <QList>
#include <QString>
#include <optional>

class Database;

// What the laboratory report reads of the test definitions: a test's name by
// its code, its heading, and its report lines (TSDT) in line-code order.
namespace report_definitions {

// One TSDT line. A Null description, default value or normal range reads as
// empty; a Null list key, unit, row code, test code, group code, test type,
// method or line code as one blank.
struct Line
{
    QString description;          // DESCRIPTION
    QString value;                // TEST_V, the default value
    QString normalRange;          // NORMAL_R
    QString listKey;              // T_TYPE
    QString unit;                 // F_TYPE
    QString rowCode;              // S_TYPE
    QString testCode;             // TS_CODE
    QString groupCode;            // TEST_GROUP_CODE
    QString lineCodeText;         // T_CODE as text
    QString testType;             // TS_TYPE
    QString method;               // DMETHOD
    std::optional<qint64> lineCode; // T_CODE; nothing when Null
};

// The name of the test with that code; nothing when no line has the code.
std::optional<QString> testName(Database &db, const QString &testCode);

// The heading printed above a test (TNMK PV): one blank when PV is Null;
// nothing when the name has no TNMK row.
std::optional<QString> heading(Database &db, const QString &testName);

// Every line of a test, by its name.
QList<Line> linesOfTest(Database &db, const QString &testName);

// A multi test's member: its own lines, by test code and line code.
QList<Line> memberLines(Database &db, const QString &testCode, qint64 lineCode);

// The group lines of a member (trimmed GS_CODE equal to the member's line
// code), except those described as `exceptDescription`.
QList<Line> groupLines(Database &db, const QString &testCode, qint64 lineCode, const QString &exceptDescription);

} // namespace report_definitions
