#include "masters/lists/test_group_list.h"

#include "common/numbers.h"
#include "data/database.h"

#include <QSqlRecord>

namespace test_group_list {

using namespace master_grid;

Lines read(Database &db)
{
    Lines lines;
    const auto rows = db.rows(QStringLiteral(
        "SELECT TEST_GROUP, TEST_GROUP_CODE, TEST_GROUP_SL, TEST_GROUP_PRINT_NAME FROM TMGP ORDER BY TEST_GROUP_CODE"));
    for (const QSqlRecord &row : rows)
        lines << lineOf(row, {QString(), QString(), QString(), QStringLiteral(" ")});
    return lines;
}

static qint64 wholeNumberIn(const QString &cell)
{
    return numbers::roundHalfEven(numbers::numberOf(cell));
}

QList<QVariantList> rowsOf(const Lines &lines)
{
    QList<QVariantList> rows;
    for (const Line &line : lines) {
        if (isBlank(line.value(1)))
            continue;
        rows << QVariantList{orBlank(line.value(0)), wholeNumberIn(line.value(1)), numbers::numberOf(line.value(2)),
                             orBlank(line.value(3))};
    }
    return rows;
}

void save(Database &db, const Lines &lines)
{
    replaceTable(db, QStringLiteral("TMGP"), rowsOf(lines));
}

} // namespace test_group_list
