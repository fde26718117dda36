#include "admin/backup/backup_staging.h"

#include "admin/backup/backup_failure.h"
#include "admin/backup/disk_sync.h"
#include "admin/backup/staging_claim.h"
#include "common/halt_point.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The note in a backup's own folder that its files are whole, one name a line.
const QString WholeNote = QStringLiteral("backup-is-whole");
// What an earlier file is called while it is kept in the folder of the backup replacing it.
const QString EarlierSuffix = QStringLiteral(".earlier");

QString inFolder(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name);
}

[[noreturn]] void anotherBackupWrites(const QString &folder)
{
    backupFailure(QStringLiteral("ANOTHER BACKUP IS BEING WRITTEN INTO THE FOLDER %1: WAIT UNTIL IT HAS FINISHED, THEN "
                                 "TRY AGAIN")
                      .arg(folder),
                  QString());
}

// The names the note in `staging` lists; none when there is no note. A name
// that is not a plain file name is no name of ours.
QStringList noted(const QString &staging)
{
    QFile note(inFolder(staging, WholeNote));
    if (!note.open(QIODevice::ReadOnly))
        return {};
    QStringList names;
    for (const QString &name : QString::fromUtf8(note.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!name.contains(QLatin1Char('/')) && name != QLatin1String("..") && name != QLatin1String("."))
            names << name;
    return names;
}

// Removes what a backup left in its own folder `staging` under `names`: its
// files with the journals SQLite keeps beside them, the earlier files, and
// the note.
void clearAway(const QString &staging, const QStringList &names)
{
    for (const QString &name : names)
        for (const QString &suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"),
                                      QStringLiteral("-shm"), EarlierSuffix})
            QFile::remove(inFolder(staging, name + suffix));
    QFile::remove(inFolder(staging, WholeNote));
    disk_sync::discardUnfinished(inFolder(staging, WholeNote));
}

// Settles what a backup cut short left in its own folder `staging` inside
// `folder`: when its note says its files were whole, each one not yet in
// place is put there (the program's copy, named first, last); then what it
// left, and what `names` name, is taken away.
void settle(const QString &staging, const QString &folder, const QStringList &names)
{
    const QStringList whole = noted(staging);
    for (auto name = whole.crbegin(); name != whole.crend(); ++name)
        if (QFileInfo::exists(inFolder(staging, *name)))
            disk_sync::rename(inFolder(staging, *name), inFolder(folder, *name));
    if (!whole.isEmpty())
        qCInfo(lcDb).noquote() << "a backup cut short in" << folder << "is finished:" << whole.join(QStringLiteral(", "));
    clearAway(staging, whole + names);
}

} // namespace

BackupStaging::BackupStaging(const QStringList &files, const std::function<QString(const QString &folder)> &nextFolder)
    : m_folder(QFileInfo(files.first()).absolutePath()), m_nextFolder(nextFolder)
{
    for (const QString &file : files)
        m_names << QFileInfo(file).fileName();
    if (QFileInfo(m_folder).isDir() && !m_nextFolder)
        claimInFolder();
    else
        claimNewFolder();
}

// A new folder: written in beside it, under its name with ".part".
void BackupStaging::claimNewFolder()
{
    m_newFolder = true;
    for (;;) {
        while (m_nextFolder && QFileInfo::exists(m_folder))
            m_folder = m_nextFolder(m_folder);
        if (!QFileInfo(QFileInfo(m_folder).absolutePath()).isDir())
            backupFailure(QStringLiteral("THE FOLDER %1 DOES NOT EXIST").arg(m_folder), QString());
        m_claim = StagingClaim::claim(disk_sync::partOf(m_folder));
        if (m_claim)
            break;
        if (!m_nextFolder)
            anotherBackupWrites(m_folder);
        m_folder = m_nextFolder(m_folder);
    }
    if (m_claim->leftByAnother())
        clearAway(m_claim->path(), m_names);
}

// A folder that is there: written in inside it, first finishing what a backup
// cut short there left.
void BackupStaging::claimInFolder()
{
    m_claim = StagingClaim::claim(disk_sync::partOf(inFolder(m_folder, m_names.first())));
    if (!m_claim)
        anotherBackupWrites(m_folder);
    if (m_claim->leftByAnother())
        settle(m_claim->path(), m_folder, m_names);
}

BackupStaging::~BackupStaging()
{
    if (m_placed)
        return;
    const QString staging = m_claim->path();
    // Files that are whole are left for the next backup or restore here to put in place.
    if (!noted(staging).isEmpty())
        return;
    clearAway(staging, m_names);
    QDir().rmdir(staging);
}

QStringList BackupStaging::files() const
{
    QStringList files;
    for (const QString &name : m_names)
        files << inFolder(m_folder, name);
    return files;
}

QString BackupStaging::writingPath(int index) const
{
    return inFolder(m_claim->path(), m_names.at(index));
}

void BackupStaging::putInPlace()
{
    if (m_newFolder)
        renameNewFolder();
    else
        replaceEarlierFiles();
    m_placed = true;
}

// A folder another backup put in place meanwhile keeps its files: this one
// takes the next name.
void BackupStaging::renameNewFolder()
{
    disk_sync::flushFolder(m_claim->path());
    while (m_nextFolder && QFileInfo::exists(m_folder))
        m_folder = m_nextFolder(m_folder);
    disk_sync::rename(m_claim->path(), m_folder);
    halt_point::reached("backup put its folder in place");
}

// The note first, then the earlier files aside (the program's copy first),
// the new ones in place (the program's copy last), and the earlier ones gone.
void BackupStaging::replaceEarlierFiles()
{
    const QString staging = m_claim->path();
    disk_sync::writeWhole(inFolder(staging, WholeNote), m_names.join(QLatin1Char('\n')).toUtf8());
    halt_point::reached("backup whole beside the earlier");
    for (const QString &name : m_names) {
        if (!QFileInfo::exists(inFolder(m_folder, name)))
            continue;
        disk_sync::rename(inFolder(m_folder, name), inFolder(staging, name + EarlierSuffix));
        halt_point::reached("backup put an earlier file aside");
    }
    for (auto name = m_names.crbegin(); name != m_names.crend(); ++name) {
        disk_sync::rename(inFolder(staging, *name), inFolder(m_folder, *name));
        halt_point::reached("backup put a file in place");
    }
    clearAway(staging, m_names);
    QDir().rmdir(staging);
    disk_sync::flushFolder(m_folder);
}

void BackupStaging::settleInterrupted(const QString &programFile)
{
    const auto claim = StagingClaim::claim(disk_sync::partOf(programFile), StagingClaim::Making::OnlyExisting);
    // Files cut short before they were whole left the earlier ones where they were.
    if (!claim || noted(claim->path()).isEmpty())
        return;
    settle(claim->path(), QFileInfo(programFile).absolutePath(), {});
    QDir().rmdir(claim->path());
}
