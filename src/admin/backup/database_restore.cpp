// Restore: the program database, and a main database that is another file,
// take the data of a checked backup together, or neither does.
#include "admin/backup/database_backup.h"

#include "admin/backup/backup_failure.h"
#include "admin/backup/live_snapshot.h"
#include "admin/backup/restore_copy.h"
#include "data/data_folder.h"
#include "data/database.h"
#include "data/database_roles.h"
#include "data/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <vector>

namespace database_backup {

namespace {

const QString NotRestored = QStringLiteral(": THE DATA IS NOT RESTORED");
const QString TryLater = QStringLiteral(". TRY AGAIN WHEN THE OTHER DESKS HAVE STOPPED WORK.");

// A live database to restore and the checked copy of the data it takes.
struct Part
{
    QString live;
    QString role;
    std::unique_ptr<RestoreCopy> copy;
};

// A live database held for the restore: its connection, the data version it
// showed before its data was kept aside, and where that data is kept.
struct Held
{
    QString role;
    std::unique_ptr<Database> db;
    qint64 before = 0;
    QString kept;
};

Part partOf(const QString &live, const QString &role, const QString &offered)
{
    live_snapshot::refuseDatabaseInUse(offered, live);
    return {live, role, std::make_unique<RestoreCopy>(offered, live + QStringLiteral(".restoring"))};
}

// The live databases a backup at `source` restores, each with its checked
// copy: the program database, and a main database that is another file from
// its copy beside the backup, which must be there. A main database on a
// server is put back by its own dump.
std::vector<Part> partsOf(DatabaseRoles &databases, const QString &source)
{
    if (!QFileInfo(source).isFile())
        backupFailure(QStringLiteral("THERE IS NO BACKUP FILE AT %1").arg(source) + NotRestored, QString());
    std::vector<Part> parts;
    parts.push_back(partOf(data_folder::programDatabase(databases.dataFolder()), QStringLiteral("program"), source));
    Database &main = databases.main();
    if (&main == &databases.program() || main.engine() != Engine::Sqlite)
        return parts;
    const QString beside = QFileInfo(source).absoluteDir().filePath(QFileInfo(main.location()).fileName());
    if (!QFileInfo(beside).isFile() || live_snapshot::canonical(beside) == live_snapshot::canonical(source))
        backupFailure(
            QStringLiteral("THE COPY OF THE MAIN DATABASE, %1, IS NOT BESIDE THE BACKUP").arg(beside) + NotRestored,
            QString());
    parts.push_back(partOf(main.location(), QStringLiteral("main"), beside));
    return parts;
}

// Replaces every table's rows in `live` with those of the attached database
// `from`, in the transaction the caller holds.
void copyTables(Database &live, const QString &from)
{
    for (const schema::Table &table : schema::tables()) {
        QStringList columns;
        for (const schema::Column &column : table.columns)
            columns << schema::columnSql(column.name);
        const QString list = columns.join(QStringLiteral(", "));
        live.exec(QStringLiteral("DELETE FROM main.%1").arg(table.name));
        live.exec(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM %3.%1").arg(table.name, list, from));
    }
}

// Opens a live database, keeps its data aside and attaches the copy that replaces it.
Held hold(const Part &part)
{
    Held held;
    held.role = part.role;
    held.db = std::make_unique<Database>(part.live, part.role, Database::Opening::Existing);
    held.before = held.db->scalar(QStringLiteral("PRAGMA data_version")).toLongLong();
    held.kept = part.live + QStringLiteral(".replaced-")
                + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    live_snapshot::write(*held.db, held.kept);
    held.db->exec(QStringLiteral("ATTACH DATABASE ? AS restored"), {part.copy->path()});
    return held;
}

// Both databases held for writing, neither changed by another desk since its
// data was kept aside; then their data is replaced.
void replaceData(std::vector<Held> &held)
{
    for (Held &h : held) {
        try {
            h.db->beginWriting();
        } catch (const DbError &error) {
            backupFailure(QStringLiteral("ANOTHER DESK IS SAVING") + NotRestored + TryLater, error.detail());
        }
    }
    for (Held &h : held)
        if (h.db->scalar(QStringLiteral("PRAGMA data_version")).toLongLong() != h.before)
            backupFailure(QStringLiteral("ANOTHER DESK SAVED WHILE THE RESTORE WAS STARTING") + NotRestored + TryLater,
                          QStringLiteral("data version of the %1 database changed").arg(h.role));
    for (Held &h : held)
        copyTables(*h.db, QStringLiteral("restored"));
}

// A database whose restore was committed takes its kept data back, when the
// other could not be restored after all.
void putBack(Held &h)
{
    h.db->exec(QStringLiteral("DETACH DATABASE restored"));
    h.db->exec(QStringLiteral("ATTACH DATABASE ? AS restored"), {h.kept});
    Transaction tx(*h.db, Transaction::Mode::Writing);
    copyTables(*h.db, QStringLiteral("restored"));
    tx.commit();
}

// The commits, one database after the other; a later one that fails puts the
// earlier ones back, so that neither database is restored.
void commitAll(std::vector<Held> &held)
{
    for (size_t i = 0; i < held.size(); ++i) {
        try {
            held[i].db->commit();
        } catch (const DbError &error) {
            for (size_t done = 0; done < i; ++done) {
                try {
                    putBack(held[done]);
                } catch (const DbError &again) {
                    const QString restored = held[done].role.toUpper();
                    const QString message = QStringLiteral("THE %1 DATABASE IS RESTORED, THE %2 DATABASE IS NOT: PUT "
                                                           "THE %1 DATABASE BACK FROM %3")
                                                .arg(restored, held[i].role.toUpper(), held[done].kept);
                    held[done].kept.clear(); // the person needs it: it is not removed
                    backupFailure(message, error.detail() + QLatin1Char(' ') + again.detail());
                }
            }
            const QString role = held[i].role.toUpper();
            backupFailure(QStringLiteral("THE %1 DATABASE COULD NOT STORE THE RESTORED DATA").arg(role) + NotRestored,
                          error.detail());
        }
    }
}

// The held databases let go: what is left of a transaction rolled back, the
// copy detached (a failure to detach is logged, the connection closing
// anyway), and after a failed restore the kept data no longer needed removed.
void release(std::vector<Held> &held, bool restored)
{
    for (Held &h : held) {
        h.db->rollback();
        try {
            h.db->exec(QStringLiteral("DETACH DATABASE restored"));
        } catch (const DbError &error) {
            qCWarning(lcDb).noquote() << "the restored copy stays attached until the connection closes:"
                                      << error.detail();
        }
        if (!restored && !h.kept.isEmpty())
            QFile::remove(h.kept);
    }
}

} // namespace

QStringList restore(DatabaseRoles &databases, const QString &source)
{
    const std::vector<Part> parts = partsOf(databases, source);
    databases.closeAll();
    std::vector<Held> held;
    try {
        for (const Part &part : parts)
            held.push_back(hold(part));
        replaceData(held);
        commitAll(held);
    } catch (...) {
        release(held, false);
        throw;
    }
    release(held, true);
    QStringList kept;
    for (const Held &h : held) {
        qCInfo(lcDb).noquote() << "the" << h.role << "database was restored from a backup; the replaced data is kept in"
                               << h.kept;
        kept << h.kept;
    }
    return kept;
}

} // namespace database_backup
