#pragma once
#include <QString>

class Database;

// Consistent copies of a live SQLite database, taken while other desks go on
// working.
namespace live_snapshot {

// The path of a file as it is, links followed where it exists.
QString canonical(const QString &path);

// Throws DbError when `path` is a database this process holds open, or the
// live database `live` itself: such a file is never copied over or read
// outside the database driver, which would drop its locks.
void refuseDatabaseInUse(const QString &path, const QString &live);

// Moves a finished file `part` to `target` in one step, replacing what was
// there. Throws DbError, `part` removed, when it cannot.
void putInPlace(const QString &part, const QString &target);

// Writes a copy of `live` to `target`: through a temporary file, checked to
// be whole and this program's, then put in place. Throws DbError; a failure
// leaves any file at `target` as it was.
void write(Database &live, const QString &target);

} // namespace live_snapshot
