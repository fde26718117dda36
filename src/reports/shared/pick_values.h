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
    bool operator==(const Row &) const = default;
};

// The values of a list in value order; a row without a value is left out.
QStringList values(Database &db, const QString &key);
// The rows of a list in value order, for editing.
QList<Row> listRows(Database &db, const QString &key);
// Adds a value to a list unless the list holds it already; true when added.
bool add(Database &db, const QString &key, const QString &value);
// Stores what an edit of a list changed, in one transaction: the rows of
// `edited` that `loaded` (the list as the edit began, or as it was last
// stored) did not hold are added, and the rows of `loaded` that `edited` no
// longer holds are removed, so that what another desk added or removed
// meanwhile stays as that desk left it. Each row is stored under its own
// key, a blank cell as a single blank; a row whose key and value are both
// blank is left out.
void storeChanges(Database &db, const QList<Row> &loaded, const QList<Row> &edited);

} // namespace pick_values
