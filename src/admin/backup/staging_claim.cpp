#include "admin/backup/staging_claim.h"

#include "admin/backup/backup_failure.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void notClaimed(const QString &path, const char *step, int error)
{
    backupNotWritten(path, QStringLiteral("%1: %2").arg(QLatin1String(step), QString::fromLocal8Bit(std::strerror(error))));
}

// Whether the descriptor `descriptor` is the folder that `path` names now
// (and not one renamed or removed since it was opened).
bool stillNamed(int descriptor, const QByteArray &path)
{
    struct stat opened{}, named{};
    return ::fstat(descriptor, &opened) == 0 && ::stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev
           && opened.st_ino == named.st_ino;
}

} // namespace

std::unique_ptr<StagingClaim> StagingClaim::claim(const QString &path, Making making)
{
    const QByteArray name = QFile::encodeName(path);
    for (;;) {
        bool made = false;
        if (making == Making::Made) {
            made = ::mkdir(name.constData(), 0777) == 0;
            if (!made && errno != EEXIST)
                notClaimed(path, "mkdir", errno);
        }
        const int descriptor = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (descriptor < 0) {
            const int error = errno;
            if (error == ENOENT && making == Making::OnlyExisting)
                return nullptr;
            if (error == ENOENT)
                continue; // put in place by its backup meanwhile: the name is free again
            if (error == ENOTDIR && making == Making::Made && QFile::remove(path))
                continue; // a part file an unfinished backup left under this name
            notClaimed(path, "open", error);
        }
        if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            if (error == EWOULDBLOCK) {
                ::close(descriptor);
                return nullptr;
            }
            // A file system that keeps no such locks: the folder is taken as free.
            qCWarning(lcDb).noquote() << "the folder" << path << "cannot be locked:" << std::strerror(error);
        }
        if (!stillNamed(descriptor, name)) {
            ::close(descriptor); // renamed into place or removed by its backup before the lock was had
            continue;
        }
        return std::unique_ptr<StagingClaim>(new StagingClaim(descriptor, path, !made));
    }
}

StagingClaim::StagingClaim(int descriptor, const QString &path, bool leftByAnother)
    : m_descriptor(descriptor), m_path(path), m_leftByAnother(leftByAnother)
{
}

StagingClaim::~StagingClaim()
{
    ::close(m_descriptor);
}
