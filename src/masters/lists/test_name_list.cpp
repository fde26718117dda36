#include "masters/lists/test_name_list.h"

#include "common/numbers.h"
#include "data/database.h"

#include <QSqlRecord>

namespace test_name_list {

using namespace master_grid;

Lines read(Database &db)
{
    Lines lines;
    const auto rows = db.rows(QStringLiteral("SELECT T_CODE, TEST_NAME, AKEY, DV, PV FROM TNMK ORDER BY T_CODE"));
    for (const QSqlRecord &row : rows)
        lines << lineOf(row, {QString(), QString(), QString(), QStringLiteral(" "), QStringLiteral(" ")});
    return lines;
}

static QString nameKey(const QString &name)
{
    return name.toCaseFolded();
}

QHash<QString, Kept> keptByName(Database &db)
{
    QHash<QString, Kept> kept;
    const auto rows = db.rows(QStringLiteral(
        "SELECT TEST_NAME, TS_TYPE, PRICE, TEST_GROUP, TEST_GROUP_CODE, RPT_TYPE FROM TNMK ORDER BY T_CODE"));
    for (const QSqlRecord &row : rows) {
        const QString key = nameKey(row.value(0).toString());
        if (!kept.contains(key))
            kept.insert(key, Kept{row.value(1), row.value(2), row.value(3), row.value(4), row.value(5)});
    }
    return kept;
}

QList<QVariantList> rowsOf(const Lines &lines, const QVariantList &stamp, const QHash<QString, Kept> &kept)
{
    QList<QVariantList> rows;
    for (const Line &line : lines) {
        const QString name = orBlank(line.value(1));
        if (isBlank(name))
            continue;
        const Kept values = kept.value(nameKey(name));
        const qint64 code = numbers::roundHalfEven(numbers::numberOf(line.value(0)));
        rows << (QVariantList{name, code, orBlank(line.value(2)), orBlank(line.value(3)), orBlank(line.value(4)),
                              values.type, values.rate}
                 + stamp + QVariantList{values.group, values.groupCode, values.reportType});
    }
    return rows;
}

void save(Database &db, const Lines &lines, const QVariantList &stamp)
{
    Transaction tx(db);
    replaceRows(db, QStringLiteral("TNMK"), rowsOf(lines, stamp, keptByName(db)));
    tx.commit();
}

} // namespace test_name_list
