/*
 * Reads TSDT lines into Line values: one column list serves both the SELECT and the read by
 * position, and linesOfTest() collects what lineAt() makes of each row.
 */
#include "reports/saved/report_definitions.h"


namespace report_definitions {

namespace {

// lineAt() reads these by offset, 0 to 11, so a change of order or number here must be made there
// and in LineColumnCount too.
const QString Columns = QStringLiteral(
    "DESCRIPTION, TEST_V, NORMAL_R, T_TYPE, F_TYPE, S_TYPE, TS_CODE, TEST_GROUP_CODE, T_CODE, TS_TYPE, DMETHOD, "
    "GS_CODE");

QString emptyIfNull(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

QString blankIfNull(const QVariant &value)
{
    return value.isNull() ? QStringLiteral(" ") : value.toString();
}

} // namespace

QString lineColumns()
{
    return Columns;
}

Line lineAt(const Database::Row &row, int first)
{
    // With `first` 3, the description comes from column 3 and the group line code from column 14.
    const auto at = [&](int column) { return row.value(first + column); };
    Line line;
    line.description = emptyIfNull(at(0));
    line.value = emptyIfNull(at(1));
    line.normalRange = emptyIfNull(at(2));
    line.listKey = blankIfNull(at(3));
    line.unit = blankIfNull(at(4));
    line.rowCode = blankIfNull(at(5));
    line.testCode = blankIfNull(at(6));
    line.groupCode = blankIfNull(at(7));
    const QVariant lineCode = at(8);
    line.lineCodeText = blankIfNull(lineCode);
    line.testType = blankIfNull(at(9));
    line.method = blankIfNull(at(10));
    line.groupLineCode = blankIfNull(at(11));
    // A Null code leaves lineCode unset, distinct from a stored 0, though lineCodeText then holds
    // a blank.
    if (!lineCode.isNull())
        line.lineCode = lineCode.toLongLong();
    return line;
}

QList<Line> linesOfTest(Database &db, const QString &testName)
{
    static const QString sql = QStringLiteral("SELECT %1 FROM TSDT WHERE TEST_NAME = ? ORDER BY T_CODE").arg(Columns);
    QList<Line> lines;
    db.eachRow(sql, {testName}, [&](const Database::Row &row) { lines << lineAt(row); });
    return lines;
}

} // namespace report_definitions
