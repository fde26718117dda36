/*
 * Runs fdatasync on a worker thread started by the constructor; wait() turns its error number into
 * a thrown failure, and the destructor closes the descriptor.
 */
#include "admin/backup/background_flush.h"

#include "admin/backup/backup_failure.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

BackgroundFlush::BackgroundFlush(const QString &path) : m_path(path)
{
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0)
        backupNotWritten(path, QStringLiteral("opening: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    m_done = std::async(std::launch::async, [fd = m_fd] { return ::fdatasync(fd) == 0 ? 0 : errno; });
}

BackgroundFlush::~BackgroundFlush()
{
    // The worker still uses m_fd, so it must end before the close.
    if (m_done.valid())
        m_done.wait();
    ::close(m_fd);
}

void BackgroundFlush::wait()
{
    // get() empties the future, so a later call, or the destructor, finds nothing left to wait
    // for.
    const int error = m_done.valid() ? m_done.get() : 0;
    if (error != 0)
        backupNotWritten(m_path, QStringLiteral("flush: %1").arg(QString::fromLocal8Bit(std::strerror(error))));
}
