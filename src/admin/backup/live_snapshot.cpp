#include "admin/backup/live_snapshot.h"

#include "admin/backup/background_flush.h"
#include "admin/backup/backup_failure.h"
#include "admin/backup/page_copy.h"
#include "data/database.h"
#include "data/open_database_files.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>

namespace live_snapshot {

namespace {

// Opens a written copy as a database of this program and checks its pages
// whole. The copy is the live database's pages as they stood, so the quick
// check suffices here; the full check, indexes against their tables, is made
// before a backup is restored.
void checkWritten(const QString &path)
{
    Database copy(path, QStringLiteral("backup"), Database::Opening::Existing);
    const QString result = copy.scalar(QStringLiteral("PRAGMA quick_check")).toString();
    if (result != QLatin1String("ok"))
        backupFailure(QStringLiteral("THE BACKUP FILE %1 IS DAMAGED").arg(path), result);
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

void putInPlace(const QString &part, const QString &target)
{
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(part).toStdString(), QFile::encodeName(target).toStdString(), error);
    if (error) {
        QFile::remove(part);
        backupFailure(QStringLiteral("THE BACKUP COULD NOT BE PUT IN PLACE AT %1").arg(target),
                      QString::fromStdString(error.message()));
    }
}

void write(Database &live, const QString &target)
{
    refuseDatabaseInUse(target, live.location());
    if (!QFileInfo(QFileInfo(target).absolutePath()).isDir())
        backupFailure(QStringLiteral("THE FOLDER %1 DOES NOT EXIST").arg(QFileInfo(target).absolutePath()),
                      QString());
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    try {
        page_copy::copy(live.location(), part);
        // The copy is checked while the system writes it onto the disk.
        BackgroundFlush flush(part);
        checkWritten(part);
        flush.wait();
    } catch (const DbError &) {
        QFile::remove(part);
        throw;
    }
    putInPlace(part, target);
}

} // namespace live_snapshot
