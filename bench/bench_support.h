#pragma once
#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Database;
class QDate;
class QSqlDatabase;
class QSqlQuery;
class QTemporaryDir;

// What the benchmarks share: the PostgreSQL server they may run on, a
// database of their own, and the times they report.

// The server named by PATHLAB_TEST_PG; empty when none is.
QString serverUrl();
// "sqlite", and "postgres" when a server is named.
QStringList engines();

// A database of its own for one run on one engine ("sqlite" or "postgres"),
// dropped afterwards; or, when `kept` names one, the database kept under that
// name for later runs (PATHLAB_BENCH_KEEP), which stays.
class Scratch
{
public:
    Scratch(const QString &engine, const QTemporaryDir &folder);
    Scratch(const QString &engine, const QString &kept);
    ~Scratch();
    Scratch(const Scratch &) = delete;
    Scratch &operator=(const Scratch &) = delete;

    // Whether a kept database of that name is there, filled by an earlier run.
    bool exists() const;
    // Makes the database, empty, under a name of its own until fillingDone().
    void beginFilling();
    // Gives the filled database its kept name.
    void fillingDone();

    QString location;

private:
    QString m_name;
    bool m_kept = false;
};

// A plain Qt SQL connection of its own to `location` (a SQLite file or a
// server URL), for the raw figures the system's own are compared with;
// closed and removed with the object.
class RawConnection
{
public:
    explicit RawConnection(const QString &location);
    ~RawConnection();
    RawConnection(const RawConnection &) = delete;
    RawConnection &operator=(const RawConnection &) = delete;

    QString name() const { return m_name; }

private:
    QString m_name;
};

// A database of its own on `engine` with every table, filled by `fill`; the
// time the filling took is told on standard error, as the filling of `what`.
// The system's session `db` is opened afresh after the filling, as a raw
// connection is: neither begins with what the filling left in its session.
//
// A benchmark whose runs leave its data as they found it may be `Keepable`:
// then, when PATHLAB_BENCH_KEEP names a folder, the filled database is kept
// for later runs of the same benchmark and `what` (a SQLite file in that
// folder, a database of the server), and a later run takes it unfilled. A
// large database is filled once, not at every run. Keep the folder out of
// the source tree, under /tmp.
struct FilledDatabase
{
    std::unique_ptr<Scratch> scratch;
    std::unique_ptr<Database> db;
};
enum class Keeping { Dropped, Keepable };
FilledDatabase filledDatabase(const QString &engine, const QTemporaryDir &folder,
                              const std::function<void(Database &)> &fill, const QString &what,
                              Keeping keeping = Keeping::Dropped);

// Filling a database of bills in one statement a table: the WITH clause
// numbering the bills i from 1 to `bills` and their lines k from 1 to `lines`,
// for an INSERT ... SELECT ... FROM n CROSS JOIN l (or FROM n alone).
QString billsAndLinesSql(qint64 bills, int lines);
// SQL of bill i's date as stored: `perDay` bills a day from `first`.
QString billDateSql(const Database &db, const QDate &first, int perDay);
// The bill lines of `bills` bills of `lines` lines, every column of SALES
// filled as a saved bill fills it: test k of bill i is 'TEST k' (code 100 + k,
// amount 100), the reference is i, and `nameSql` and `mobileSql` are SQL of i
// giving the patient's name and mobile number.
void insertBillLines(Database &db, qint64 bills, int lines, const QDate &first, const QString &nameSql,
                     const QString &mobileSql);
