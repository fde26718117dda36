#pragma once
#include <QDate>
#include <QString>
#include <QVariant>

class Database;
namespace schema {
struct Table;
}

namespace rows {

// Inserts one row into `table`, one value per column in the table's column
// order (the statement names the columns; the values are bound). The
// statement's text is built once per table and prepared once per connection.
// Throws DbError when the count does not match or the insert fails.
void insert(Database &db, const QString &table, const QVariantList &valuesInColumnOrder);
void insert(Database &db, const schema::Table &table, const QVariantList &valuesInColumnOrder);

// As insert(), when `condition` (SQL taking `conditionParams`) holds; whether
// the row was inserted. One statement: the check costs no round trip of its own.
bool insertWhen(Database &db, const schema::Table &table, const QVariantList &valuesInColumnOrder,
                const QString &condition, const QVariantList &conditionParams);

// Deletes the rows of `table` whose date column `column` holds a day from
// `from` to `to`, both included; the number of rows deleted. Throws DbError.
qint64 deleteDated(Database &db, const QString &table, const QString &column, const QDate &from, const QDate &to);

} // namespace rows
