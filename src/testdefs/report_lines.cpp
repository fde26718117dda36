/*
 * Maps the editor's grid columns to TSDT columns and turns stored values into the texts shown. The
 * column number ties it together: storedColumn() gives the name, storedLine() fetches by that name
 * into the cell of the same number, and storedLineColumns() lists the names a query must select
 * for it.
 */
#include "testdefs/report_lines.h"

#include "common/numbers.h"

namespace report_lines {

QStringList headings()
{
    return {"Gr Code", "DESCRIPTION", "Method", "VALUE", "NORMAL VALUE", "TYPE",
            "UNIT", "SCROLL", "PRICE (GEN)", "Short Name", "PRICE (CGS)", "PRICE (LAB)"};
}

QList<int> columnWidths()
{
    return {500, 700, 4000, 1500, 2000, 2000, 700, 1000, 700, 1500, 2000, 1500, 1500};
}

// `column` indexes the array unchecked, so it must be 0 to 12. The order must follow enum Column:
// Unit (7) is F_TYPE and Scroll (8) is S_TYPE.
const char *storedColumn(int column)
{
    static const char *const names[Columns + 1] = {"T_CODE",    "GS_CODE", "DESCRIPTION", "DMETHOD", "TEST_V",
                                                   "NORMAL_R",  "T_TYPE",  "F_TYPE",      "S_TYPE",  "PRICE",
                                                   "DSHORT_DES", "PRICE_CGS", "PRICE_LAB"};
    return names[column];
}

StoredLine storedLine(const std::function<QVariant(const QString &column)> &value)
{
    StoredLine line;
    for (int c = 1; c <= Columns; ++c)
        line.cells[size_t(c)] = cellText(value(QString::fromLatin1(storedColumn(c))));
    line.testType = boxText(value(QStringLiteral("TS_TYPE")));
    line.group = boxText(value(QStringLiteral("TEST_GROUP")));
    line.groupCode = boxText(value(QStringLiteral("TEST_GROUP_CODE")));
    line.reportType = boxText(value(QStringLiteral("RPT_TYPE")));
    return line;
}

QStringList storedLineColumns()
{
    // Must name each column storedLine() asks for; a new one belongs in both places.
    QStringList columns;
    for (int c = 1; c <= Columns; ++c)
        columns << QString::fromLatin1(storedColumn(c));
    return columns << QStringLiteral("TS_TYPE") << QStringLiteral("TEST_GROUP") << QStringLiteral("TEST_GROUP_CODE")
                   << QStringLiteral("RPT_TYPE");
}

QString cellText(const QVariant &stored)
{
    if (stored.isNull())
        return QStringLiteral(" ");
    switch (stored.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return numbers::numberText(stored.toDouble());
    default:
        return stored.toString();
    }
}

QString boxText(const QVariant &stored)
{
    // Null is caught first because cellText() would turn it into a blank.
    return stored.isNull() ? QString() : cellText(stored);
}

bool isEndLine(const QString &description)
{
    const QString trimmed = description.trimmed();
    // Only these three spellings count: " End " is an end line, "eND" is not.
    return trimmed == QLatin1String("END") || trimmed == QLatin1String("End") || trimmed == QLatin1String("end");
}

} // namespace report_lines
