#include "admin/backup/page_copy.h"

#include "admin/backup/backup_failure.h"
#include "data/open_database_files.h"

#include <QElapsedTimer>
#include <QFile>
#include <functional>
#include <memory>
#include <sqlite3.h>

namespace page_copy {

namespace {

// Pages copied in one step.
constexpr int PagesPerStep = 1024;
// How long a locked file is waited for, as the program's own connections do.
constexpr int BusyMilliseconds = 10000;

struct Closer
{
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, Closer>;

// How a failure on one side of the copy is told: it gets the detail and throws.
using Failure = std::function<void(const QString &detail)>;

// The file opened by the SQLite library the database driver uses too, so that
// SQLite keeps its locks on the file across this connection and the driver's.
Connection open(const QString &path, int flags, const Failure &fail)
{
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    Connection connection(db);
    if (rc != SQLITE_OK)
        fail(QStringLiteral("opening: %1").arg(QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc))));
    sqlite3_busy_timeout(db, BusyMilliseconds);
    return connection;
}

void run(sqlite3 *db, const char *sql, const Failure &fail)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(QStringLiteral("%1 -> %2").arg(QLatin1String(sql), QString::fromUtf8(sqlite3_errmsg(db))));
}

// The live file counted as open while this connection has it, so that
// nothing else of this process opens it outside SQLite meanwhile.
struct Registered
{
    explicit Registered(const QString &path) : path(path) { open_database_files::opened(path); }
    ~Registered() { open_database_files::closed(path); }
    QString path;
};

// Copies every page from `from` to `to` in steps; the caller holds the read
// transaction that fixes the moment copied.
void copyPages(sqlite3 *from, sqlite3 *to, const QString &target)
{
    sqlite3_backup *backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup)
        backupNotWritten(target, QString::fromUtf8(sqlite3_errmsg(to)));
    QElapsedTimer waiting;
    int rc = SQLITE_OK;
    while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        rc = sqlite3_backup_step(backup, PagesPerStep);
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) {
            waiting.invalidate();
            continue;
        }
        if (!waiting.isValid())
            waiting.start();
        if (waiting.elapsed() > BusyMilliseconds)
            break;
        sqlite3_sleep(50);
    }
    const int finished = sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE || finished != SQLITE_OK)
        backupNotWritten(target, QStringLiteral("page copy stopped: %1 (%2)")
                                     .arg(QString::fromUtf8(sqlite3_errstr(rc)), QString::fromUtf8(sqlite3_errmsg(to))));
}

} // namespace

void copy(const QString &live, const QString &target)
{
    const Registered registered(live);
    const Failure notRead = [&live](const QString &detail) {
        backupFailure(QStringLiteral("THE DATABASE %1 CANNOT BE READ FOR THE BACKUP").arg(live), detail);
    };
    const Failure notWritten = [&target](const QString &detail) { backupNotWritten(target, detail); };
    const Connection from = open(live, SQLITE_OPEN_READWRITE, notRead);
    const Connection to = open(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, notWritten);
    // One read transaction over the whole copy: every step reads the same
    // moment, and the write-ahead log lets the other desks write meanwhile.
    run(from.get(), "BEGIN; SELECT COUNT(*) FROM sqlite_schema", notRead);
    // A new file that is only put in place once whole needs no journal, and
    // the caller waits for the disk once, at the end.
    run(to.get(), "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF", notWritten);
    copyPages(from.get(), to.get(), target);
    run(from.get(), "COMMIT", notRead);
}

} // namespace page_copy
