#pragma once
#include <QString>
#include <optional>
#include <vector>

// The record of a restore under way, kept in the data folder and on the disk
// before each step a kill must not leave unexplained: the next start reads it
// and finishes the restore or puts the data back (restore_recovery.h).
namespace restore_journal {

// One live database the restore replaces.
struct Entry
{
    QString role;      // "program" or "main"
    QString live;      // the live database file
    QString restoring; // the checked copy of the backup's data that takes its place
    QString kept;      // the copy of its data before the restore; empty when the file was not there
};

enum class Phase {
    Preparing,  // copies being made, or taken away: no live database is changed
    Committing, // every copy ready and on the disk: the live databases are being changed
    Done        // every live database changed: the copies are being taken away
};

struct Journal
{
    QString source; // the backup restored from
    Phase phase = Phase::Preparing;
    std::vector<Entry> entries;
};

// Where the journal of the data folder `folder` is kept.
QString pathIn(const QString &folder);

// Writes the journal in one step, on the disk when it returns. Throws DbError.
void write(const QString &path, const Journal &journal);
// The journal at `path`; nothing when there is none. Throws DbError when one
// is there that cannot be read.
std::optional<Journal> read(const QString &path);
// Removes the journal, and what an unfinished write of it left, on the disk
// when it returns. Throws DbError.
void remove(const QString &path);

} // namespace restore_journal
