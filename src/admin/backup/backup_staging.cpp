#include "admin/backup/backup_staging.h"

#include "admin/backup/backup_failure.h"
#include "admin/backup/disk_sync.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

BackupStaging::BackupStaging(const QStringList &files)
    : m_files(files), m_folder(QFileInfo(files.first()).absolutePath())
{
    if (QFileInfo(m_folder).isDir())
        return;
    if (!QFileInfo(QFileInfo(m_folder).absolutePath()).isDir())
        backupFailure(QStringLiteral("THE FOLDER %1 DOES NOT EXIST").arg(m_folder), QString());
    m_newFolder = disk_sync::partOf(m_folder);
    if (!QDir().mkpath(m_newFolder))
        backupNotWritten(files.first(), QStringLiteral("the folder %1 cannot be made").arg(m_newFolder));
}

BackupStaging::~BackupStaging()
{
    if (m_placed)
        return;
    for (const QString &file : m_files)
        QFile::remove(writingPath(file));
    if (!m_newFolder.isEmpty())
        QDir().rmdir(m_newFolder);
}

QString BackupStaging::writingPath(const QString &file) const
{
    if (m_newFolder.isEmpty())
        return disk_sync::partOf(file);
    return QDir(m_newFolder).filePath(QFileInfo(file).fileName());
}

void BackupStaging::putInPlace()
{
    if (!m_newFolder.isEmpty()) {
        disk_sync::flushFolder(m_newFolder);
        disk_sync::rename(m_newFolder, m_folder);
    } else {
        for (auto file = m_files.crbegin(); file != m_files.crend(); ++file)
            disk_sync::rename(writingPath(*file), *file);
    }
    m_placed = true;
}
