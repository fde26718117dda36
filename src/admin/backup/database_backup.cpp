/*
 * Works out which files a backup consists of and writes them: the program database's copy first,
 * then a main database that is a different one, copied when it is SQLite and dumped by pg_dump
 * when it is on a server. That order ties the list from backupFiles to the index given to the
 * staging's writingPath, 0 for the program and 1 for the main database. Everything is written in
 * the staging folder under one stamp, and only the last step puts it in place.
 */
#include "admin/backup/database_backup.h"

#include "admin/backup/backup_failure.h"
#include "admin/backup/backup_staging.h"
#include "admin/backup/backup_stamp.h"
#include "admin/backup/disk_sync.h"
#include "admin/backup/live_snapshot.h"
#include "common/halt_point.h"
#include "data/data_folder.h"
#include "data/database.h"
#include "data/database_roles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace database_backup {

namespace {

// A server database dumped as the new file `path` by pg_dump, checked by
// pg_restore and flushed onto the disk. Throws DbError; a failure removes it.
void dump(const QString &location, const QString &path)
{
    QFile::remove(path);
    QProcess process;
    process.start(QStringLiteral("pg_dump"), {QStringLiteral("--format=custom"), QStringLiteral("--no-password"),
                                               QStringLiteral("--file"), path, QStringLiteral("--dbname"), location});
    // No time limit, as a large dump may take long; the wait also returns false when pg_dump could
    // not be started, which errorString then explains.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        QFile::remove(path);
        const QString said = QString::fromLocal8Bit(process.readAllStandardError());
        backupFailure(QStringLiteral("THE SERVER DATABASE COULD NOT BE BACKED UP"),
                      process.errorString() + QLatin1Char(' ') + said);
    }
    // Listing the archive's contents makes pg_restore open the dump without touching a database.
    QProcess check;
    check.start(QStringLiteral("pg_restore"), {QStringLiteral("--list"), path});
    if (!check.waitForFinished(-1) || check.exitCode() != 0) {
        QFile::remove(path);
        backupFailure(QStringLiteral("THE BACKUP OF THE SERVER DATABASE DOES NOT READ BACK WHOLE"),
                      QString::fromLocal8Bit(check.readAllStandardError()));
    }
    disk_sync::flushFile(path);
}

// The main database when it is another one than the program database.
Database *otherMain(DatabaseRoles &databases)
{
    Database &program = databases.program();
    Database &main = databases.main();
    // Compared by address: both roles may be served by the same Database object, and then there is
    // nothing more to back up.
    return &main == &program ? nullptr : &main;
}

} // namespace

QString programFileName()
{
    return QFileInfo(data_folder::programDatabase(QStringLiteral("."))).fileName();
}

QString besideBackup(const QString &mainLocation, const QString &target)
{
    const QDir folder = QFileInfo(target).absoluteDir();
    // The URL's path starts with a slash, which mid(1) drops: a path of /stock gives stock.dump.
    if (Database::isServerUrl(mainLocation))
        return folder.filePath(QUrl(mainLocation).path().mid(1) + QStringLiteral(".dump"));
    const QString name = QFileInfo(mainLocation).fileName();
    // A main database named as the program database's copy is kept apart from it.
    if (name == QFileInfo(target).fileName())
        return folder.filePath(QStringLiteral("MAIN-") + name);
    return folder.filePath(name);
}

QString backupFile(const QString &dataFolder, const QString &typed)
{
    const QString located = data_folder::locate(dataFolder, typed);
    if (located.isEmpty() || QFileInfo(located).isDir())
        return QDir(located).filePath(programFileName());
    return located;
}

QStringList backupFiles(DatabaseRoles &databases, const QString &target)
{
    Database &program = databases.program();
    // Checked before anything is written, so that a backup never takes a live database's own file
    // as its target; a main database on a server has no such file to compare.
    live_snapshot::refuseDatabaseInUse(target, program.location());
    QStringList files{target};
    if (const Database *main = otherMain(databases)) {
        files << besideBackup(main->location(), target);
        if (main->engine() == Engine::Sqlite)
            live_snapshot::refuseDatabaseInUse(files.last(), main->location());
    }
    return files;
}

QStringList backup(DatabaseRoles &databases, const Target &target)
{
    const QStringList files = backupFiles(databases, target.file);
    Database &program = databases.program();
    Database *main = otherMain(databases);
    BackupStaging staging(files, target.ownFolder ? nextMomentFolder : std::function<QString(const QString &)>());
    // A dump holds no number of ours: it stamps the backup by its content.
    qint32 stamp = backup_stamp::fresh();
    // The dump comes first because its content decides the stamp, which the program's copy must
    // then carry; with a SQLite main database the random stamp goes into both copies.
    if (main && main->engine() == Engine::Postgres) {
        dump(main->location(), staging.writingPath(1));
        stamp = backup_stamp::ofDump(staging.writingPath(1));
    }
    live_snapshot::writeChecked(program, staging.writingPath(0), stamp);
    halt_point::reached("backup wrote the program's copy");
    if (main && main->engine() == Engine::Sqlite)
        live_snapshot::writeChecked(*main, staging.writingPath(1), stamp);
    // An exception before this point destroys the staging, which removes what was not put in
    // place.
    staging.putInPlace();
    qCInfo(lcDb).noquote() << "backup written:" << staging.files().join(QStringLiteral(", "));
    // Asked of the staging, not taken from the list above, since the backup may have moved on to
    // another folder.
    return staging.files();
}

} // namespace database_backup