// Saved laboratory reports of bills 1 to `bills`, billed `perDay` a day from
// `first`, as a save stores them: for test k of each bill a PER_DT row
// (reference and bill number i, line 1 of test k with the result '12') and
// the bill's DNOTE_PER row of notes.
void insertSavedReports(Database &db, qint64 bills, int tests, const QDate &first, int perDay);
// Bills 1 to `bills` as the registers read them, 300 a day from `first`:
// three lines each (tests 1 to 3 at 100 + k, the second done outside), a
// discount of 2.5 and 250 paid at billing; a collection of 50 on every tenth.
constexpr int RegisterLinesPerBill = 3;
void insertRegisterBills(Database &db, qint64 bills, const QDate &first);
// A database of its own on `engine` holding `bills` bills of `lines` lines
// (insertBillLines), 300 a day from `first`: bill i's patient is 'PATIENT i',
// with the mobile number 9000000000 + i.
FilledDatabase numberedBills(const QString &engine, const QTemporaryDir &folder, qint64 bills, int lines,
                             const QDate &first);
// A statement on a raw connection, prepared once and read as the system's
// kept statements are: forward only on SQLite; on a server its rows whole, as
// the client library hands them (read forward only, they would come one row
// a request). One that cannot be prepared ends the run.
std::unique_ptr<QSqlQuery> preparedRaw(const QSqlDatabase &db, const QString &sql);
// An INSERT of every column of `table`, in the table's order, as a save names them.
QString rawInsertSql(const QString &table);
// Runs a prepared raw statement with `values` bound in order; a failure ends the run.
void runRaw(QSqlQuery &query, const QVariantList &values);
// Runs a prepared raw query with `params` bound in order and reads every
// column of every row as text; gives the number of rows. A failure ends the run.
int readAllRows(QSqlQuery &query, const QVariantList &params);
// Settles a filled database before timing: statistics, and the filled pages
// written out, so that no benchmark pays for the filling.
void settle(Database &db);

// Keeps each benchmark's median real time per iteration over its repetitions, in microseconds.
class Recorder : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override;
    std::map<std::string, double> times;
};

// Side-by-side timing. Each round runs every kind for a batch of iterations,
// the kinds in an order that turns by one from round to round, so that what
// else the machine does meanwhile falls on all of them alike and a figure is
// compared with the others of its own round.
struct Kind
{
    std::string name;
    std::function<void()> once; // one iteration
};

// Microseconds per iteration of each kind in each round, times[kind][round];
// a first round, run to warm up, is left out.
std::vector<std::vector<double>> interleavedRounds(const std::vector<Kind> &kinds, int rounds, int batch);

// The middle of a set of figures and how far they spread.
struct Spread
{
    double median = 0;
    double lowQuartile = 0, highQuartile = 0;
    double lowest = 0, highest = 0;
};
Spread spreadOf(std::vector<double> values);
// Figure by figure, a[i] / b[i].
std::vector<double> ratios(const std::vector<double> &a, const std::vector<double> &b);
// "1.04 (quartiles 1.01-1.07, all 0.95-1.20)"
std::string shown(const Spread &spread);

// A setting of the benchmarks: the whole number in the environment variable `name`, else `fallback`.
int setting(const char *name, int fallback);
// The numbers of bills PATHLAB_BENCH_BILLS names, separated by commas ("10000,1000000"), else those of `fallback`.
QList<qint64> billCounts(const QString &fallback);
// The one number of bills PATHLAB_BENCH_BILLS names, else `fallback`.
qint64 billCount(qint64 fallback);
// The machine's load averages as /proc/loadavg gives them, to print beside a figure.
std::string loadAverage();

// The keys one kind looks up, in an order of its own: every kind looks up the
// same keys, each in another order, so that no kind finds the pages another
// just read waiting for it.
class ShuffledKeys
{
public:
    ShuffledKeys(std::vector<qint64> keys, unsigned seed);
    qint64 next();

private:
    std::vector<qint64> m_order;
    size_t m_drawn = 0;
};
// `count` keys from 1 to `range`, spread over the whole range.
std::vector<qint64> spreadKeys(qint64 range, qint64 count);
// The keys from 1 to `range` dealt to `sides` sides, the share of side
// `side` (from 0) in an order that spreads it over the whole range: no side
// reads a key another reads, so that none finds the pages of another's last
// read waiting for it. With fewer keys than sides, every side has them all.
std::vector<qint64> ownKeys(qint64 range, int side, int sides);
