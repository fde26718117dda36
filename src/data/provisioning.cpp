/*
 * Builds a database under a temporary name, fills it and renames it, so that the final path never
 * holds a half-made one. createProgramDatabase checks the folder and the main location, lets
 * prepare make the tables and starting rows, then adds the users and the bill password in one
 * transaction. Any failure on the way removes the temporary file and its companions before the
 * error goes on.
 */
#include "data/provisioning.h"

#include "common/halt_point.h"
#include "common/password_hash.h"
#include "data/database.h"
#include "data/default_rows.h"
#include "data/open_failure.h"
#include "data/schema.h"
#include "data/users.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace provisioning {

static void removeWithCompanions(const QString &path)
{
    // SQLite keeps its log, shared memory and journal in files named after the database. A missing
    // one only makes remove return false, which is ignored.
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

void prepare(Database &db, const QString &mainLocation)
{
    // The callback runs inside the transaction of schema::create, so the starting rows and the
    // recorded version are committed together.
    schema::create(db, [&](Database &fresh) { default_rows::insert(fresh, mainLocation); });
}

void checkFolderWritable(const QString &path)
{
    const QFileInfo target(path);
    if (!QDir().mkpath(target.absolutePath()))
        throw open_failure::error(open_failure::unwritable(path), QStringLiteral("program"), path,
                                  QStringLiteral("the data folder cannot be made"));
    if (!QFileInfo(target.absolutePath()).isWritable())
        throw open_failure::error(open_failure::Kind::NotWritable, QStringLiteral("program"), path,
                                  QStringLiteral("the data folder cannot be written"));
}

void createProgramDatabase(const QString &path, const QString &adminPassword, const QString &superPassword,
                           const QString &mainLocation, const QString &billPassword)
{
    checkFolderWritable(path);
    const QFileInfo target(path);
    // Without a location the bare file name is kept, not its folder: /data/lab.db gives lab.db.
    const QString main = mainLocation.trimmed().isEmpty() ? target.fileName() : mainLocation.trimmed();
    if (Database::isServerUrl(main) && open_failure::shownLocation(main) != main)
        throw open_failure::error(open_failure::Kind::PasswordInAddress, QStringLiteral("main"), main,
                                  QStringLiteral("password in address"));
    const QString building = path + QStringLiteral(".new");
    removeWithCompanions(building);
    try {
        Database db(building, QStringLiteral("provisioning"), true);
        prepare(db, main);
        Transaction tx(db);
        users::create(db, QString::fromLatin1(FirstAdministrator), adminPassword, QStringLiteral("SADM"));
        users::create(db, QString::fromLatin1(FirstSuperUser), superPassword, QStringLiteral("SUADM"));
        if (!billPassword.isEmpty()) {
            const QString hashed = password_hash::hash(billPassword);
            if (hashed.isEmpty())
                throw DbError(QStringLiteral("The bill-number password cannot be stored."), QStringLiteral("hashing failed"));
            db.exec(QStringLiteral("UPDATE RPT SET DPASS = ?"), {hashed});
        }
        tx.commit();
        // The rename below moves one file alone, so the committed pages must first leave the
        // write-ahead log.
        db.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    } catch (const DbError &failure) {
        // A full disk is told of the program database, not of the file made beside it.
        const bool full = open_failure::diskFull(path);
        // The disk is asked about before this removal, which gives space back and could hide that
        // it was full.
        removeWithCompanions(building);
        if (full)
            throw open_failure::error(open_failure::Kind::DiskFull, QStringLiteral("program"), path, failure.detail());
        throw;
    } catch (...) {
        removeWithCompanions(building);
        throw;
    }
    halt_point::reached("program database made beside its place");
    // QFile::rename does not overwrite: a database already at `path` stays as it is and the call
    // fails.
    if (!QFile::rename(building, path)) {
        removeWithCompanions(building);
        throw DbError(QStringLiteral("The database %1 cannot be put in place.").arg(path), QStringLiteral("rename failed"));
    }
}

} // namespace provisioning
