/*
 * Keeps a count of open connections for each database file in one table shared by the whole
 * process and guarded by a mutex. opened() and closed() must be called in pairs with the same
 * path, and isSqliteFile() relies on isOpen() before it reads anything.
 */
#include "data/open_database_files.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

namespace open_database_files {

namespace {

QMutex mutex;
QHash<QString, int> &openCounts()
{
    static QHash<QString, int> counts;
    return counts;
}

// One name for one file, whichever way it was written.
QString key(const QString &path)
{
    // The canonical path resolves symbolic links but is empty for a file that does not exist, so
    // the absolute path stands in then.
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// The database a path belongs to: itself, or the database of a journal file.
QString databaseOf(const QString &path)
{
    for (const QLatin1String suffix : {QLatin1String("-wal"), QLatin1String("-shm"), QLatin1String("-journal")})
        if (path.endsWith(suffix))
            return path.chopped(suffix.size());
    return path;
}

} // namespace

void opened(const QString &path)
{
    QMutexLocker lock(&mutex);
    ++openCounts()[key(path)];
}

void closed(const QString &path)
{
    QMutexLocker lock(&mutex);
    auto found = openCounts().find(key(path));
    // With two connections the first close leaves 1 and the entry stays; the second reaches 0 and
    // removes it.
    if (found != openCounts().end() && --found.value() <= 0)
        openCounts().erase(found);
}

bool isOpen(const QString &path)
{
    QMutexLocker lock(&mutex);
    const QString asGiven = key(path);
    // The journal ending is stripped both before and after links are resolved: "/d/a.db-wal" leads
    // to "/d/a.db" even if the journal is missing or a.db is a link.
    return openCounts().contains(asGiven) || openCounts().contains(key(databaseOf(path)))
           || openCounts().contains(databaseOf(asGiven));
}

bool isSqliteFile(const QString &path)
{
    // Must come before the QFile below, whose closing would drop SQLite's locks on an open
    // database.
    if (isOpen(path))
        return true;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(16) == QByteArrayView("SQLite format 3\0", 16);
}

} // namespace open_database_files
