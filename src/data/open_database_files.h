#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

// The database files this process has open. SQLite keeps its locks as POSIX
// locks, which the process loses on a file the moment any descriptor of that
// file is closed, whoever opened it. So nothing but the SQLite driver may open
// an open database or the journal files beside it (-wal, -shm, -journal):
// code that wants to look into a file asks here first.
namespace open_database_files {

// Called by the connections: `path` is open as a database from now on / no
// longer (counted, so several connections to one file are kept apart).
void opened(const QString &path);
void closed(const QString &path);

// Whether `path` is a database file this process has open, or a journal file
// of one.
bool isOpen(const QString &path);

// Whether `path` is a SQLite database file: an open one is known to be; any
// other is read for the SQLite header (a file that cannot be read is not).
bool isSqliteFile(const QString &path);

} // namespace open_database_files
