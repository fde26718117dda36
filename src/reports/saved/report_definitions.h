#pragma once
#include "data/database.h"

#include <QList>
#include <QString>
#include <optional>

// What the laboratory report reads of the test definitions: a test's report
// lines (TSDT) in line-code order.
namespace report_definitions {

// One TSDT line. A Null description, default value or normal range reads as
// empty; a Null list key, unit, row code, test code, group code, test type,
// method, line code or group line code as one blank.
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
    QString groupLineCode;        // GS_CODE: the line code of the member a group line belongs to
    std::optional<qint64> lineCode; // T_CODE; nothing when Null
};

} // namespace report_definitions

// Lines are moved in memory as they are, as the lists holding them grow.
Q_DECLARE_TYPEINFO(report_definitions::Line, Q_RELOCATABLE_TYPE);

namespace report_definitions {

// The columns a Line is read from, in the order lineAt() takes them.
QString lineColumns();
inline constexpr int LineColumnCount = 12;

// The Line in `row`'s columns from `first` on, as lineColumns() selects them.
Line lineAt(const Database::Row &row, int first = 0);

// Every line of a test, by its name.
QList<Line> linesOfTest(Database &db, const QString &testName);

} // namespace report_definitions
