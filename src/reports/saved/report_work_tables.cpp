/*
 * Defines the layout shared by the two work tables and builds the SQL that creates, fills and
 * reads them. The list in columns() drives both the CREATE and the INSERT statements, so names,
 * types and bound values stay aligned by position. ensure() has to run on a connection before
 * insert() or a print-order query can find the tables there.
 */
#include "reports/saved/report_work_tables.h"

#include "data/database.h"

namespace report_work_tables {

namespace {

// The columns the statements compare or sum as numbers, whole or (the
// group's print order) with decimals; all others are text.
QString typeOf(const QString &column)
{
    // Number types matter for sorting: as text, serial 10 would come before serial 2.
    static const QStringList whole{QStringLiteral("S_CODE"), QStringLiteral("SL"), QStringLiteral("TEST_GROUP_CODE"),
                                   QStringLiteral("D_BL_YN")};
    if (whole.contains(column))
        return QStringLiteral("BIGINT");
    if (column == QLatin1String("TEST_GROUP_SL"))
        return QStringLiteral("DOUBLE PRECISION");
    return QStringLiteral("TEXT");
}

QString definition(const QString &table)
{
    QStringList parts;
    for (const QString &column : columns())
        parts << column + QLatin1Char(' ') + typeOf(column);
    return QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS %1 (%2)").arg(table, parts.join(QStringLiteral(", ")));
}

} // namespace

// Rows are built and changed by index elsewhere, so moving a name here shifts values into the
// wrong columns. A new column needs ColumnCount and the row builders changed with it.
const QStringList &columns()
{
    static const QStringList names{
        QStringLiteral("D_SPECI"),    QStringLiteral("DESCRIPTION"), QStringLiteral("TEST_V"),
        QStringLiteral("S_CODE"),     QStringLiteral("n_v"),         QStringLiteral("UN"),
        QStringLiteral("D_P_NAME"),   QStringLiteral("D_AGE"),       QStringLiteral("SL"),
        QStringLiteral("D_CARD"),     QStringLiteral("D_COL_DT"),    QStringLiteral("DMETHOD"),
        QStringLiteral("TS_CODE"),    QStringLiteral("DREF"),        QStringLiteral("TEST_GROUP_CODE"),
        QStringLiteral("D_BL_YN"),    QStringLiteral("S_TYPE"),      QStringLiteral("D_SPARE"),
        QStringLiteral("D_RPT_DT"),   QStringLiteral("D_INVESTI"),   QStringLiteral("D_SIG1"),
        QStringLiteral("D_SIG2"),     QStringLiteral("D_SIG3"),      QStringLiteral("D_LAB_INCH"),
        QStringLiteral("D_REF_DR"),   QStringLiteral("D_FT1"),       QStringLiteral("D_FT2"),
        QStringLiteral("D_FT3"),      QStringLiteral("D_HD1"),       QStringLiteral("D_HD2"),
        QStringLiteral("D_HD3"),      QStringLiteral("D_HD4"),       QStringLiteral("D_HD5"),
        QStringLiteral("D_HD6"),      QStringLiteral("TEST_GROUP"),  QStringLiteral("TEST_GROUP_SL"),
        QStringLiteral("D_MOB"),
    };
    return names;
}

void ensure(Database &db)
{
    // A table that already exists keeps its rows, so calling this before each use does no harm.
    for (const QString &table : {QStringLiteral("TEMP_DT"), QStringLiteral("TEMP_DT_PRINT")})
        db.exec(definition(table));
}

void insert(Database &db, const QString &table, const QVariantList &row)
{
    Q_ASSERT(row.size() == ColumnCount);
    QStringList marks;
    for (int i = 0; i < ColumnCount; ++i)
        marks << QStringLiteral("?");
    // Table and column names cannot be bound as parameters, so they are put into the text; the
    // values are bound, one mark each.
    db.run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
               .arg(table, columns().join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
           row);
}

QString selectInPrintOrder(const QString &table)
{
    // The group order decides first: a row of group order 1 with serial 9 comes before one of
    // order 2 with serial 3.
    return QStringLiteral("SELECT * FROM %1 ORDER BY TEST_GROUP_SL, S_CODE").arg(table);
}

} // namespace report_work_tables
