/*
 * Makes a private copy of an offered backup, proves it usable and hands it on to be read or
 * renamed into place. The constructor does the whole job in order: clear leftovers, copy the
 * files, check and upgrade the copy, flush it to disk. An object therefore exists only once its
 * copy has passed the checks. From then on m_kept decides the copy's fate: while it is false, the
 * destructor deletes the files.
 */
#include "admin/backup/restore_copy.h"

#include "admin/backup/backup_failure.h"
#include "admin/backup/backup_stamp.h"
#include "admin/backup/disk_sync.h"
#include "data/database.h"
#include "data/schema.h"

#include <QFile>
#include <QSqlRecord>
#include <memory>

namespace {

const QString NotRestored = QStringLiteral(": THE DATA IS NOT RESTORED");
// The empty suffix stands for the database file itself, so one loop handles "x" and "x-wal" alike.
const QStringList Companions{QString(), QStringLiteral("-wal")};

[[noreturn]] void fail(const QString &message, const QString &detail)
{
    backupFailure(message + NotRestored, detail);
}

QStringList columnsOf(Database &db, const QString &table)
{
    QStringList names;
    for (const QSqlRecord &column : db.rows(QStringLiteral("PRAGMA table_info(%1)").arg(table)))
        names << column.value(QStringLiteral("name")).toString().toUpper();
    return names;
}

} // namespace

RestoreCopy::RestoreCopy(const QString &offered, const QString &copyPath) : m_offered(offered), m_path(copyPath)
{
    // QFile::copy refuses to overwrite, so a leftover copy has to go first.
    discard(m_path);
    for (const QString &companion : Companions) {
        // Only the log may be absent; a missing database file goes on to the copy below and fails
        // there with a message.
        if (!companion.isEmpty() && !QFile::exists(offered + companion))
            continue;
        QFile source(offered + companion);
        if (!source.copy(m_path + companion)) {
            discard(m_path);
            fail(QStringLiteral("THE FILE %1 CANNOT BE READ").arg(offered), source.errorString());
        }
        // QFile::copy carries the permissions over, and a read-only backup would give a copy that
        // the schema upgrade in check() cannot write.
        QFile::setPermissions(m_path + companion, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    try {
        check();
        disk_sync::flushFile(m_path);
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the copy is removed here.
        discard(m_path);
        throw;
    }
}

RestoreCopy::~RestoreCopy()
{
    if (!m_kept)
        discard(m_path);
}

void RestoreCopy::putAt(const QString &live)
{
    disk_sync::rename(m_path, live);
    // Once m_kept is set the destructor discards nothing, so a shared-memory file under the old
    // name is removed here. If the rename throws, m_kept stays false and the copy is still
    // deleted.
    QFile::remove(m_path + QStringLiteral("-shm"));
    m_kept = true;
}

void RestoreCopy::discard(const QString &copyPath)
{
    for (const QString &companion : Companions + QStringList{QStringLiteral("-shm")})
        QFile::remove(copyPath + companion);
}

void RestoreCopy::check()
{
    const QString notOurs = QStringLiteral("THE FILE %1 IS NOT A BACKUP OF THIS PROGRAM").arg(m_offered);
    std::unique_ptr<Database> copy;
    try {
        copy = std::make_unique<Database>(m_path, QStringLiteral("backup"), Database::Opening::Existing);
    } catch (const DbError &error) {
        fail(notOurs, error.detail());
    }
    // A database of this program carries its number and the version it was made to.
    const qint64 application = copy->scalar(QStringLiteral("PRAGMA application_id")).toLongLong();
    if (application != Database::ApplicationId || !copy->tableExists(QStringLiteral("SCHEMA_VERSION")))
        fail(notOurs, QStringLiteral("application id %1, no version recorded").arg(application));
    // Read before schema::create changes the copy, so that it is the stamp of the file as offered.
    m_stamp = qint32(copy->scalar(backup_stamp::readingSql()).toLongLong());
    const QString whole = copy->scalar(QStringLiteral("PRAGMA integrity_check")).toString();
    if (whole != QLatin1String("ok"))
        fail(QStringLiteral("THE BACKUP FILE %1 IS DAMAGED").arg(m_offered), whole);
    try {
        schema::create(*copy); // an older version is brought up to date, a newer one refused
    } catch (const DbError &error) {
        fail(QStringLiteral("THE BACKUP %1 CANNOT BE READ BY THIS VERSION OF THE PROGRAM").arg(m_offered),
             error.detail());
    }
    for (const schema::Table &table : schema::tables()) {
        if (!copy->tableExists(table.name))
            fail(QStringLiteral("THE BACKUP %1 LACKS THE TABLE %2").arg(m_offered, table.name), QString());
        // Both sides are compared in upper case, because SQLite column names ignore case.
        const QStringList present = columnsOf(*copy, table.name);
        for (const schema::Column &column : table.columns)
            if (!present.contains(column.name.toUpper()))
                fail(QStringLiteral("THE BACKUP %1 LACKS THE COLUMN %2 OF THE TABLE %3")
                         .arg(m_offered, column.name, table.name),
                     QString());
    }
    const qint64 settingsRows = copy->scalar(QStringLiteral("SELECT COUNT(*) FROM RPTSS")).toLongLong();
    if (settingsRows != 1)
        fail(QStringLiteral("THE BACKUP %1 DOES NOT HOLD ONE SETTINGS ROW").arg(m_offered),
             QStringLiteral("%1 settings rows").arg(settingsRows));
    m_mainLocation = copy->scalar(QStringLiteral("SELECT D_DATA_FL FROM RPTSS")).toString();
}
