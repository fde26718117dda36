#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>

class DatabaseRoles;

// Backup and restore of the program-folder database, and of the main
// database when that is another one.
namespace database_backup {

// The name a backup of the program-folder database takes inside a folder.
QString programFileName();

// Where a restore path box points: a folder means the program database's file
// inside it; a relative path is taken inside the data folder.
QString backupFile(const QString &dataFolder, const QString &typed);

// Where a backup goes: into a folder the path box names, a new folder named
// after the moment of the backup (LABSTOR-2024-03-05-101530) that holds the
// program database's file; a path that is no folder names the file itself. A
// relative path is taken inside the data folder.
QString backupTarget(const QString &dataFolder, const QString &typed, const QDateTime &moment);

// Whether `path` is the folder `folder` or lies in it.
bool inFolder(const QString &path, const QString &folder);

// The files a backup at `target` writes: the program database's there, and
// beside it a main database that is another one (its own file name, or for a
// server its database name and ".dump"). Throws DbError when one of them is
// a database in use.
QStringList backupFiles(DatabaseRoles &databases, const QString &target);

// Writes a consistent copy of the live program database to `target`, taken
// while other desks go on working: through a temporary file, checked for
// integrity, then put in place. A main database that is another file is
// copied beside it under its own name; one on a server is dumped beside it
// (pg_dump). The target's folder is made when the folder above it exists.
// The files written. Throws DbError; a failed backup leaves any earlier file
// at `target` as it was.
QStringList backup(DatabaseRoles &databases, const QString &target);

// Replaces the data of the live program database, and of a main database
// that is another file, with the backup at `source` and the main database's
// copy beside it: both or neither. Each offered file is read through a
// checked private copy and never written; every connection of this process
// is closed; the data now in use is kept beside each live file; the data is
// replaced once both databases are held for writing and no other desk has
// saved since the restore began. Throws DbError whose message says the data
// is not restored; the live databases are then as they were. The files kept,
// one for each database restored.
QStringList restore(DatabaseRoles &databases, const QString &source);

} // namespace database_backup
