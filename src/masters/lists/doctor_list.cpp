#include "masters/lists/doctor_list.h"

#include "common/numbers.h"
#include "data/database.h"

#include <QSqlRecord>

namespace doctor_list {

using namespace master_grid;

Lines read(Database &db)
{
    Lines lines;
    for (const QSqlRecord &row : db.rows(QStringLiteral("SELECT SN, DR_NAME, CPER FROM DNMK ORDER BY DR_NAME")))
        lines << lineOf(row);
    return lines;
}

QList<QVariantList> rowsOf(const Lines &lines, const QVariantList &stamp)
{
    QList<QVariantList> rows;
    for (const Line &line : lines) {
        const QString name = orBlank(line.value(1));
        if (isBlank(name))
            continue;
        rows << (QVariantList{name, orBlank(line.value(0))} + stamp + QVariantList{numbers::numberOf(line.value(2))});
    }
    return rows;
}

void save(Database &db, const Lines &lines, const QVariantList &stamp)
{
    replaceTable(db, QStringLiteral("DNMK"), rowsOf(lines, stamp));
}

} // namespace doctor_list
