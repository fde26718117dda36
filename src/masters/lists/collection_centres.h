#pragma once
#include <QString>
#include <optional>

class Database;

// The collection centres (SAMPS): a whole-number code and a name.
namespace collection_centres {

// The highest stored code plus one; 1 for an empty table.
qint64 nextCode(Database &db);
// True when a centre of that name is stored (letters compared without regard to case).
bool nameStored(Database &db, const QString &name);
void insert(Database &db, qint64 code, const QString &name);
// Renames the centres under `code`; false when no row has that code.
bool rename(Database &db, qint64 code, const QString &name);
// Deletes the centres under `code`; false when no row has that code.
bool remove(Database &db, qint64 code);
// The name of the first centre under `code`.
std::optional<QString> nameOf(Database &db, qint64 code);

} // namespace collection_centres
