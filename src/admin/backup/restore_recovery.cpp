#include "admin/backup/restore_recovery.h"

#include "admin/backup/data_replacement.h"
#include "admin/backup/disk_sync.h"
#include "admin/backup/restore_copy.h"
#include "admin/backup/restore_journal.h"
#include "data/database.h"
#include "data/log.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace restore_recovery {

namespace {

using restore_journal::Entry;
using restore_journal::Journal;

// Takes away what the restore left once the data is settled: the copies, the
// kept data unless it is the only copy of the data replaced, and last the
// journal.
void clearAway(const QString &path, const Journal &journal, bool keepReplacedData)
{
    for (const Entry &entry : journal.entries) {
        RestoreCopy::discard(entry.restoring);
        if (!keepReplacedData && !entry.kept.isEmpty()) {
            QFile::remove(entry.kept);
            disk_sync::discardUnfinished(entry.kept);
        }
    }
    restore_journal::remove(path);
}

// Every database takes the backup's data from the checked copy the restore
// left; a file that was not there before is the copy itself, put in place
// unless it already is. Nothing is changed unless every copy is there.
void finish(const Journal &journal)
{
    for (const Entry &entry : journal.entries) {
        const bool placed = entry.kept.isEmpty() && QFileInfo::exists(entry.live);
        if (!placed && !QFileInfo::exists(entry.restoring))
            throw DbError(QStringLiteral("the copy %1 is gone").arg(entry.restoring), entry.restoring);
        if (!placed)
            Database(entry.restoring, QStringLiteral("backup"), Database::Opening::Existing); // ours and readable
    }
    for (const Entry &entry : journal.entries) {
        if (!QFileInfo::exists(entry.restoring))
            continue; // put in place already
        if (!QFileInfo::exists(entry.live)) {
            RestoreCopy::discard(entry.live); // no companion of an earlier file stays beside it
            disk_sync::rename(entry.restoring, entry.live);
            continue;
        }
        Database live(entry.live, entry.role, Database::Opening::Existing);
        data_replacement::replaceWith(live, entry.restoring);
    }
}

// Every database that was there takes back the data kept aside before the
// restore; one the restore put in place is left, named by no setting of
// the data put back.
void putBack(const Journal &journal)
{
    for (const Entry &entry : journal.entries)
        if (!entry.kept.isEmpty() && !QFileInfo::exists(entry.kept))
            throw DbError(QStringLiteral("the kept data %1 is gone").arg(entry.kept), entry.kept);
    for (const Entry &entry : journal.entries) {
        if (entry.kept.isEmpty())
            continue;
        Database live(entry.live, entry.role, Database::Opening::Existing);
        data_replacement::replaceWith(live, entry.kept);
    }
}

QString keptFiles(const Journal &journal)
{
    QStringList files;
    for (const Entry &entry : journal.entries)
        if (!entry.kept.isEmpty())
            files << entry.kept;
    return files.join(QStringLiteral(", "));
}

Told settle(const QString &path, const Journal &journal)
{
    const QString source = journal.source;
    if (journal.phase == restore_journal::Phase::Preparing) {
        clearAway(path, journal, false);
        return {QStringLiteral("THE RESTORE FROM %1 WAS INTERRUPTED BEFORE IT CHANGED ANY DATA: THE DATA IS AS IT WAS "
                               "BEFORE THE RESTORE.")
                    .arg(source),
                QStringLiteral("interrupted restore dropped")};
    }
    const Told finished{QStringLiteral("THE RESTORE FROM %1 WAS INTERRUPTED; IT IS NOW FINISHED: THE DATA IS THAT OF "
                                       "THE BACKUP. THE DATA IT REPLACED IS KEPT IN %2.")
                            .arg(source, keptFiles(journal)),
                        QStringLiteral("interrupted restore finished")};
    try {
        if (journal.phase == restore_journal::Phase::Committing)
            finish(journal);
        clearAway(path, journal, true);
        return finished;
    } catch (const DbError &notFinished) {
        qCWarning(lcDb).noquote() << "an interrupted restore cannot be finished:" << notFinished.detail();
        putBack(journal);
        clearAway(path, journal, false);
        return {QStringLiteral("THE RESTORE FROM %1 WAS INTERRUPTED AND COULD NOT BE FINISHED: THE DATA IN USE BEFORE "
                               "IT IS PUT BACK.")
                    .arg(source),
                QStringLiteral("interrupted restore put back: ") + notFinished.message()};
    }
}

} // namespace

std::optional<Told> settleInterrupted(const QString &folder)
{
    const QString path = restore_journal::pathIn(folder);
    try {
        const std::optional<Journal> journal = restore_journal::read(path);
        if (!journal) {
            disk_sync::discardUnfinished(path); // a first record cut short: nothing followed it
            return std::nullopt;
        }
        Told told = settle(path, *journal);
        qCInfo(lcDb).noquote() << told.detail << "from" << journal->source;
        return told;
    } catch (const DbError &error) {
        qCWarning(lcDb).noquote() << "an interrupted restore is neither finished nor undone:" << error.detail();
        return Told{QStringLiteral("A RESTORE WAS INTERRUPTED AND COULD BE NEITHER FINISHED NOR UNDONE (%1). THE "
                                   "PROGRAM AND MAIN DATABASES MAY HOLD DATA OF TWO MOMENTS: RESTORE THE BACKUP AGAIN "
                                   "BEFORE WORK GOES ON.")
                        .arg(error.message()),
                    error.detail(), true};
    }
}

} // namespace restore_recovery
