#include "masters/lists/specimen_list.h"

#include "data/database.h"

#include <QSqlRecord>

namespace specimen_list {

using namespace master_grid;

Lines read(Database &db)
{
    Lines lines;
    for (const QSqlRecord &row : db.rows(QStringLiteral("SELECT DSP_NAME FROM DSPECIMAN ORDER BY DSP_NAME")))
        lines << lineOf(row);
    return lines;
}

QList<QVariantList> rowsOf(const Lines &lines)
{
    QList<QVariantList> rows;
    for (const Line &line : lines)
        if (!isBlank(line.value(0)))
            rows << QVariantList{line.value(0)};
    return rows;
}

void save(Database &db, const Lines &lines)
{
    replaceTable(db, QStringLiteral("DSPECIMAN"), rowsOf(lines));
}

} // namespace specimen_list
