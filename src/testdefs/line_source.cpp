/*
 * Reads billable names and report lines through SQL. Both line lookups go through linesWhere(),
 * which builds one SELECT and turns each row into a StoredLine.
 */
#include "testdefs/line_source.h"

#include "data/database.h"

#include <QSqlRecord>

QStringList DatabaseLineSource::billableNames()
{
    QStringList names;
    for (const QSqlRecord &row : m_db.rows(QStringLiteral("SELECT TEST_NAME FROM BNMK ORDER BY TEST_NAME")))
        if (!row.isNull(0))
            names << row.value(0).toString();
    return names;
}

QList<report_lines::StoredLine> DatabaseLineSource::linesFor(const QString &name)
{
    QList<report_lines::StoredLine> lines = linesOfTest(name);
    if (lines.isEmpty())
        lines = linesWhere(QStringLiteral("DESCRIPTION"), name);
    return lines;
}

QList<report_lines::StoredLine> DatabaseLineSource::linesOfTest(const QString &name)
{
    return linesWhere(QStringLiteral("TEST_NAME"), name);
}

QList<report_lines::StoredLine> DatabaseLineSource::linesWhere(const QString &column, const QString &text)
{
    // A placeholder can stand for a value but not for a column, so the column name goes into the
    // statement text and must be a fixed name from the code; the searched text is bound to the ?.
    const QString sql = QStringLiteral("SELECT %1 FROM TSDT WHERE %2 = ? ORDER BY T_CODE")
                            .arg(report_lines::storedLineColumns().join(QStringLiteral(", ")), column);
    QList<report_lines::StoredLine> lines;
    for (const QSqlRecord &row : m_db.rows(sql, {text}))
        lines << report_lines::storedLine([&row](const QString &name) { return row.value(name); });
    return lines;
}
