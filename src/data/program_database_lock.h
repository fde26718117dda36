#pragma once
#include <QLockFile>
#include <QString>
#include <chrono>
#include <functional>

// Only one copy of the program makes a data folder's program database: the
// copy that holds the lock file beside it (LABSTOR.db.lock) from the moment
// it finds the database missing until the database stands in its place.
// Another copy started meanwhile waits for the lock, then finds the database
// made. A lock whose copy ended without giving it back (a crash, a power
// cut) is taken over at once: the process it names runs no more.
class ProgramDatabaseLock
{
public:
    explicit ProgramDatabaseLock(const QString &databasePath);

    // Takes the lock, waiting while another copy holds it: at most `bound`,
    // and only while `goOn`, asked about every tenth of a second of the
    // wait, says so. False when the wait ended without the lock. Throws
    // DbError when no lock file can be made beside the database.
    bool take(std::chrono::milliseconds bound, const std::function<bool()> &goOn);

private:
    QString m_databasePath;
    QLockFile m_lock; // given back when the object ends
};
