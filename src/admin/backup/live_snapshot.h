#pragma once
#include <QString>
#include <QtGlobal>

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

// Writes a copy of `live` as the new file `path`, carrying the backup stamp
// `stamp` (backup_stamp.h), checked to be whole and this program's, and on
// the disk when this returns; the caller puts it in place. Throws DbError;
// a failure removes it.
void writeChecked(Database &live, const QString &path, qint32 stamp);

// Writes a copy of `live` to `target`: through a temporary file written by
// writeChecked (unstamped), then put in place. Throws DbError; a failure
// leaves any file at `target` as it was.
void write(Database &live, const QString &target);

} // namespace live_snapshot
