/*
 * Puts file contents and names onto the disk with POSIX calls, turning a refused step into an
 * exception that carries the system's words. A whole file is first written and flushed under a
 * sibling part name, then renamed over the target, and the folder is flushed last. A throw before
 * the rename leaves the old target as it was.
 */
#include "admin/backup/disk_sync.h"

#include "admin/backup/backup_failure.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace disk_sync {

namespace {

[[noreturn]] void refused(const QString &path, const char *step, int error)
{
    backupFailure(QStringLiteral("THE FILE %1 COULD NOT BE WRITTEN").arg(path),
                  QStringLiteral("%1: %2").arg(QLatin1String(step), QString::fromLocal8Bit(std::strerror(error))));
}

// Opens `path` with `flags`, runs `work` on the descriptor and closes it; a
// step that fails is told with the system's words.
template <typename Work>
void onDescriptor(const QString &path, int flags, int mode, Work &&work)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, mode);
    if (fd < 0)
        refused(path, "open", errno);
    const int failed = work(fd);
    // The descriptor is closed even when the work failed; the work's error is then told first, as
    // the earlier one.
    const int closed = ::close(fd) == 0 ? 0 : errno;
    if (failed != 0)
        refused(path, "write", failed);
    if (closed != 0)
        refused(path, "close", closed);
}

} // namespace

QString partOf(const QString &path)
{
    return path + QStringLiteral(".part");
}

void writeWhole(const QString &path, const QByteArray &data)
{
    const QString part = partOf(path);
    onDescriptor(part, O_WRONLY | O_CREAT | O_TRUNC, 0600, [&data](int fd) {
        for (qsizetype written = 0; written < data.size();) {
            const ssize_t n = ::write(fd, data.constData() + written, size_t(data.size() - written));
            if (n < 0 && errno != EINTR)
                return errno;
            // A short or interrupted write advances only by what was taken: for 10 bytes, results
            // of 4, EINTR and 6 move the count to 4, 4 and 10.
            written += std::max<ssize_t>(n, 0);
        }
        return ::fdatasync(fd) == 0 ? 0 : errno;
    });
    rename(part, path);
}

void discardUnfinished(const QString &path)
{
    QFile::remove(partOf(path));
}

void flushFile(const QString &path)
{
    onDescriptor(path, O_RDONLY, 0, [](int fd) { return ::fdatasync(fd) == 0 ? 0 : errno; });
}

void flushFolder(const QString &folder)
{
    onDescriptor(folder, O_RDONLY | O_DIRECTORY, 0, [](int fd) { return ::fsync(fd) == 0 ? 0 : errno; });
}

void rename(const QString &from, const QString &to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        refused(to, "rename", errno);
    // The new name is already in place here, so a throw from this flush does not mean the rename
    // was undone.
    flushFolder(QFileInfo(to).absolutePath());
}

} // namespace disk_sync
