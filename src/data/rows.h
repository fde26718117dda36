#pragma once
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

} // namespace rows
