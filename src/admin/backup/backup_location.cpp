// Where backups go and which one a restore proposes.
#include "admin/backup/database_backup.h"

#include "admin/backup/live_snapshot.h"
#include "data/data_folder.h"
#include "output/print/file_dialogs.h"

#include <QDir>
#include <QFileInfo>

namespace database_backup {

namespace {

const QString MomentFormat = QStringLiteral("yyyy-MM-dd-HHmmss");

QString folderPrefix()
{
    return QFileInfo(programFileName()).completeBaseName() + QLatin1Char('-');
}

// Whether `name` is the name of a folder a backup was written into.
bool namedAfterMoment(const QString &name)
{
    return name.startsWith(folderPrefix())
           && QDateTime::fromString(name.mid(folderPrefix().size()), MomentFormat).isValid();
}

} // namespace

QString momentFolderName(const QDateTime &moment)
{
    return folderPrefix() + moment.toString(MomentFormat);
}

bool inFolder(const QString &path, const QString &folder)
{
    const QString inside = live_snapshot::canonical(path);
    const QString outer = live_snapshot::canonical(folder);
    return inside == outer || inside.startsWith(outer + QLatin1Char('/'));
}

QString proposedLocation(const QString &dataFolder, const QString &saved)
{
    const QString location = saved.trimmed();
    if (location.isEmpty() || inFolder(data_folder::locate(dataFolder, location), dataFolder))
        return file_dialogs::documentsFolder();
    return location;
}

QString newestBackup(const QString &dataFolder, const QString &location)
{
    const QString located = data_folder::locate(dataFolder, location);
    if (!QFileInfo(located).isDir())
        return located;
    const QDir folder(located);
    // The moment names sort as their moments do.
    const QStringList named = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed);
    for (const QString &name : named)
        if (namedAfterMoment(name) && QFileInfo(folder.filePath(name + QLatin1Char('/') + programFileName())).isFile())
            return folder.filePath(name + QLatin1Char('/') + programFileName());
    return folder.filePath(programFileName());
}

} // namespace database_backup
