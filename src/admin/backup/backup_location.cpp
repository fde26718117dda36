// Where backups go and which one a restore proposes.
#include "admin/backup/database_backup.h"

#include "admin/backup/disk_sync.h"
#include "admin/backup/live_snapshot.h"
#include "data/data_folder.h"
#include "output/print/file_dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace database_backup {

namespace {

// Gives text exactly as long as the pattern, 17 characters; momentNamed counts on that to find
// where a number begins. With another pattern, folders named by this one would no longer be
// recognised.
const QString MomentFormat = QStringLiteral("yyyy-MM-dd-HHmmss");

QString folderPrefix()
{
    return QFileInfo(programFileName()).completeBaseName() + QLatin1Char('-');
}

// What the name of a folder a backup was written into tells: its moment, and
// which backup of that second it holds.
struct MomentName
{
    QDateTime moment;
    int number = 1;

    // Greater means newer. Numbers are compared as integers, so backup 10 of a second comes after
    // backup 9, which comparing the names as text would get wrong.
    bool operator>(const MomentName &other) const
    {
        return moment != other.moment ? moment > other.moment : number > other.number;
    }
};

bool allDigits(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// Reads back what momentFolderName wrote: after the prefix, "2024-03-05-101500-3" gives that
// moment and number 3, and without "-3" the number stays 1. Any other name gives nullopt, so
// unrelated folders are ignored.
std::optional<MomentName> momentNamed(const QString &name)
{
    if (!name.startsWith(folderPrefix()))
        return std::nullopt;
    QString moment = name.mid(folderPrefix().size());
    MomentName named;
    const qsizetype length = MomentFormat.size();
    if (moment.size() > length) {
        const QString number = moment.mid(length + 1);
        // The first backup of a second carries no number, so "-1" is refused. Digits too large for
        // an int make toInt() return 0 and are refused too.
        if (moment.at(length) != QLatin1Char('-') || !allDigits(number) || number.toInt() < 2)
            return std::nullopt;
        named.number = number.toInt();
        moment.truncate(length);
    }
    // Text that is too short or names an impossible date, such as month 13, gives an invalid
    // moment.
    named.moment = QDateTime::fromString(moment, MomentFormat);
    if (!named.moment.isValid())
        return std::nullopt;
    return named;
}

} // namespace

QString momentFolderName(const QDateTime &moment, int number)
{
    const QString name = folderPrefix() + moment.toString(MomentFormat);
    return number == 1 ? name : name + QStringLiteral("-%1").arg(number);
}

// Counts up within the same second: no number, then "-2", then "-3". A folder not named after a
// moment gets "-2" added to its whole name.
QString nextMomentFolder(const QString &folder)
{
    const QFileInfo info(folder);
    const auto named = momentNamed(info.fileName());
    if (!named)
        return folder + QStringLiteral("-2");
    return info.dir().filePath(momentFolderName(named->moment, named->number + 1));
}

// A typed path that is not an existing folder is taken as the backup file itself; in an existing
// folder, a new folder named after the moment is chosen, but not created here.
Target backupTarget(const QString &dataFolder, const QString &typed, const QDateTime &moment)
{
    const QString located = data_folder::locate(dataFolder, typed);
    if (!located.isEmpty() && !QFileInfo(located).isDir())
        return {located, false};
    // A name another backup has taken, or is writing into, is passed over.
    const QDir location(located);
    QString folder = location.filePath(momentFolderName(moment));
    while (QFileInfo::exists(folder) || QFileInfo::exists(disk_sync::partOf(folder)))
        folder = nextMomentFolder(folder);
    return {QDir(folder).filePath(programFileName()), true};
}

bool inFolder(const QString &path, const QString &folder)
{
    const QString inside = live_snapshot::canonical(path);
    const QString outer = live_snapshot::canonical(folder);
    // The added slash keeps "/data2" from counting as inside "/data".
    return inside == outer || inside.startsWith(outer + QLatin1Char('/'));
}

QString proposedLocation(const QString &dataFolder, const QString &saved)
{
    const QString location = saved.trimmed();
    // With no saved location, or one inside the data folder itself, the documents folder is
    // proposed instead.
    if (location.isEmpty() || inFolder(data_folder::locate(dataFolder, location), dataFolder))
        return file_dialogs::documentsFolder();
    return location;
}

// The path returned need not exist: a location that is not a folder comes back as it is, and a
// folder without any moment's backup gives the program file directly in it.
QString newestBackup(const QString &dataFolder, const QString &location)
{
    const QString located = data_folder::locate(dataFolder, location);
    if (!QFileInfo(located).isDir())
        return located;
    const QDir folder(located);
    std::vector<std::pair<MomentName, QString>> backups;
    for (const QString &name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (const auto named = momentNamed(name))
            backups.emplace_back(*named, folder.filePath(name + QLatin1Char('/') + programFileName()));
    std::sort(backups.begin(), backups.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    // Newest first, passing over folders that lack the program's file.
    for (const auto &[named, file] : backups)
        if (QFileInfo(file).isFile())
            return file;
    return folder.filePath(programFileName());
}

} // namespace database_backup
