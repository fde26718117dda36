/*
 * Backs up the program database, and the main database when it is a separate one, and restores
 * them from such files. A backup is written to a ".part" file, checked there and only then renamed
 * to its final name, so an unfinished one never stands under that name. SQLite data is copied with
 * VACUUM INTO and server data with pg_dump. A restore does not swap files: it checks the backups,
 * closes the open databases, then replaces the rows of each live file inside one transaction,
 * after a snapshot of the old data has been set aside.
 */
#include "admin/database_backup.h"

#include "data/data_folder.h"
#include "data/database.h"
#include "data/database_roles.h"
#include "data/log.h"
#include "data/open_database_files.h"
#include "data/schema.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlRecord>
#include <QUrl>
#include <filesystem>
#include <set>

namespace database_backup {

namespace {

[[noreturn]] void fail(const QString &message, const QString &detail)
{
    qCWarning(lcDb).noquote() << message << detail;
    throw DbError(message, detail);
}

QString canonical(const QString &path)
{
    // canonicalFilePath() is empty for a file that does not exist, which would make two different
    // missing files compare equal; the absolute path stands in for it.
    const QFileInfo info(path);
    return info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
}

void putInPlace(const QString &part, const QString &target)
{
    std::error_code error;
    // This rename replaces an existing target, which QFile::rename would refuse to do. The
    // error_code form reports failure without throwing, so the part file can be removed first.
    std::filesystem::rename(QFile::encodeName(part).toStdString(), QFile::encodeName(target).toStdString(), error);
    if (error) {
        QFile::remove(part);
        fail(QStringLiteral("THE BACKUP COULD NOT BE PUT IN PLACE AT %1").arg(target),
             QString::fromStdString(error.message()));
    }
}

qint64 schemaVersion(Database &db)
{
    if (!db.tableExists(QStringLiteral("SCHEMA_VERSION")))
        return 0;
    return db.scalar(QStringLiteral("SELECT VERSION_NO FROM SCHEMA_VERSION")).toLongLong();
}

// Opens a copy as a database of this program and checks it whole; its
// schema version.
qint64 checkCopy(const QString &path)
{
    Database copy(path, QStringLiteral("backup"), Database::Opening::Existing);
    // SQLite answers with the single word "ok" for a sound file and with a description of the
    // damage otherwise, which goes into the detail.
    const QString result = copy.scalar(QStringLiteral("PRAGMA integrity_check")).toString();
    if (result != QLatin1String("ok"))
        fail(QStringLiteral("THE BACKUP FILE %1 IS DAMAGED").arg(path), result);
    if (!copy.tableExists(QStringLiteral("RPTSS")))
        fail(QStringLiteral("THE FILE %1 IS NOT A BACKUP OF THIS PROGRAM").arg(path), QStringLiteral("no RPTSS"));
    return schemaVersion(copy);
}

void refuseDatabaseInUse(const QString &path, const QString &live)
{
    // The two tests cover different cases: a file this program has open, and the live file reached
    // by another spelling or a symbolic link.
    if (open_database_files::isOpen(path) || canonical(path) == canonical(live))
        fail(QStringLiteral("%1 IS A DATABASE IN USE: CHOOSE ANOTHER FILE").arg(path), QString());
}

// A consistent copy of a live SQLite database, checked, then put in place.
void snapshot(Database &live, const QString &target)
{
    refuseDatabaseInUse(target, live.location());
    if (!QFileInfo(QFileInfo(target).absolutePath()).isDir())
        fail(QStringLiteral("THE FOLDER %1 DOES NOT EXIST").arg(QFileInfo(target).absolutePath()), QString());
    const QString part = target + QStringLiteral(".part");
    // VACUUM INTO fails when its output file already exists with content, so a leftover part is
    // removed first.
    QFile::remove(part);
    try {
        live.exec(QStringLiteral("VACUUM INTO ?"), {part});
        checkCopy(part);
    } catch (const DbError &) {
        QFile::remove(part);
        throw;
    }
    putInPlace(part, target);
}

// A server database dumped into `target` by pg_dump, checked by pg_restore.
void dump(const QString &location, const QString &target)
{
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    QProcess process;
    // With --no-password pg_dump fails instead of waiting at a prompt that nobody could answer.
    process.start(QStringLiteral("pg_dump"), {QStringLiteral("--format=custom"), QStringLiteral("--no-password"),
                                               QStringLiteral("--file"), part, QStringLiteral("--dbname"), location});
    // The wait has no time limit, as a large dump may take long. It also returns false when
    // pg_dump could not be started, so that case is reported here too.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        QFile::remove(part);
        fail(QStringLiteral("THE SERVER DATABASE COULD NOT BE BACKED UP"),
             process.errorString() + QLatin1Char(' ') + QString::fromLocal8Bit(process.readAllStandardError()));
    }
    QProcess check;
    // With --list pg_restore reads the archive's table of contents and needs no server connection.
    check.start(QStringLiteral("pg_restore"), {QStringLiteral("--list"), part});
    if (!check.waitForFinished(-1) || check.exitCode() != 0) {
        QFile::remove(part);
        fail(QStringLiteral("THE BACKUP OF THE SERVER DATABASE DOES NOT READ BACK WHOLE"),
             QString::fromLocal8Bit(check.readAllStandardError()));
    }
    putInPlace(part, target);
}

// The main database when it is another one than the program database.
Database *otherMain(DatabaseRoles &databases, Database &program)
{
    Database &main = databases.main();
    // The roles are compared by address: when both are served by the same Database object there is
    // no second one to back up or restore.
    return &main == &program ? nullptr : &main;
}

QStringList columnsOf(Database &db, const QString &schemaName, const QString &table)
{
    QStringList names;
    for (const QSqlRecord &column : db.rows(QStringLiteral("PRAGMA %1.table_info(%2)").arg(schemaName, table)))
        names << column.value(QStringLiteral("name")).toString().toUpper();
    return names;
}

// Replaces every table's rows in `live` with the rows of the attached backup,
// in the transaction the caller holds.
void copyTables(Database &live)
{
    for (const schema::Table &table : schema::tables()) {
        const QStringList restoredColumns = columnsOf(live, QStringLiteral("restored"), table.name);
        if (restoredColumns.isEmpty())
            continue; // the backup has no such table: its rows stay
        QStringList columns;
        // Only columns known to both sides are copied. If the schema has A, B, C and an older
        // backup has A, B, the list is "A, B" and C takes its default in each row.
        for (const schema::Column &column : table.columns)
            if (restoredColumns.contains(column.name.toUpper()))
                columns << column.name;
        const QString list = columns.join(QStringLiteral(", "));
        live.exec(QStringLiteral("DELETE FROM main.%1").arg(table.name));
        // The columns are named on both sides, so a different column order in the backup does no
        // harm.
        live.exec(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM restored.%1").arg(table.name, list));
    }
}

// Restores one live file from a checked backup; the file kept.
QString restoreFile(const QString &livePath, const QString &role, const QString &source)
{
    Database live(livePath, role, Database::Opening::Existing);
    // An equal or older version is accepted: a backup at 5 is refused by a live file at 4, while
    // one at 3 goes on.
    if (checkCopy(source) > schemaVersion(live))
        fail(QStringLiteral("THE BACKUP %1 WAS MADE BY A NEWER VERSION OF THE PROGRAM").arg(source), QString());
    // SQLite changes this number on a connection when another connection commits. Taking it before
    // the snapshot means that a save made during or after the snapshot is noticed below.
    const qint64 before = live.scalar(QStringLiteral("PRAGMA data_version")).toLongLong();
    const QString kept =
        livePath + QStringLiteral(".replaced-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    snapshot(live, kept);
    // SQLite cannot attach or detach within a transaction, so this comes before beginWriting(),
    // and every DETACH comes after the commit or rollback.
    live.exec(QStringLiteral("ATTACH DATABASE ? AS restored"), {source});
    try {
        try {
            live.beginWriting();
        } catch (const DbError &error) {
            fail(QStringLiteral("ANOTHER DESK IS SAVING: THE DATA IS NOT RESTORED. TRY AGAIN WHEN THE OTHER DESKS "
                                "HAVE STOPPED WORK."),
                 error.detail());
        }
        // The write lock is now held, so no other desk can save after this test. A changed number
        // means the kept snapshot may lack a save that the restore would wipe out.
        if (live.scalar(QStringLiteral("PRAGMA data_version")).toLongLong() != before)
            fail(QStringLiteral("ANOTHER DESK SAVED WHILE THE RESTORE WAS STARTING: THE DATA IS NOT RESTORED. TRY "
                                "AGAIN WHEN THE OTHER DESKS HAVE STOPPED WORK."),
                 QStringLiteral("data version changed"));
        copyTables(live);
        live.commit();
    } catch (...) {
        // The failure may have come from beginWriting() itself, in which case there is nothing to
        // roll back.
        if (live.inTransaction())
            live.rollback();
        live.exec(QStringLiteral("DETACH DATABASE restored"));
        // The live rows are as they were, so the snapshot of them is not needed.
        QFile::remove(kept);
        throw;
    }
    live.exec(QStringLiteral("DETACH DATABASE restored"));
    qCInfo(lcDb).noquote() << "the" << role << "database was restored from a backup; the replaced data is kept in" << kept;
    return kept;
}

} // namespace

QString programFileName()
{
    // The folder passed in does not matter, as only the file name is taken from the result.
    return QFileInfo(data_folder::programDatabase(QStringLiteral("."))).fileName();
}

QString backupFile(const QString &dataFolder, const QString &typed)
{
    const QString located = data_folder::locate(dataFolder, typed);
    // A folder, or no location at all, gets the program database's own file name; anything else is
    // taken as the file to use.
    if (located.isEmpty() || QFileInfo(located).isDir())
        return QDir(located).filePath(programFileName());
    return located;
}

QStringList backup(DatabaseRoles &databases, const QString &target)
{
    Database &program = databases.program();
    Database *main = otherMain(databases, program);
    const QDir folder = QFileInfo(target).absoluteDir();
    QStringList written;
    snapshot(program, target);
    written << target;
    if (main) {
        QString beside;
        if (main->engine() == Engine::Postgres) {
            // The path of a server URL starts with a slash, which mid(1) drops: a path of "/books"
            // gives "books.dump" beside the target.
            beside = folder.filePath(QUrl(main->location()).path().mid(1) + QStringLiteral(".dump"));
            dump(main->location(), beside);
        } else {
            // The copy keeps the live file's name, and restore() looks for it under that name in
            // the backup's folder.
            beside = folder.filePath(QFileInfo(main->location()).fileName());
            snapshot(*main, beside);
        }
        written << beside;
    }
    qCInfo(lcDb).noquote() << "backup written:" << written.join(QStringLiteral(", "));
    return written;
}

QStringList restore(DatabaseRoles &databases, const QString &source)
{
    if (!QFileInfo(source).isFile())
        fail(QStringLiteral("THERE IS NO BACKUP FILE AT %1").arg(source), QString());
    const QString programPath = data_folder::programDatabase(databases.dataFolder());
    refuseDatabaseInUse(source, programPath);
    checkCopy(source);
    // A main database that is another file comes back from its copy beside the backup.
    QString mainPath;
    // These paths are kept as strings because the Database references in the block below must not
    // be used after closeAll().
    QString mainSource;
    {
        Database &program = databases.program();
        Database *main = otherMain(databases, program);
        // A server database is not restored here, and a SQLite main database with no copy beside
        // the backup is left as it is.
        if (main && main->engine() == Engine::Sqlite) {
            const QString beside = QFileInfo(source).absoluteDir().filePath(QFileInfo(main->location()).fileName());
            // A file found under the main database's name may be the chosen backup itself; that
            // one holds the program's data and must not be loaded into main.
            if (QFileInfo(beside).isFile() && canonical(beside) != canonical(source)) {
                mainPath = main->location();
                mainSource = beside;
                refuseDatabaseInUse(mainSource, mainPath);
                // Both sources are checked before anything is closed or changed, so a damaged main
                // copy stops the restore while the program database is still untouched.
                checkCopy(mainSource);
            }
        }
    }
    // restoreFile() opens each live file on a connection of its own, so the program's own
    // connections are closed first.
    databases.closeAll();
    QStringList kept;
    kept << restoreFile(programPath, QStringLiteral("program"), source);
    if (!mainPath.isEmpty())
        kept << restoreFile(mainPath, QStringLiteral("main"), mainSource);
    return kept;
}

} // namespace database_backup
