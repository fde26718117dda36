/*
 * Holds the fixed list of templates and copies one template table's rows into TSDT as the report
 * lines of its test.
 */
#include "testdefs/template_loader.h"

#include "common/numbers.h"
#include "data/database.h"

#include <QSqlRecord>

namespace template_loader {

const QList<Template> &templates()
{
    static const QList<Template> all{
        {"BIOENT", "BIOENT", "BIOCHEM"},   {"BONENT", "BONENT", "BONE MARROW"},
        {"CSFENT", "CSFENT", "C.S.F"},     {"CULTENT", "CULENT", "CULTURE"},
        {"SEMENT", "SEMENT", "SEMINAL FLUID"}, {"STLENT", "STLENT", "STOOL"},
        {"URENT", "URENT", "URINE"},       {"WIDENT", "WIDENT", "WIDAL TEST"},
    };
    return all;
}

static QString textOrBlank(const QVariant &value)
{
    return value.isNull() ? QStringLiteral(" ") : value.toString();
}

int load(Database &db, const Template &source)
{
    Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM TSDT WHERE TEST_NAME = ?"), {source.testName});
    // The table name goes into the SQL text because a name cannot be bound as a parameter, so
    // `source` should be an entry of templates(). An empty table leaves the test without lines and
    // returns 0.
    const QList<QSqlRecord> rows =
        db.rows(QStringLiteral("SELECT DES, RES, NORMAL, HLP, UNIT, REM FROM %1").arg(source.table));
    int line = 0;
    for (const QSqlRecord &row : rows) {
        ++line;
        const QVariant rem = row.value(5);
        // HLP goes to T_TYPE, UNIT to F_TYPE and REM to S_TYPE, the columns the grid shows as
        // type, unit and scroll; T_CODE takes the line number.
        db.exec(QStringLiteral("INSERT INTO TSDT (TEST_NAME, DESCRIPTION, TEST_V, NORMAL_R, T_TYPE, T_CODE, F_TYPE, S_TYPE) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {source.testName, textOrBlank(row.value(0)), textOrBlank(row.value(1)), textOrBlank(row.value(2)),
                 textOrBlank(row.value(3)), line, textOrBlank(row.value(4)),
                 rem.isNull() ? QStringLiteral(" ") : numbers::singleText(rem.toFloat())});
    }
    tx.commit();
    return line;
}

} // namespace template_loader
