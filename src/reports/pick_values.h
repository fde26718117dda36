#pragma once
#include <QList>
#include <QString>

class Database;

// The values of the result grid's pick lists (table MWI): rows of a list key
// (DESC) and one offered value (D_VALUE).
namespace pick_values {

struct Row
{
    QString key;
    QString value;
};

// The values of a list in value order; a row without a value is left out.
QStringList values(Database &db, const QString &key);
// The rows of a list in value order, for editing.
QList<Row> listRows(Database &db, const QString &key);
// Adds a value to a list unless the list holds it already; true when added.
bool add(Database &db, const QString &key, const QString &value);
// Replaces the rows of list `key` by `edited`, in one transaction: each row is
// stored under its own key, a blank cell as a single blank; a row whose key
// and value are both blank is left out.
void replace(Database &db, const QString &key, const QList<Row> &edited);

} // namespace pick_values
