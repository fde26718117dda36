/*
 * Inserts rows by the column lists of the schema and deletes rows by a range of days. The insert
 * functions check that there is one value for each column, then bind the values by position, so
 * their order must be that of the schema. The text of each insert is built from the schema and
 * kept, keyed by the address of the table's definition.
 */
#include "data/rows.h"

#include "common/dates.h"
#include "data/database.h"
#include "data/schema.h"

#include <QMutex>
#include <map>
#include <tuple>
#include <unordered_map>

namespace rows {

namespace {

// As this never returns, insert by name can use the found definition right after its check.
[[noreturn]] void refuse(const QString &table, qsizetype values)
{
    throw DbError(QStringLiteral("The row for %1 does not fit the table.").arg(table),
                  QStringLiteral("%1 values for %2").arg(values).arg(table));
}

// The INSERT statement of every table, built once.
const QString &insertSql(const schema::Table &table)
{
    // Filled on first use and not changed afterwards, so reading it needs no lock. A Table that is
    // not an element of schema::tables() has no entry, and at() throws for it.
    static const std::unordered_map<const schema::Table *, QString> statements = [] {
        std::unordered_map<const schema::Table *, QString> all;
        for (const schema::Table &t : schema::tables()) {
            QStringList names;
            QStringList marks;
            for (const schema::Column &c : t.columns) {
                names << schema::columnSql(c.name);
                marks << QStringLiteral("?");
            }
            all.emplace(&t, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(t.name, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
        }
        return all;
    }();
    return statements.at(&table);
}

// INSERT ... SELECT of `table` when `condition` holds, built once for each
// engine, table and condition. A server types a selected parameter by its
// column only when told: each is cast to its column's type there.
const QString &insertWhenSql(Engine engine, const schema::Table &table, const QString &condition)
{
    // This map grows while the program runs, hence the lock. The returned reference outlives the
    // lock because a std::map does not move its entries and a finished text is not written again.
    static QMutex guard;
    static std::map<std::tuple<Engine, const schema::Table *, QString>, QString> statements;
    const QMutexLocker lock(&guard);
    QString &sql = statements[{engine, &table, condition}];
    if (sql.isEmpty()) {
        QStringList names;
        QStringList marks;
        for (const schema::Column &c : table.columns) {
            names << schema::columnSql(c.name);
            marks << (engine == Engine::Postgres ? QStringLiteral("CAST(? AS %1)").arg(schema::sqlType(engine, c.type))
                                                 : QStringLiteral("?"));
        }
        // Two columns A and B give INSERT INTO T (A, B) SELECT ?, ? WHERE and the condition. All
        // four parts go in with one arg call, so a percent sign and digit inside the condition are
        // not replaced.
        sql = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 WHERE %4")
                  .arg(table.name, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")), condition);
    }
    return sql;
}

} // namespace

bool insertWhen(Database &db, const schema::Table &table, const QVariantList &values, const QString &condition,
                const QVariantList &conditionParams)
{
    if (table.columns.size() != size_t(values.size()))
        refuse(table.name, values.size());
    // The values come before the condition's parameters, as their marks do in the statement. No
    // row changed means that the condition did not hold.
    return db.run(insertWhenSql(db.engine(), table, condition), values + conditionParams) > 0;
}

void insert(Database &db, const schema::Table &table, const QVariantList &values)
{
    if (table.columns.size() != size_t(values.size()))
        refuse(table.name, values.size());
    db.run(insertSql(table), values);
}

void insert(Database &db, const QString &table, const QVariantList &values)
{
    const schema::Table *def = schema::find(table);
    if (!def)
        refuse(table, values.size());
    insert(db, *def, values);
}

qint64 deleteDated(Database &db, const QString &table, const QString &column, const QDate &from, const QDate &to)
{
    // Days stored as ISO text sort as the days themselves do, so BETWEEN works on the text; `from`
    // after `to` deletes nothing. Table and column names cannot be bound and go into the statement
    // as given.
    return db.run(QStringLiteral("DELETE FROM %1 WHERE %2 BETWEEN ? AND ?").arg(table, column),
                  {dates::toIso(from), dates::toIso(to)});
}

} // namespace rows
