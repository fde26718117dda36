#include "admin/backup/live_snapshot.h"

#include "admin/backup/background_flush.h"
#include "admin/backup/backup_failure.h"
#include "admin/backup/disk_sync.h"
#include "admin/backup/page_copy.h"
#include "data/database.h"
#include "data/open_database_files.h"

#include <QFile>
#include <QFileInfo>

namespace live_snapshot {

namespace {

// Opens a written copy as a database of this program. Its pages were checked
// whole as they were copied (page_copy); the full check, indexes against
// their tables, is made before a backup is restored.
void checkWritten(const QString &path)
{
    Database copy(path, QStringLiteral("backup"), Database::Opening::Existing);
    if (!copy.tableExists(QStringLiteral("RPTSS")))
        backupFailure(QStringLiteral("THE FILE %1 IS NOT A BACKUP OF THIS PROGRAM").arg(path),
                      QStringLiteral("no RPTSS"));
}

} // namespace

QString canonical(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
}

void refuseDatabaseInUse(const QString &path, const QString &live)
{
    if (open_database_files::isOpen(path) || canonical(path) == canonical(live))
        backupFailure(QStringLiteral("%1 IS A DATABASE IN USE: CHOOSE ANOTHER FILE").arg(path), QString());
}

void writeChecked(Database &live, const QString &path, qint32 stamp)
{
    refuseDatabaseInUse(path, live.location());
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        backupFailure(QStringLiteral("THE FOLDER %1 DOES NOT EXIST").arg(QFileInfo(path).absolutePath()), QString());
    QFile::remove(path);
    try {
        page_copy::copy(live.location(), path, stamp);
        // The copy is opened while the system writes it onto the disk.
        BackgroundFlush flush(path);
        checkWritten(path);
        flush.wait();
    } catch (const DbError &) {
        QFile::remove(path);
        throw;
    }
}

void write(Database &live, const QString &target)
{
    refuseDatabaseInUse(target, live.location());
    const QString part = disk_sync::partOf(target);
    writeChecked(live, part, 0);
    try {
        disk_sync::rename(part, target);
    } catch (const DbError &) {
        QFile::remove(part);
        throw;
    }
}

} // namespace live_snapshot
