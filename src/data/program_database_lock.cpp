#include "data/program_database_lock.h"

#include "data/database.h"
#include "data/log.h"
#include "data/open_failure.h"

#include <QDeadlineTimer>

ProgramDatabaseLock::ProgramDatabaseLock(const QString &databasePath)
    : m_databasePath(databasePath), m_lock(databasePath + QStringLiteral(".lock"))
{
    // Held while a person types the first users' passwords into its copy:
    // never taken over for its age, only once its copy has ended.
    m_lock.setStaleLockTime(0);
}

bool ProgramDatabaseLock::take(std::chrono::milliseconds bound, const std::function<bool()> &goOn)
{
    const QDeadlineTimer deadline(bound);
    bool waited = false;
    while (!m_lock.tryLock(std::chrono::milliseconds(100))) {
        if (m_lock.error() != QLockFile::LockFailedError)
            throw open_failure::error(open_failure::unwritable(m_databasePath), QStringLiteral("program"),
                                      m_databasePath, QStringLiteral("the lock file beside it cannot be made"));
        if (!waited)
            qCInfo(lcDb).noquote() << "another copy of the program is making the program database"
                                   << m_databasePath << "; waiting for it";
        waited = true;
        if (deadline.hasExpired() || !goOn())
            return false;
    }
    return true;
}
