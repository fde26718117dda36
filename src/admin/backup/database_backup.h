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

// The file beside a backup at `target` that holds the main database at
// `mainLocation`: a file's copy under its own name (MAIN- before it when
// that is the backup's own name), a server database's dump under its
// database name and ".dump".
QString besideBackup(const QString &mainLocation, const QString &target);

// Where a restore path box points: a folder means the program database's file
// inside it; a relative path is taken inside the data folder.
QString backupFile(const QString &dataFolder, const QString &typed);

// The folder a backup taken at `moment` is written into
// (LABSTOR-2024-03-05-101530); a further backup of the same second takes the
// number `number` (LABSTOR-2024-03-05-101530-2).
QString momentFolderName(const QDateTime &moment, int number = 1);

// The folder a backup into a folder of its own named after its moment takes
// when another backup has taken `folder`: the next number of that moment.
QString nextMomentFolder(const QString &folder);

// Where a backup goes.
struct Target
{
    QString file;           // the program database's copy
    bool ownFolder = false; // in a new folder named after its moment, numbered on when another backup has its name
};

// Where a backup goes: into a folder the path box names, a new folder named
// after the moment of the backup (LABSTOR-2024-03-05-101530), the first name
// of that second no backup has taken, that holds the program database's file;
// a path that is no folder names the file itself. A relative path is taken
// inside the data folder.
Target backupTarget(const QString &dataFolder, const QString &typed, const QDateTime &moment);

// Whether `path` is the folder `folder` or lies in it.
bool inFolder(const QString &path, const QString &folder);

// Where backups are proposed to go: the saved backup location, unless it is
// none or lies in the data folder, where one disk failure would take the
// backups with the data; else the user's documents folder.
QString proposedLocation(const QString &dataFolder, const QString &saved);

// The backup a restore is proposed from the location `location`: in a folder,
// the program database's file of the newest backup named after its moment
// there, else the program database's file in the folder itself; a location
// that names a file, that file.
QString newestBackup(const QString &dataFolder, const QString &location);

// The files a backup at `target` writes: the program database's there, and
// beside it a main database that is another one (besideBackup). Throws
// DbError when one of them is a database in use.
QStringList backupFiles(DatabaseRoles &databases, const QString &target);

// Writes a consistent copy of the live program database to `target`, taken
// while other desks go on working, and beside it a copy of a main database
// that is another file or a dump of one on a server (pg_dump); every file
// checked, and all carrying one stamp. The whole backup is written and on
// the disk before it replaces anything (backup_staging.h), and an earlier
// one stays whole until it is; a folder of its own that another backup took
// first gives way to the next number of its moment. The files written.
// Throws DbError; a failed backup leaves any earlier one as it was.
QStringList backup(DatabaseRoles &databases, const Target &target);

// What a restore did.
struct Restored
{
    QStringList kept;       // where the data it replaced is kept, one file for each database restored
    QString serverDatabase; // a main database on a server, which the restore leaves to the person
    QString serverDump;     // its dump beside the backup, to restore with pg_restore
};

// Replaces the data of the live program database, and of the main database
// the backup's own settings name when that is another file, with the backup
// at `source` and the copy beside it (besideBackup): both or neither. The
// main database is restored where those settings will find it, a file
// put in place when none is there; a backup whose copy is missing, or whose
// two copies carry different stamps, is refused by name. Each offered file
// is read through a checked private copy and never written; every
// connection of this process is closed; the data now in use is kept beside
// each live file; the data is replaced once both databases are held for
// writing and no other desk has saved since the restore began, after a
// journal in the data folder records it (restore_recovery.h finishes or
// undoes a restore cut short). Throws DbError whose message says the data is
// not restored; the live databases are then as they were.
Restored restore(DatabaseRoles &databases, const QString &source);

} // namespace database_backup
