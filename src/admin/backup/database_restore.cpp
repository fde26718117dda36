// Restore: the program database, and the main database the backup's own
// settings name when that is another file, take the data of a checked
// backup together, or neither does. A journal in the data folder, on the disk
// before the first commit, lets the next start finish or undo a restore that
// was cut short.
#include "admin/backup/database_backup.h"

#include "admin/backup/backup_failure.h"
#include "admin/backup/backup_staging.h"
#include "admin/backup/backup_stamp.h"
#include "admin/backup/data_replacement.h"
#include "admin/backup/live_snapshot.h"
#include "admin/backup/restore_copy.h"
#include "admin/backup/restore_journal.h"
#include "common/halt_point.h"
#include "data/data_folder.h"
#include "data/database.h"
#include "data/database_roles.h"
#include "data/open_failure.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <vector>

namespace database_backup {

namespace {

const QString NotRestored = QStringLiteral(": THE DATA IS NOT RESTORED");
const QString TryLater = QStringLiteral(". TRY AGAIN WHEN THE OTHER DESKS HAVE STOPPED WORK.");

// A live database to restore: where it is, the checked copy of the data it
// takes, and whether it is there to take it (else the copy is put in place).
struct Part
{
    restore_journal::Entry entry;
    std::unique_ptr<RestoreCopy> copy;
    bool existed = false;
};

// A live database held for the restore: its connection, the data version it
// showed before its data was kept aside, and the copy attached to it.
struct Held
{
    const Part *part = nullptr;
    std::unique_ptr<Database> db;
    qint64 before = 0;
    std::unique_ptr<data_replacement::Attachment> attached;
    bool committed = false;
};

// One restore from a backup: its parts and its journal. Whatever is left
// undone when it goes is taken away, journal included, unless the restore is
// left for the next start to finish.
class Run
{
public:
    Run(const QString &dataFolder, const QString &source)
        : m_journalPath(restore_journal::pathIn(dataFolder)), m_journal{source, restore_journal::Phase::Preparing, {}},
          m_moment(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")))
    {
        m_parts.reserve(2); // the parts stay where they are while the held databases point at them
    }
    ~Run();

    // Adds the live database `live` to the restore, taking the data of the
    // backup file `offered`; recorded in the journal before its copy is made.
    Part &add(const QString &role, const QString &live, const QString &offered);
    // Both sides of the backup carry one stamp, or it is refused by name.
    void checkStamp(const QString &companion, qint32 stamp) const;
    // Holds the live databases, keeps their data aside and replaces it; then
    // the journal goes.
    void replace();
    QStringList kept() const;

private:
    void record(restore_journal::Phase phase);
    void hold();
    void replaceData();
    void commit();
    void putBackCommitted(const QString &role, const DbError &error);

    QString m_journalPath;
    restore_journal::Journal m_journal;
    QString m_moment;
    std::vector<Part> m_parts;
    std::vector<Held> m_held;
    bool m_recorded = false;
    bool m_done = false;
    bool m_leftForStart = false;
};

// The journal first says what is left to do (the data restored, or as it
// was), so that a kill while the copies go is settled by the next start as
// what it is.
Run::~Run()
{
    m_held.clear(); // connections closed before files are taken away
    if (m_leftForStart) {
        for (Part &part : m_parts)
            part.copy->keep();
        return;
    }
    try {
        if (m_journal.phase == restore_journal::Phase::Committing)
            record(m_done ? restore_journal::Phase::Done : restore_journal::Phase::Preparing);
        if (m_done)
            halt_point::reached("restore recorded it is done");
    } catch (const DbError &error) {
        qCWarning(lcDb).noquote() << "the journal of a restore could not be brought up to date:" << error.detail();
    }
    if (!m_done)
        for (const Part &part : m_parts)
            if (!part.entry.kept.isEmpty())
                QFile::remove(part.entry.kept);
    m_parts.clear();
    if (!m_recorded)
        return;
    try {
        restore_journal::remove(m_journalPath);
    } catch (const DbError &error) {
        qCWarning(lcDb).noquote() << "the journal of a finished restore stays:" << error.detail();
    }
}

void Run::record(restore_journal::Phase phase)
{
    m_journal.phase = phase;
    m_journal.entries.clear();
    for (const Part &part : m_parts)
        m_journal.entries.push_back(part.entry);
    try {
        restore_journal::write(m_journalPath, m_journal);
    } catch (const DbError &error) {
        backupFailure(error.message() + NotRestored, error.detail());
    }
    m_recorded = true;
}

Part &Run::add(const QString &role, const QString &live, const QString &offered)
{
    live_snapshot::refuseDatabaseInUse(offered, live);
    Part part;
    part.existed = QFileInfo::exists(live);
    part.entry = {role, live, live + QStringLiteral(".restoring"),
                  part.existed ? live + QStringLiteral(".replaced-") + m_moment : QString()};
    m_parts.push_back(std::move(part));
    record(restore_journal::Phase::Preparing);
    Part &added = m_parts.back();
    try {
        added.copy = std::make_unique<RestoreCopy>(offered, added.entry.restoring);
    } catch (const DbError &) {
        m_parts.pop_back();
        throw;
    }
    halt_point::reached("restore made a copy");
    return added;
}

void Run::checkStamp(const QString &companion, qint32 stamp) const
{
    const RestoreCopy &program = *m_parts.front().copy;
    // A backup made before backups were stamped carries none to compare.
    if (program.stamp() == 0 || program.stamp() == stamp)
        return;
    backupFailure(QStringLiteral("THE FILES %1 AND %2 ARE NOT OF ONE BACKUP").arg(program.offered(), companion)
                      + NotRestored,
                  QStringLiteral("stamps %1 and %2").arg(program.stamp()).arg(stamp));
}

// Opens each live database that is there, notes its data version, keeps its
// data aside and attaches the copy that replaces it.
void Run::hold()
{
    for (const Part &part : m_parts) {
        if (!part.existed)
            continue;
        Held &held = m_held.emplace_back();
        held.part = &part;
        held.db = std::make_unique<Database>(part.entry.live, part.entry.role, Database::Opening::Existing);
        held.before = held.db->scalar(QStringLiteral("PRAGMA data_version")).toLongLong();
        live_snapshot::write(*held.db, part.entry.kept);
        held.attached = std::make_unique<data_replacement::Attachment>(*held.db, part.copy->path());
    }
}

// Every database held for writing, none changed by another desk since its
// data was kept aside; then its data is replaced, not yet committed.
void Run::replaceData()
{
    for (Held &h : m_held) {
        try {
            h.db->beginWriting();
        } catch (const DbError &error) {
            backupFailure(QStringLiteral("ANOTHER DESK IS SAVING") + NotRestored + TryLater, error.detail());
        }
    }
    for (Held &h : m_held)
        if (h.db->scalar(QStringLiteral("PRAGMA data_version")).toLongLong() != h.before)
            backupFailure(QStringLiteral("ANOTHER DESK SAVED WHILE THE RESTORE WAS STARTING") + NotRestored + TryLater,
                          QStringLiteral("data version of the %1 database changed").arg(h.part->entry.role));
    for (Held &h : m_held)
        data_replacement::copyTables(*h.db);
}

// A later commit that fails puts the databases committed before it back
// from their kept data. When that fails too, the journal stays for the next
// start, which finishes the restore or puts the data back.
void Run::putBackCommitted(const QString &role, const DbError &error)
{
    for (Held &h : m_held) {
        if (!h.committed)
            continue;
        try {
            h.attached.reset();
            data_replacement::replaceWith(*h.db, h.part->entry.kept);
        } catch (const DbError &again) {
            m_leftForStart = true;
            backupFailure(QStringLiteral("THE RESTORE COULD NOT BE COMPLETED: THE %1 DATABASE IS RESTORED, THE %2 "
                                         "DATABASE IS NOT. CLOSE THE PROGRAM AND START IT AGAIN: IT FINISHES THE "
                                         "RESTORE OR PUTS THE DATA BACK.")
                              .arg(h.part->entry.role.toUpper(), role.toUpper()),
                          error.detail() + QLatin1Char(' ') + again.detail());
        }
    }
    backupFailure(QStringLiteral("THE %1 DATABASE COULD NOT STORE THE RESTORED DATA").arg(role.toUpper()) + NotRestored,
                  error.detail());
}

// The commit point: the journal on the disk, then the new files put in place
// and the held databases committed one after the other.
void Run::commit()
{
    record(restore_journal::Phase::Committing);
    halt_point::reached("restore recorded its commit");
    for (Part &part : m_parts)
        if (!part.existed)
            part.copy->putAt(part.entry.live);
    for (Held &h : m_held) {
        try {
            h.db->commit();
        } catch (const DbError &error) {
            putBackCommitted(h.part->entry.role, error);
        }
        h.committed = true;
        halt_point::reached("restore committed a database");
    }
    halt_point::reached("restore committed every database");
}

void Run::replace()
{
    hold();
    replaceData();
    halt_point::reached("restore ready to commit");
    commit();
    m_done = true;
    for (const Part &part : m_parts)
        qCInfo(lcDb).noquote() << "the" << part.entry.role << "database was restored from a backup; the replaced data"
                               << (part.existed ? QStringLiteral("is kept in ") + part.entry.kept
                                                : QStringLiteral("was none"));
}

QStringList Run::kept() const
{
    QStringList files;
    for (const Part &part : m_parts)
        if (part.existed)
            files << part.entry.kept;
    return files;
}

// Adds to the restore the main database the backup's settings name, when it
// is another one than the program database: a file is restored from its copy
// beside the backup, where the next start looks for it; a server database is
// only named, with its dump, for the person to restore.
Restored addMain(Run &run, const QString &dataFolder, const QString &source, const RestoreCopy &program)
{
    const QString named = program.mainLocation().trimmed();
    const QString location = data_folder::locate(dataFolder, named);
    const QString programLive = data_folder::programDatabase(dataFolder);
    if (named.isEmpty() || live_snapshot::canonical(location) == live_snapshot::canonical(programLive))
        return {};
    const QString beside = besideBackup(location, source);
    if (!QFileInfo(beside).isFile())
        backupFailure(QStringLiteral("THE BACKUP'S SETTINGS NAME THE MAIN DATABASE %1, BUT ITS COPY %2 IS NOT BESIDE "
                                     "THE BACKUP")
                              .arg(open_failure::shownLocation(named), beside)
                          + NotRestored,
                      QString());
    Restored restored;
    if (Database::isServerUrl(location)) {
        run.checkStamp(beside, backup_stamp::ofDump(beside));
        restored.serverDatabase = open_failure::shownLocation(location);
        restored.serverDump = beside;
        return restored;
    }
    const QString folder = QFileInfo(location).absolutePath();
    if (!QFileInfo(folder).isDir())
        backupFailure(QStringLiteral("THE FOLDER %1 OF THE MAIN DATABASE %2 DOES NOT EXIST ON THIS COMPUTER")
                              .arg(folder, named)
                          + NotRestored,
                      QString());
    const Part &main = run.add(QStringLiteral("main"), location, beside);
    run.checkStamp(beside, main.copy->stamp());
    return restored;
}

} // namespace

Restored restore(DatabaseRoles &databases, const QString &source)
{
    // A backup cut short there once its files were whole is finished first;
    // where it cannot be (a folder that cannot be written), what is there is read.
    try {
        BackupStaging::settleInterrupted(source);
    } catch (const DbError &error) {
        qCWarning(lcDb).noquote() << "a backup cut short at" << source << "could not be finished:" << error.detail();
    }
    if (!QFileInfo(source).isFile())
        backupFailure(QStringLiteral("THERE IS NO BACKUP FILE AT %1").arg(source) + NotRestored, QString());
    const QString folder = databases.dataFolder();
    Run run(folder, source);
    const Part &program = run.add(QStringLiteral("program"), data_folder::programDatabase(folder), source);
    Restored restored = addMain(run, folder, source, *program.copy);
    databases.closeAll();
    run.replace();
    restored.kept = run.kept();
    return restored;
}

} // namespace database_backup
