// The cost of a backup of the program database (the system's own: the live
// file copied page by page while those pages are checked, flushed and put in
// place), beside SQLite copying
// the same live file alone with its backup steps as the sqlite3 shell's
// `.backup` does, and beside the shell itself when it is installed; on
// databases holding 10,000 and 1,000,000 bills. The kinds are timed side by
// side in rotating rounds in one process, and each round's figures compared
// among themselves: the ratios printed are the medians over the rounds, with
// their spread. SQLite only: a server database is dumped by its own tool.
// PATHLAB_BENCH_BILLS overrides the sizes ("10000,1000000"),
// PATHLAB_BENCH_ROUNDS the rounds (11) and PATHLAB_BENCH_BATCH the backups
// each kind takes in a round (1). The removal of a kind's earlier copy is
// left out of its time. PATHLAB_BENCH_FOLDER names a folder where the filled
// databases are kept for the next run, which uses them again (a million
// bills take some minutes to fill); by default they go with the run.
#include "admin/backup/database_backup.h"
#include "data/data_folder.h"
#include "data/database.h"
#include "data/database_roles.h"
#include "data/schema.h"
#include "data/settings.h"

#include "bench_support.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int LinesPerBill = 5;
const QDate FirstDay(2020, 1, 1);

// `bills` bills of five lines with their totals, 300 a day.
void fill(Database &db, qint64 bills)
{
    Transaction tx(db);
    insertBillLines(db, bills, LinesPerBill, FirstDay, QStringLiteral("'PATIENT ' || i"), QStringLiteral("'9830000000'"));
    db.exec(billsAndLinesSql(bills, LinesPerBill)
            + QStringLiteral("INSERT INTO DSALE (BILL_NO, BILL_DT, bill_time, name, gross, net_amount, payment, DREF) "
                             "SELECT i, %1, '10:00:00', 'PATIENT ' || i, 500, 500, 500, CAST(i AS TEXT) FROM n")
                  .arg(billDateSql(db, FirstDay, 300)));
    tx.commit();
    settle(db);
}

// The bills a database kept from an earlier run holds; 0 when there is none.
qint64 billsIn(const QString &path)
{
    if (!QFileInfo::exists(path))
        return 0;
    Database db(path, QStringLiteral("bench"));
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM DSALE")).toLongLong();
}

// A data folder whose program database, the main one too, holds `bills`
// bills, open as the running program holds it; one kept from an earlier run
// with as many bills is used again.
struct Desk
{
    Desk(const QString &folder, qint64 bills) : folder(folder)
    {
        QDir().mkpath(folder);
        if (billsIn(live()) != bills) {
            QFile::remove(live());
            Database db(live(), QStringLiteral("bench"), true);
            schema::create(db);
            QElapsedTimer filling;
            filling.start();
            fill(db, bills);
            std::fprintf(stderr, "%lld bills of %d lines stored in %.1f s, %.0f MB\n", static_cast<long long>(bills),
                         LinesPerBill, filling.elapsed() / 1000.0, QFileInfo(live()).size() / 1e6);
        }
        settings.D_DATA_FL = QFileInfo(data_folder::programDatabase(folder)).fileName();
        roles = std::make_unique<DatabaseRoles>(folder, settings);
        roles->program();
    }
    QString live() const { return data_folder::programDatabase(folder); }
    QString target(const char *kind) const { return QDir(folder).filePath(QStringLiteral("copy-%1.db").arg(kind)); }

    QString folder;
    Settings settings;
    std::unique_ptr<DatabaseRoles> roles;
    // Microseconds each removal of a kind's earlier copy took, in order.
    std::map<std::string, std::vector<double>> removals;
};

// Removes the earlier copy of `kind`, the time it takes kept apart: freeing a
// file of gigabytes is no part of a backup.
void removeEarlier(Desk &desk, const char *kind)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    QFile::remove(desk.target(kind));
    const std::chrono::duration<double, std::micro> spent = Clock::now() - start;
    desk.removals[kind].push_back(spent.count());
}

