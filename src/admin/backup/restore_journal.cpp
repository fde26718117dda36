/*
 * Keeps the state of a restore as a small JSON file beside the program database. write() stores
 * the source, the phase by name and one object per database; read() turns that back into a
 * Journal, and remove() deletes it. A missing journal is an ordinary answer, while one that is
 * there but makes no sense throws, so that a caller cannot mistake it for no restore at all.
 */
#include "admin/backup/restore_journal.h"

#include "admin/backup/backup_failure.h"
#include "admin/backup/disk_sync.h"
#include "data/data_folder.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace restore_journal {

namespace {

// Both directions of the mapping use this table. A phase left out of it would be written as an
// empty name, which read() refuses.
const std::pair<Phase, QString> Phases[] = {{Phase::Preparing, QStringLiteral("preparing")},
                                            {Phase::Committing, QStringLiteral("committing")},
                                            {Phase::Done, QStringLiteral("done")}};

QString nameOf(Phase phase)
{
    for (const auto &[known, name] : Phases)
        if (known == phase)
            return name;
    return QString();
}

std::optional<Phase> phaseNamed(const QString &name)
{
    for (const auto &[known, knownName] : Phases)
        if (knownName == name)
            return known;
    return std::nullopt;
}

QJsonObject toJson(const Entry &entry)
{
    return {{QStringLiteral("role"), entry.role},
            {QStringLiteral("live"), entry.live},
            {QStringLiteral("restoring"), entry.restoring},
            {QStringLiteral("kept"), entry.kept}};
}

Entry fromJson(const QJsonObject &object)
{
    // A missing key reads as an empty string, and for "kept" that means the live file was not
    // there before the restore.
    return {object.value(QStringLiteral("role")).toString(), object.value(QStringLiteral("live")).toString(),
            object.value(QStringLiteral("restoring")).toString(), object.value(QStringLiteral("kept")).toString()};
}

} // namespace

QString pathIn(const QString &folder)
{
    return data_folder::programDatabase(folder) + QStringLiteral(".restore-journal");
}

void write(const QString &path, const Journal &journal)
{
    QJsonArray entries;
    for (const Entry &entry : journal.entries)
        entries.append(toJson(entry));
    const QJsonObject object{{QStringLiteral("source"), journal.source},
                             {QStringLiteral("phase"), nameOf(journal.phase)},
                             {QStringLiteral("databases"), entries}};
    disk_sync::writeWhole(path, QJsonDocument(object).toJson());
}

std::optional<Journal> read(const QString &path)
{
    QFile file(path);
    // Absence is tested apart from opening, so that only a file that exists and cannot be opened
    // counts as a failure.
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        backupFailure(QStringLiteral("THE RECORD OF AN INTERRUPTED RESTORE, %1, CANNOT BE READ").arg(path),
                      file.errorString());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    const QJsonObject object = document.object();
    const QString phase = object.value(QStringLiteral("phase")).toString();
    // The phase check also catches valid JSON of the wrong shape: a top-level array gives an empty
    // object, hence an empty phase name, and is refused. It also makes the dereference below
    // sound.
    if (error.error != QJsonParseError::NoError || !phaseNamed(phase))
        backupFailure(QStringLiteral("THE RECORD OF AN INTERRUPTED RESTORE, %1, CANNOT BE READ").arg(path),
                      error.errorString() + QStringLiteral(", phase ") + phase);
    Journal journal{object.value(QStringLiteral("source")).toString(), *phaseNamed(phase), {}};
    for (const QJsonValue &entry : object.value(QStringLiteral("databases")).toArray())
        journal.entries.push_back(fromJson(entry.toObject()));
    return journal;
}

void remove(const QString &path)
{
    // Done even when no journal exists, since a write cut short can leave its remains alone.
    disk_sync::discardUnfinished(path);
    if (!QFile::exists(path))
        return;
    if (!QFile::remove(path))
        backupFailure(QStringLiteral("THE RECORD OF A RESTORE, %1, CANNOT BE REMOVED").arg(path), QString());
    // The removal is a change to the folder, so it is the folder that is flushed; otherwise a
    // power cut could bring the journal back.
    disk_sync::flushFolder(QFileInfo(path).absolutePath());
}

} // namespace restore_journal
