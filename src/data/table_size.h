#pragma once
#include "data/database.h"

#include <QString>

namespace table_size {

// Whether `table` of a server database takes at most `bytes` on disk, as the
// server told at most a minute before: for choosing between ways of reading
// it that give the same rows, where a table grown since costs a little
// speed, never a wrong row. A size the server cannot tell counts as more.
// Throws DbError.
bool atMost(Database &db, const QString &table, qint64 bytes);

} // namespace table_size
