#pragma once
#include <QString>
#include <QStringList>

class DatabaseRoles;

// Backup and restore of the program-folder database, and of the main
// database when that is another one.
namespace database_backup {

// The name a backup of the program-folder database takes inside a folder.
QString programFileName();

// Where a backup or restore path box points: a folder means the program
// database's file inside it; a relative path is taken inside the data folder.
QString backupFile(const QString &dataFolder, const QString &typed);

// Writes a consistent copy of the live program database to `target`, taken
// while other desks go on working: through a temporary file, checked for
// integrity, then put in place. A main database that is another file is
// copied beside it under its own name; one on a server is dumped beside it
// (pg_dump). The files written. Throws DbError; a failed backup leaves any
// earlier file at `target` as it was.
QStringList backup(DatabaseRoles &databases, const QString &target);

// Replaces the data of the live program database (and of a main database
// that is another file, when the backup's folder holds its copy) with the
// backup at `source`. The backup is checked first; every connection of this
// process is closed; the data now in use is kept beside the live file; the
// data is replaced in one transaction, refused while another desk writes.
// Throws DbError; a failure leaves the live database as it was. The files
// kept, one for each database restored.
QStringList restore(DatabaseRoles &databases, const QString &source);

} // namespace database_backup