// The times of `kind` in each round less its removals, the warm-up round's
// left out as interleavedRounds leaves it out.
std::vector<double> lessRemovals(const Desk &desk, const char *kind, std::vector<double> times, int batch)
{
    const std::vector<double> &removed = desk.removals.at(kind);
    for (size_t round = 0; round < times.size(); ++round)
        for (int i = 0; i < batch; ++i)
            times[round] -= removed.at((round + 1) * batch + i) / batch;
    return times;
}

void theSystemsBackup(Desk &desk)
{
    removeEarlier(desk, "system");
    database_backup::backup(*desk.roles, {desk.target("system"), false});
}

// What the sqlite3 shell's `.backup` does: open both files, copy 100 pages a
// step until done, close.
void sqliteAlone(Desk &desk)
{
    removeEarlier(desk, "sqlite");
    const QByteArray target = QFile::encodeName(desk.target("sqlite"));
    sqlite3 *from = nullptr, *to = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(desk.live()).constData(), &from, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
        || sqlite3_open(target.constData(), &to) != SQLITE_OK)
        qFatal("cannot open the files to copy");
    sqlite3_backup *backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup)
        qFatal("backup: %s", sqlite3_errmsg(to));
    while (sqlite3_backup_step(backup, 100) == SQLITE_OK) {
    }
    if (sqlite3_backup_finish(backup) != SQLITE_OK)
        qFatal("backup: %s", sqlite3_errmsg(to));
    sqlite3_close(to);
    sqlite3_close(from);
}

void theShell(Desk &desk, const QString &shell)
{
    removeEarlier(desk, "shell");
    QProcess process;
    process.start(shell, {desk.live(), QStringLiteral(".backup '%1'").arg(desk.target("shell"))});
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        qFatal("sqlite3 shell: %s", process.readAllStandardError().constData());
}

std::string key(const char *what, qint64 bills)
{
    return QStringLiteral("%1/%2").arg(QLatin1String(what)).arg(bills).toStdString();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString kept = qEnvironmentVariable("PATHLAB_BENCH_FOLDER");
    const QString folder = kept.isEmpty() ? temporary.path() : kept;
    const int rounds = setting("PATHLAB_BENCH_ROUNDS", 11);
    const int batch = setting("PATHLAB_BENCH_BATCH", 1);
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    for (const qint64 bills : billCounts(QStringLiteral("10000,1000000"))) {
        Desk desk(QDir(folder).filePath(QString::number(bills)), bills);
        std::vector<Kind> kinds{{key("backup", bills), [&desk] { theSystemsBackup(desk); }},
                                {key("sqlite_backup_steps", bills), [&desk] { sqliteAlone(desk); }}};
        if (!shell.isEmpty())
            kinds.push_back({key("sqlite3_shell_backup", bills), [&desk, &shell] { theShell(desk, shell); }});
        std::fprintf(stderr, "%lld bills: %d rounds of %d backups a kind\n", static_cast<long long>(bills), rounds,
                     batch);
        const std::vector<std::vector<double>> all = interleavedRounds(kinds, rounds, batch);
        std::vector<std::vector<double>> measured;
        for (const char *kind : {"system", "sqlite", "shell"})
            if (measured.size() < all.size())
                measured.push_back(lessRemovals(desk, kind, all[measured.size()], batch));
        std::printf("\nsqlite, %lld bills, %.0f MB, median over %d rounds (ms per backup, quartiles); load %s\n",
                    static_cast<long long>(bills), QFileInfo(desk.live()).size() / 1e6, rounds,
                    loadAverage().c_str());
        for (size_t k = 0; k < kinds.size(); ++k) {
            const Spread s = spreadOf(measured[k]);
            std::printf("  %-32s %9.1f  (%.1f-%.1f)\n", kinds[k].name.c_str(), s.median / 1e3, s.lowQuartile / 1e3,
                        s.highQuartile / 1e3);
        }
        std::printf("  backup / SQLite's backup steps alone = %s\n",
                    shown(spreadOf(ratios(measured[0], measured[1]))).c_str());
        if (kinds.size() > 2)
            std::printf("  backup / the sqlite3 shell's .backup = %s\n",
                        shown(spreadOf(ratios(measured[0], measured[2]))).c_str());
        std::fflush(stdout);
    }
    return 0;
}
