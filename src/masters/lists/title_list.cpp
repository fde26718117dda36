#include "masters/lists/title_list.h"

#include "common/numbers.h"
#include "data/database.h"

#include <QSqlRecord>

#include <algorithm>

namespace title_list {

using namespace master_grid;

Lines read(Database &db)
{
    Lines lines;
    for (const QSqlRecord &row : db.rows(QStringLiteral("SELECT GN_CODE, GN_NAME, GN_SL FROM GN_MAST ORDER BY GN_SL")))
        lines << lineOf(row, {QString(), QString(), QStringLiteral("0")});
    return lines;
}

QList<QVariantList> rowsOf(const Lines &lines)
{
    QList<QVariantList> rows;
    for (const Line &line : lines) {
        if (std::all_of(line.begin(), line.end(), isBlank))
            continue;
        const double order = numbers::numberOf(line.value(2));
        rows << QVariantList{orBlank(line.value(0)), orBlank(line.value(1)), order > 0 ? order : 0.0};
    }
    return rows;
}

void save(Database &db, const Lines &lines)
{
    replaceTable(db, QStringLiteral("GN_MAST"), rowsOf(lines));
}

} // namespace title_list
