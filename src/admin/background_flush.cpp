/*
 * Flushes a file's data to the disk on a second thread: the constructor opens the file and starts
 * fdatasync, wait() collects the error number and reports it, and the destructor lets the flush
 * end before closing the descriptor.
 */
#include "admin/background_flush.h"

#include "admin/backup_failure.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString failure(const QString &path)
{
    return QStringLiteral("THE BACKUP COULD NOT BE WRITTEN TO %1").arg(path);
}

} // namespace

BackgroundFlush::BackgroundFlush(const QString &path) : m_path(path)
{
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0)
        backupFailure(failure(path), QString::fromLocal8Bit(std::strerror(errno)));
    // errno is kept per thread, so the worker must hand its value back as the result.
    m_done = std::async(std::launch::async, [fd = m_fd] { return ::fdatasync(fd) == 0 ? 0 : errno; });
}

BackgroundFlush::~BackgroundFlush()
{
    if (m_done.valid())
        m_done.wait();
    ::close(m_fd);
}

void BackgroundFlush::wait()
{
    const int error = m_done.valid() ? m_done.get() : 0;
    if (error != 0)
        backupFailure(failure(m_path), QStringLiteral("flush: %1").arg(QString::fromLocal8Bit(std::strerror(error))));
}
