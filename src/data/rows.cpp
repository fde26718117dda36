#include "data/rows.h"

#include "data/database.h"
#include "data/schema.h"

namespace rows {

void insert(Database &db, const QString &table, const QVariantList &values)
{
    const schema::Table *def = schema::find(table);
    if (!def || def->columns.size() != size_t(values.size()))
        throw DbError(QStringLiteral("The row for %1 does not fit the table.").arg(table),
                      QStringLiteral("%1 values for %2").arg(values.size()).arg(table));
    QStringList names;
    QStringList marks;
    for (const schema::Column &c : def->columns) {
        names << schema::columnSql(c.name);
        marks << QStringLiteral("?");
    }
    db.run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(def->name, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            values);
}

} // namespace rows
