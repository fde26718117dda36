#pragma once
#include <QString>
#include <QtGlobal>

// A copy of a live SQLite database file taken page by page, the way SQLite
// copies a database itself, while other desks go on working.
namespace page_copy {

// Copies the database at `live` into a new file at `target` (which must not
// exist): every page of the data as it stood at one moment, the copy's own
// connection reading that moment throughout while other connections go on
// writing; the copy carries the backup stamp `stamp`. The pages of that
// moment are checked whole (SQLite's quick check) on a thread of their own
// while they are copied; a damaged database is refused. The pages are handed
// to the system, their writing onto the disk started as they go but not
// waited for: the caller flushes the file before it counts on it. Throws DbError; a failure may leave a partial file
// at `target`.
void copy(const QString &live, const QString &target, qint32 stamp);

} // namespace page_copy
