#include "admin/backup/database_backup.h"

#include "admin/backup/backup_failure.h"
#include "admin/backup/live_snapshot.h"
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

// A server database dumped into `target` by pg_dump, checked by pg_restore.
void dump(const QString &location, const QString &target)
{
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    QProcess process;
    process.start(QStringLiteral("pg_dump"), {QStringLiteral("--format=custom"), QStringLiteral("--no-password"),
                                               QStringLiteral("--file"), part, QStringLiteral("--dbname"), location});
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        QFile::remove(part);
        const QString said = QString::fromLocal8Bit(process.readAllStandardError());
        backupFailure(QStringLiteral("THE SERVER DATABASE COULD NOT BE BACKED UP"),
                      process.errorString() + QLatin1Char(' ') + said);
    }
    QProcess check;
    check.start(QStringLiteral("pg_restore"), {QStringLiteral("--list"), part});
    if (!check.waitForFinished(-1) || check.exitCode() != 0) {
        QFile::remove(part);
        backupFailure(QStringLiteral("THE BACKUP OF THE SERVER DATABASE DOES NOT READ BACK WHOLE"),
                      QString::fromLocal8Bit(check.readAllStandardError()));
    }
    live_snapshot::putInPlace(part, target);
}

// The main database when it is another one than the program database.
Database *otherMain(DatabaseRoles &databases)
{
    Database &program = databases.program();
    Database &main = databases.main();
    return &main == &program ? nullptr : &main;
}

QString besideBackup(const Database &main, const QString &target)
{
    const QDir folder = QFileInfo(target).absoluteDir();
    if (main.engine() == Engine::Postgres)
        return folder.filePath(QUrl(main.location()).path().mid(1) + QStringLiteral(".dump"));
    return folder.filePath(QFileInfo(main.location()).fileName());
}

// The target's folder, made when only it is missing; whether it was made.
bool makeFolderOf(const QString &target)
{
    const QFileInfo folder(QFileInfo(target).absolutePath());
    if (folder.isDir() || !QFileInfo(folder.absolutePath()).isDir())
        return false;
    return QDir().mkdir(folder.absoluteFilePath());
}

} // namespace

QString programFileName()
{
    return QFileInfo(data_folder::programDatabase(QStringLiteral("."))).fileName();
}

QString backupFile(const QString &dataFolder, const QString &typed)
{
    const QString located = data_folder::locate(dataFolder, typed);
    if (located.isEmpty() || QFileInfo(located).isDir())
        return QDir(located).filePath(programFileName());
    return located;
}

QString backupTarget(const QString &dataFolder, const QString &typed, const QDateTime &moment)
{
    const QString located = data_folder::locate(dataFolder, typed);
    if (!located.isEmpty() && !QFileInfo(located).isDir())
        return located;
    const QString named = QFileInfo(programFileName()).completeBaseName() + QLatin1Char('-')
                          + moment.toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    return QDir(QDir(located).filePath(named)).filePath(programFileName());
}

bool inFolder(const QString &path, const QString &folder)
{
    const QString inside = live_snapshot::canonical(path);
    const QString outer = live_snapshot::canonical(folder);
    return inside == outer || inside.startsWith(outer + QLatin1Char('/'));
}

QStringList backupFiles(DatabaseRoles &databases, const QString &target)
{
    Database &program = databases.program();
    live_snapshot::refuseDatabaseInUse(target, program.location());
    QStringList files{target};
    if (const Database *main = otherMain(databases)) {
        files << besideBackup(*main, target);
        if (main->engine() == Engine::Sqlite)
            live_snapshot::refuseDatabaseInUse(files.last(), main->location());
    }
    return files;
}

QStringList backup(DatabaseRoles &databases, const QString &target)
{
    Database &program = databases.program();
    Database *main = otherMain(databases);
    const bool madeFolder = makeFolderOf(target);
    QStringList written;
    try {
        live_snapshot::write(program, target);
        written << target;
        if (main) {
            const QString beside = besideBackup(*main, target);
            if (main->engine() == Engine::Postgres)
                dump(main->location(), beside);
            else
                live_snapshot::write(*main, beside);
            written << beside;
        }
    } catch (const DbError &) {
        if (madeFolder) {
            for (const QString &file : written)
                QFile::remove(file);
            QDir().rmdir(QFileInfo(target).absolutePath());
        }
        throw;
    }
    qCInfo(lcDb).noquote() << "backup written:" << written.join(QStringLiteral(", "));
    return written;
}

} // namespace database_backup
