#pragma once
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

class DatabaseRoles;

// The settings row where the settings load reads it: the program-folder
// database. Saves go there and, when the main database is another one, into
// its row too, so a saved setting is never undone at the next start.
namespace settings_store {

using Assignments = std::vector<std::pair<QString, QVariant>>; // column, value

// The first settings row of the program-folder database; nothing when the
// table holds no row. Throws DbError.
std::optional<QSqlRecord> row(DatabaseRoles &databases);
// The report paper type of COMPD in the program-folder database, if it has a row.
std::optional<QVariant> paperType(DatabaseRoles &databases);

// Writes `assignments` into every settings row (and the paper type into
// COMPD when given), each database in one transaction; the main database's
// transaction commits only after the program-folder one is written. Throws
// DbError: a failure leaves the database it met as it was.
void save(DatabaseRoles &databases, const Assignments &assignments, std::optional<qint64> paperType = std::nullopt);

} // namespace settings_store
