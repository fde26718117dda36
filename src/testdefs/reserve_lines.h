#pragma once
#include <QString>

class Database;

namespace reserve_lines {

// Adds every reserve line that TSDT1 holds for `code` to TSDT, with all its
// columns as TSDT1 holds them, beside the lines the test already has.
// Returns the number of lines added; throws DbError when the database fails.
qint64 copy(Database &db, const QString &code);

} // namespace reserve_lines
