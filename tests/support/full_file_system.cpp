/*
 * Mounts a tmpfs of a chosen size on a temporary folder and unmounts it in the destructor. fill()
 * writes a filler file until no block fits, then cuts it back to leave the room asked for;
 * makeRoom() deletes that file. Look at failure() before calling fill(), which without the mount
 * would fill the file system holding the temporary folder.
 */
#include "support/full_file_system.h"

#include <QFile>
#include <QProcess>
#include <QStorageInfo>
#include <algorithm>
#include <unistd.h>

namespace {

// Runs a command; its error output when it failed.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return QStringLiteral("%1 did not end: %2").arg(program, process.errorString());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("%1 failed: %2").arg(program, QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
    return {};
}

} // namespace

FullFileSystem::FullFileSystem(qint64 bytes)
{
    if (geteuid() != 0) {
        m_failure = QStringLiteral("mounting a small file system needs root's rights");
        return;
    }
    m_failure = run(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                              QStringLiteral("size=%1").arg(bytes), QStringLiteral("tmpfs"), path()});
    m_mounted = m_failure.isEmpty();
}

FullFileSystem::~FullFileSystem()
{
    // Runs before m_mountPoint is destroyed, which removes the folder; a folder still mounted on
    // cannot be removed.
    if (m_mounted)
        run(QStringLiteral("umount"), {path()});
}

QString FullFileSystem::fillerPath() const
{
    return path() + QStringLiteral("/filler");
}

bool FullFileSystem::fill(qint64 left)
{
    QFile filler(fillerPath());
    // Unbuffered, so that a full file system shows in the write itself and not at a later flush.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, '\0');
    while (filler.write(block) == block.size()) {
    }
    // With 100 blocks written and `left` at 10000, the file shrinks from 409600 to 399600 bytes.
    if (!filler.resize(std::max<qint64>(0, filler.size() - left)))
        return false;
    filler.close();
    return QStorageInfo(path()).bytesAvailable() <= left;
}

void FullFileSystem::makeRoom()
{
    QFile::remove(fillerPath());
}
