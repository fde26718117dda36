/*
 * Reads test definitions from TSDT and a test's heading from TNMK. The functions that return lines
 * differ only in their conditions: they select the same columns and hand the records to linesOf.
 * The single-value lookups return nullopt when no row matches, which differs from a row whose
 * value is null.
 */
#include "reports/report_definitions.h"

#include "data/database.h"

#include <QSqlRecord>

namespace report_definitions {

namespace {

// linesOf reads these columns by position, 0 for DESCRIPTION to 10 for DMETHOD, so a change in
// their order must be made there too.
const QString Columns = QStringLiteral(
    "DESCRIPTION, TEST_V, NORMAL_R, T_TYPE, F_TYPE, S_TYPE, TS_CODE, TEST_GROUP_CODE, T_CODE, TS_TYPE, DMETHOD");

QString emptyIfNull(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

// Only null becomes one blank; a stored empty text stays empty.
QString blankIfNull(const QVariant &value)
{
    return value.isNull() ? QStringLiteral(" ") : value.toString();
}

QList<Line> linesOf(const QList<QSqlRecord> &records)
{
    QList<Line> lines;
    for (const QSqlRecord &r : records) {
        Line line;
        line.description = emptyIfNull(r.value(0));
        line.value = emptyIfNull(r.value(1));
        line.normalRange = emptyIfNull(r.value(2));
        line.listKey = blankIfNull(r.value(3));
        line.unit = blankIfNull(r.value(4));
        line.rowCode = blankIfNull(r.value(5));
        line.testCode = blankIfNull(r.value(6));
        line.groupCode = blankIfNull(r.value(7));
        line.lineCodeText = blankIfNull(r.value(8));
        line.testType = blankIfNull(r.value(9));
        line.method = blankIfNull(r.value(10));
        // A null T_CODE leaves lineCode at its default while lineCodeText becomes a blank.
        if (!r.value(8).isNull())
            line.lineCode = r.value(8).toLongLong();
        lines << line;
    }
    return lines;
}

} // namespace

std::optional<QString> testName(Database &db, const QString &testCode)
{
    // Where several rows share the code, the one that sorts first by T_CODE gives the name.
    const auto row =
        db.firstRow(QStringLiteral("SELECT TEST_NAME FROM TSDT WHERE TS_CODE = ? ORDER BY T_CODE"), {testCode});
    if (!row)
        return std::nullopt;
    return emptyIfNull(row->value(0));
}

std::optional<QString> heading(Database &db, const QString &testName)
{
    const auto row = db.firstRow(QStringLiteral("SELECT PV FROM TNMK WHERE TEST_NAME = ?"), {testName});
    if (!row)
        return std::nullopt;
    return blankIfNull(row->value(0));
}

QList<Line> linesOfTest(Database &db, const QString &testName)
{
    return linesOf(db.rows(QStringLiteral("SELECT %1 FROM TSDT WHERE TEST_NAME = ? ORDER BY T_CODE").arg(Columns),
                           {testName}));
}

QList<Line> memberLines(Database &db, const QString &testCode, qint64 lineCode)
{
    return linesOf(db.rows(
        QStringLiteral("SELECT %1 FROM TSDT WHERE TS_CODE = ? AND T_CODE = ? ORDER BY T_CODE").arg(Columns),
        {testCode, lineCode}));
}

// GS_CODE is compared as trimmed text, so a stored " 12 " matches line code 12. Rows with a null
// DESCRIPTION drop out as well, because in SQL a comparison with null is not true.
QList<Line> groupLines(Database &db, const QString &testCode, qint64 lineCode, const QString &exceptDescription)
{
    return linesOf(db.rows(QStringLiteral("SELECT %1 FROM TSDT WHERE TS_CODE = ? AND TRIM(GS_CODE) = ?"
                                          " AND DESCRIPTION <> ? ORDER BY T_CODE")
                               .arg(Columns),
                           {testCode, QString::number(lineCode), exceptDescription}));
}

} // namespace report_definitions
