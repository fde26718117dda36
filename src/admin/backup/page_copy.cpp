#include "admin/backup/page_copy.h"

#include "admin/backup/backup_failure.h"
#include "admin/backup/backup_stamp.h"
#include "common/halt_point.h"
#include "data/open_database_files.h"

#include <QElapsedTimer>
#include <QFile>
#include <fcntl.h>
#include <functional>
#include <future>
#include <memory>
#include <sqlite3.h>
#include <unistd.h>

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

// The quick check of the pages a connection's read transaction sees, run on
// a thread of its own: "ok", or what it found. Stopped when the object goes
// before its result was taken.
class PagesCheck
{
public:
    explicit PagesCheck(sqlite3 *db) : m_db(db)
    {
        m_result = std::async(std::launch::async, [db] {
            QString found;
            const auto collect = [](void *into, int, char **values, char **) {
                auto *text = static_cast<QString *>(into);
                if (!text->isEmpty())
                    text->append(QLatin1Char(' '));
                text->append(QString::fromUtf8(values[0] ? values[0] : "?"));
                return 0;
            };
            if (sqlite3_exec(db, "PRAGMA quick_check", collect, &found, nullptr) != SQLITE_OK)
                return QString::fromUtf8(sqlite3_errmsg(db));
            return found;
        });
    }
    ~PagesCheck()
    {
        if (!m_result.valid())
            return;
        sqlite3_interrupt(m_db);
        m_result.wait();
    }
    PagesCheck(const PagesCheck &) = delete;
    PagesCheck &operator=(const PagesCheck &) = delete;

    QString result() { return m_result.get(); }

private:
    sqlite3 *m_db;
    std::future<QString> m_result;
};

// The count of commits other connections made to the database, as `db` sees it now.
qint64 dataVersion(sqlite3 *db, const Failure &fail)
{
    sqlite3_stmt *statement = nullptr;
    qint64 version = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA data_version", -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        version = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    if (version < 0)
        fail(QStringLiteral("PRAGMA data_version -> %1").arg(QString::fromUtf8(sqlite3_errmsg(db))));
    return version;
}

// Starts a read transaction on `from` and on `checking` (both on `live`) that
// see one moment: no other desk committed between their starts, as a third
// connection's count of commits shows. Where desks keep committing in
// between, both start while that connection holds the write lock.
void startAtOneMoment(const QString &live, sqlite3 *from, sqlite3 *checking, const Failure &notRead)
{
    constexpr int Attempts = 8;
    constexpr const char *Start = "BEGIN; SELECT COUNT(*) FROM sqlite_schema";
    const Connection probe = open(live, SQLITE_OPEN_READWRITE, notRead);
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        const qint64 before = dataVersion(probe.get(), notRead);
        run(from, Start, notRead);
        run(checking, Start, notRead);
        if (dataVersion(probe.get(), notRead) == before)
            return;
        run(from, "COMMIT", notRead);
        run(checking, "COMMIT", notRead);
    }
    run(probe.get(), "BEGIN IMMEDIATE", notRead);
    run(from, Start, notRead);
    run(checking, Start, notRead);
    run(probe.get(), "ROLLBACK", notRead);
}

// The copy's pages handed to the disk while the copy goes on, so that the
// flush at the end has little left to wait for. Its descriptor must be
// closed after the copy's connection (closing a file drops the process's
// locks on it): made before that connection, it follows the file once made.
class WriteBehind
{
public:
    WriteBehind() = default;
    ~WriteBehind()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    WriteBehind(const WriteBehind &) = delete;
    WriteBehind &operator=(const WriteBehind &) = delete;

    void follow(const QString &path) { m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC); }
    // Starts writing what the copy has written so far, without waiting for it.
    void startWriting()
    {
        if (m_fd >= 0)
            ::sync_file_range(m_fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    }

private:
    int m_fd = -1;
};

// Copies every page from `from` to `to` in steps, handing them to the disk
// as it goes; the caller holds the read transaction that fixes the moment
// copied.
void copyPages(sqlite3 *from, sqlite3 *to, const QString &target, WriteBehind &writeBehind)
{
    sqlite3_backup *backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup)
        backupNotWritten(target, QString::fromUtf8(sqlite3_errmsg(to)));
    QElapsedTimer waiting;
    int rc = SQLITE_OK;
    while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        rc = sqlite3_backup_step(backup, PagesPerStep);
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) {
            writeBehind.startWriting();
            waiting.invalidate();
            halt_point::reached("backup copied a step");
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

void copy(const QString &live, const QString &target, qint32 stamp)
{
    const Registered registered(live);
    const Failure notRead = [&live](const QString &detail) {
        backupFailure(QStringLiteral("THE DATABASE %1 CANNOT BE READ FOR THE BACKUP").arg(live), detail);
    };
    const Failure notWritten = [&target](const QString &detail) { backupNotWritten(target, detail); };
    const Connection from = open(live, SQLITE_OPEN_READWRITE, notRead);
    const Connection checking = open(live, SQLITE_OPEN_READWRITE, notRead);
    WriteBehind writeBehind;
    const Connection to = open(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, notWritten);
    writeBehind.follow(target);
    // One read transaction on each side over the whole copy: every step reads
    // the same moment as the check, and the write-ahead log lets the other
    // desks write meanwhile.
    startAtOneMoment(live, from.get(), checking.get(), notRead);
    // A new file that is only put in place once whole needs no journal, and
    // the caller waits for the disk once, at the end.
    run(to.get(), "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF", notWritten);
    // The pages are checked whole while they are copied: the copy is those
    // pages, so it is checked without reading it again.
    PagesCheck check(checking.get());
    copyPages(from.get(), to.get(), target, writeBehind);
    const QString checked = check.result();
    if (checked != QLatin1String("ok"))
        backupFailure(QStringLiteral("THE DATABASE %1 IS DAMAGED: NO BACKUP OF IT IS WRITTEN").arg(live), checked);
    run(from.get(), "COMMIT", notRead);
    run(checking.get(), "COMMIT", notRead);
    run(to.get(), backup_stamp::writingSql(stamp).constData(), notWritten);
}

} // namespace page_copy
