/*
 * Makes benchmark databases on SQLite or PostgreSQL, fills them with generated rows, and times and
 * sums up the work done on them. filledDatabase() takes a Scratch through its steps: exists(), and
 * where that is false beginFilling(), the caller's fill, the session closed and fillingDone().
 * `location` can change at both ends of the filling, so it is read afresh for each session. The
 * insert helpers put an INSERT ... SELECT behind a numbering WITH clause, which is why their SQL
 * speaks of i and k. Raw statements go straight to Qt SQL and end the process through qFatal when
 * they fail.
 */
#include "bench_support.h"

#include "data/database.h"
#include "data/schema.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QUuid>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

QString serverUrl()
{
    return qEnvironmentVariable("PATHLAB_TEST_PG");
}

QStringList engines()
{
    QStringList all{QStringLiteral("sqlite")};
    if (!serverUrl().isEmpty())
        all << QStringLiteral("postgres");
    return all;
}

// The server's URL with another database name.
static QString serverDatabase(const QString &name)
{
    QUrl url(serverUrl());
    // Only the path is replaced, so host, port, user and password stay those of the server's URL.
    url.setPath(QLatin1Char('/') + name);
    return url.toString();
}

static void onServer(const QString &statement)
{
    // The session goes to the database serverUrl() names, not to the one the statement is about:
    // PostgreSQL will not drop or rename the database a session is connected to.
    Database(serverUrl(), QStringLiteral("bench-admin")).exec(statement);
}

Scratch::Scratch(const QString &engine, const QTemporaryDir &folder)
{
    if (engine == QLatin1String("postgres")) {
        // Twelve random hex digits keep runs on one server apart. Letters, digits and underscores
        // need no quoting, which matters because a database name cannot be bound as a value.
        m_name = QStringLiteral("pathlab_bench_%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
        onServer(QStringLiteral("CREATE DATABASE %1").arg(m_name));
        location = serverDatabase(m_name);
    } else {
        // On SQLite only a path is chosen here. m_name stays empty, and that is how the other
        // methods tell SQLite from PostgreSQL.
        location = QDir(folder.path()).filePath(QUuid::createUuid().toString(QUuid::Id128) + ".db");
    }
}

Scratch::Scratch(const QString &engine, const QString &kept) : m_kept(true)
{
    // The same `kept` gives the same 16 hex digits, so a later run finds the database again, and
    // any text becomes a legal file or database name. With its prefix and the filling ending the
    // name is 13 + 16 + 8 = 37 characters, within PostgreSQL's limit of 63.
    const QString key =
        QString::fromLatin1(QCryptographicHash::hash(kept.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
    if (engine == QLatin1String("postgres")) {
        m_name = QStringLiteral("pathlab_kept_%1").arg(key);
        location = serverDatabase(m_name);
    } else {
        location = QDir(qEnvironmentVariable("PATHLAB_BENCH_KEEP")).filePath(key + QStringLiteral(".db"));
    }
}

Scratch::~Scratch()
{
    if (m_kept)
        return;
    // PostgreSQL refuses to drop a database that still has sessions, so they must be closed first.
    // FilledDatabase sees to its own: `db` is declared after `scratch` and is therefore destroyed
    // before it.
    if (m_name.isEmpty())
        QFile::remove(location);
    else
        onServer(QStringLiteral("DROP DATABASE %1").arg(m_name));
}

bool Scratch::exists() const
{
    if (!m_kept)
        return false;
    if (m_name.isEmpty())
        return QFile::exists(location);
    // Looks for the final name only, so a database left half filled under the other ending does
    // not count.
    return Database(serverUrl(), QStringLiteral("bench-admin"))
        .scalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"), {m_name})
        .toInt() > 0;
}

// A kept database is filled under its name with this ending, and renamed
// when whole: a run stopped while filling leaves no database to take.
static const QString Filling = QStringLiteral("_filling");

void Scratch::beginFilling()
{
    if (!m_kept)
        return;
    if (m_name.isEmpty()) {
        location += Filling;
        // -wal and -shm are SQLite's write-ahead log and its shared index. Left by a stopped run,
        // they must not lie beside a new database of the same name.
        for (const char *ending : {"", "-wal", "-shm"})
            QFile::remove(location + QLatin1String(ending));
        return;
    }
    // A stopped run may have left this database behind, and CREATE DATABASE would then fail.
    onServer(QStringLiteral("DROP DATABASE IF EXISTS %1%2").arg(m_name, Filling));
    onServer(QStringLiteral("CREATE DATABASE %1%2").arg(m_name, Filling));
    location = serverDatabase(m_name + Filling);
}

void Scratch::fillingDone()
{
    if (!m_kept)
        return;
    if (m_name.isEmpty()) {
        // Takes off the ending beginFilling() added, so that call must have come first;
        // "abc.db_filling" becomes "abc.db".
        const QString filled = location.chopped(Filling.size());
        // QFile::rename does not overwrite: a file already under the kept name ends the run here.
        if (!QFile::rename(location, filled))
            qFatal("the filled database could not be kept as %s", qPrintable(filled));
        location = filled;
        return;
    }
    // The rename needs the database free of sessions, so the filling session has to be closed by
    // now.
    onServer(QStringLiteral("ALTER DATABASE %1%2 RENAME TO %1").arg(m_name, Filling));
    location = serverDatabase(m_name);
}

RawConnection::RawConnection(const QString &location)
{
    // Qt keeps connections in one list by name, and adding a name twice replaces the first, so
    // each object takes a random one. Only the name is stored, because a QSqlDatabase held as a
    // member would still be in use when the destructor removes the connection.
    m_name = QStringLiteral("raw-") + QUuid::createUuid().toString(QUuid::Id128);
    QSqlDatabase db;
    if (Database::isServerUrl(location)) {
        const QUrl url(location);
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
        db.setHostName(url.host());
        // A URL without a port gives -1, which Qt takes as the driver's default.
        db.setPort(url.port());
        // The URL's path begins with a slash that is not part of the database name.
        db.setDatabaseName(url.path().mid(1));
        db.setUserName(url.userName());
        db.setPassword(url.password());
    } else {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(location);
    }
    if (!db.open())
        qFatal("raw connection: %s", qPrintable(db.lastError().text()));
}

RawConnection::~RawConnection()
{
    // `false` keeps Qt from opening the connection just to close it. The handle is a temporary,
    // gone before removeDatabase(); queries on the connection must be gone by then too.
    QSqlDatabase::database(m_name, false).close();
    QSqlDatabase::removeDatabase(m_name);
}

FilledDatabase filledDatabase(const QString &engine, const QTemporaryDir &folder,
                              const std::function<void(Database &)> &fill, const QString &what, Keeping keeping)
{
    FilledDatabase filled;
    const bool keep = keeping == Keeping::Keepable && !qEnvironmentVariableIsEmpty("PATHLAB_BENCH_KEEP");
    // This text is the identity of a kept database. A fill that changes while `what` stays the
    // same would be answered with the old data, so `what` has to tell apart whatever shapes the
    // rows.
    filled.scratch = keep ? std::make_unique<Scratch>(engine, QCoreApplication::applicationName() + QLatin1Char(' ')
                                                                  + engine + QLatin1Char(' ') + what)
                          : std::make_unique<Scratch>(engine, folder);
    if (filled.scratch->exists()) {
        std::fprintf(stderr, "%s: %s kept from an earlier run\n", qPrintable(engine), qPrintable(what));
    } else {
        filled.scratch->beginFilling();
        filled.db = std::make_unique<Database>(filled.scratch->location, QStringLiteral("bench"), true);
        schema::create(*filled.db);
        // Started after the tables are made, so the time told is that of `fill` alone, including
        // any settling it does.
        QElapsedTimer filling;
        filling.start();
        fill(*filled.db);
        std::fprintf(stderr, "%s: %s stored in %.1f s\n", qPrintable(engine), qPrintable(what),
                     filling.elapsed() / 1000.0);
        // Closes the filling session before fillingDone(), which could not rename a PostgreSQL
        // database still in use.
        filled.db.reset();
        filled.scratch->fillingDone();
    }
    filled.db = std::make_unique<Database>(filled.scratch->location, QStringLiteral("bench"));
    return filled;
}

QString billsAndLinesSql(qint64 bills, int lines)
{
    // Each part starts at 1 and adds one while below its limit, so 3 bills and 2 lines give i = 1,
    // 2, 3 and k = 1, 2, and six rows when cross joined.
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1), "
                          "l(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM l WHERE k < %2) ")
        .arg(bills)
        .arg(lines);
}

QString billDateSql(const Database &db, const QDate &first, int perDay)
{
    const QString day = first.toString(Qt::ISODate);
    // i / perDay is a whole-number division on both engines. With 300 a day, bills 1 to 299 fall
    // on `first` and bills 300 to 599 on the day after.
    return db.engine() == Engine::Postgres
               ? QStringLiteral("to_char(DATE '%1' + (i / %2), 'YYYY-MM-DD')").arg(day).arg(perDay)
               : QStringLiteral("date('%1', '+' || (i / %2) || ' days')").arg(day).arg(perDay);
}

void insertBillLines(Database &db, qint64 bills, int lines, const QDate &first, const QString &nameSql,
                     const QString &mobileSql)
{
    // .arg() binds to the second literal alone, the numbering clause having had its own numbers
    // put in already. %1 stands twice, so BILL_DT and M_DT get the same date. `nameSql` and
    // `mobileSql` go in as SQL, not as values, so text in them needs its own quotes.
    db.exec(billsAndLinesSql(bills, lines)
            + QStringLiteral(
                  "INSERT INTO SALES (BILL_NO, BILL_DT, WT_NAME, SL, ITEM, QTY, RATE, AMOUNT, DR_NAME, TS_CODE, GS_CODE, "
                  "TS_TYPE, RPT_REM, T_CODE, USER_NAME, USER_PASS, USER_TYPE, TIME, PAYMENT, DISCP, DISCOUNT, DSAMP, "
                  "CPER, DREF, S_NAME, AGE, SEX, TOT_AMT, DUE_AMT, DLINE, TEST_HEADING, TEST_GROUP, TEST_GROUP_CODE, "
                  "DINV, DSH_DES, DUHID, DMBN, D_COL_CH, D_SALES_PER, M_DT, TEST_PLACE) "
                  "SELECT i, %1, %2, k, 'TEST ' || k, 1, 100, 100, 'Dr. ROY', CAST(100 + k AS TEXT), '01', 'Single', "
                  "' ', '5', 'ADMIN', '', 'SADM', '10:00:00', 500, 0, 0, 'GENERAL', 0, CAST(i AS TEXT), 'Mr. ', '30', "
                  "'Yrs./M', 500, 0, k, 'REPORT', 'GROUP', 1, 'A,B,C,D,E,', 'T', ' ', %3, 0, ' ', %1, 'IN SIDE' "
                  "FROM n CROSS JOIN l")
                  .arg(billDateSql(db, first, 300), nameSql, mobileSql));
}

void insertSavedReports(Database &db, qint64 bills, int tests, const QDate &first, int perDay)
{
    const QString day = billDateSql(db, first, perDay);
    db.exec(billsAndLinesSql(bills, tests)
            + QStringLiteral(
                  "INSERT INTO PER_DT (REF_NO, REC_DT, P_NAME, speci, INV, DOCTOR, DESCRIPTION, TEST_V, GRID_ROW, PAD, "
                  "DR_NAME, age, s_name, l_age, NORMAL_R, T_TYPE, T_CODE, F_TYPE, S_TYPE, TS_CODE, TEST_GROUP_CODE, "
                  "TS_TYPE, USER_NAME, USER_PASS, USER_TYPE, TIME, DCARD, COL_DT, DMETHOD, BILL_NO, D_BL_YN) "
                  "SELECT i, %1, 'PATIENT ' || i, 'SERUM', 'TEST ' || k, 'Dr. ROY', 'LINE 1 OF TEST ' || k, '12', k, 'TEST ' || k, "
                  "'ROY', '30', 'Mr. ', 'Yrs./M', '5-15', ' ', 1, 'mg/dl', ' ', CAST(100 + k AS TEXT), '1', 'Single', "
                  "'LAB', '', 'ADM', '11:00:00', ' ', %1, 'AUTO', i, 0 FROM n CROSS JOIN l")
                  .arg(day));
    // The notes are one row a bill, so this reads from n alone and the line count of 1 plays no
    // part.
    db.exec(billsAndLinesSql(bills, 1)
            + QStringLiteral("INSERT INTO DNOTE_PER (DNT1, DNT2, DREF, BILL_NO) "
                             "SELECT 'FASTING SAMPLE', 'CHECKED TWICE', CAST(i AS TEXT), i FROM n"));
}

void insertRegisterBills(Database &db, qint64 bills, const QDate &first)
{
    const QString date = billDateSql(db, first, 300);
    // The lines cost 101, 102 and 103, so a bill comes to 306. Payment and discount are repeated
    // on each of its lines.
    db.exec(billsAndLinesSql(bills, RegisterLinesPerBill)
            + QStringLiteral(
                  "INSERT INTO SALES (BILL_NO, BILL_DT, WT_NAME, SL, ITEM, QTY, RATE, AMOUNT, DR_NAME, RPT_REM, "
                  "USER_NAME, PAYMENT, DISCOUNT, CPER, DREF, AGE, SEX, DUHID, DMBN, D_SALES_PER, M_DT, TEST_PLACE) "
                  "SELECT i, %1, 'PATIENT ' || i, k, 'TEST ' || k, 1, 100 + k, 100 + k, 'Dr. ROY', ' ', 'ADMIN', 250, "
                  "2.5, 10, CAST(i AS TEXT), '30', 'Yrs./M', 'U-' || i, '98300' || i, 'Mr. SEN', %1, "
                  "CASE WHEN k = 2 THEN 'OUTSIDE' ELSE 'IN SIDE' END FROM n CROSS JOIN l")
                  .arg(date));
    // Counts in tens and checks before adding: 35 bills give 10, 20 and 30. The column is again
    // called i because the date SQL needs it, which dates a collection the same day as its bill.
    db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 10 FROM n WHERE i + 10 <= %1) "
                           "INSERT INTO RECEIVE (BL_DT, NAME, DUES_RECE, REC_DT, DREC_NO, DREF) "
                           "SELECT %2, 'PATIENT ' || i, 50, %2, i, CAST(i AS TEXT) FROM n")
                .arg(bills)
                .arg(date));
}

FilledDatabase numberedBills(const QString &engine, const QTemporaryDir &folder, qint64 bills, int lines,
                             const QDate &first)
{
    return filledDatabase(
        engine, folder,
        [&](Database &db) {
            // One transaction holds the whole insert. settle() has to wait for the commit, since
            // PostgreSQL does not allow VACUUM inside a transaction.
            Transaction tx(db);
            insertBillLines(db, bills, lines, first, QStringLiteral("'PATIENT ' || i"),
                            QStringLiteral("CAST(9000000000 + i AS TEXT)"));
            tx.commit();
            settle(db);
        },
        QStringLiteral("%1 bills of %2 lines").arg(bills).arg(lines));
}

std::unique_ptr<QSqlQuery> preparedRaw(const QSqlDatabase &db, const QString &sql)
{
    auto query = std::make_unique<QSqlQuery>(db);
    // Has to be set before the query is run, as it decides how the driver fetches the rows.
    query->setForwardOnly(db.driverName() != QLatin1String("QPSQL"));
    if (!query->prepare(sql))
        qFatal("raw prepare: %s", qPrintable(query->lastError().text()));
    return query;
}

QString rawInsertSql(const QString &table)
{
    QStringList names, marks;
    // Names and marks grow together, so the nth value runRaw() binds belongs to the nth column of
    // the schema. The result of find() is used at once: `table` must be one the schema has.
    for (const schema::Column &c : schema::find(table)->columns) {
        names << c.name;
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(','), marks.join(','));
}

void runRaw(QSqlQuery &query, const QVariantList &values)
{
    for (qsizetype i = 0; i < values.size(); ++i)
        query.bindValue(int(i), values.at(i));
    if (!query.exec())
        qFatal("raw statement: %s", qPrintable(query.lastError().text()));
}

int readAllRows(QSqlQuery &query, const QVariantList &params)
{
    runRaw(query, params);
    // Taken after the query has run, when the columns of its result are known, and once rather
    // than for every row.
    const int columns = query.record().count();
    int rows = 0;
    // Adding up the text sizes gives the reads a result, and DoNotOptimize() below keeps the
    // compiler from dropping it.
    qint64 sink = 0;
    while (query.next()) {
        for (int c = 0; c < columns; ++c)
            sink += query.value(c).toString().size();
        ++rows;
    }
    // Lets go of the result but keeps the statement prepared for the next call.
    query.finish();
    benchmark::DoNotOptimize(sink);
    return rows;
}

// Must be called outside a transaction. Statistics come before the checkpoint, so that what
// ANALYZE writes is flushed as well; TRUNCATE also cuts SQLite's log to zero length.
void settle(Database &db)
{
    if (db.engine() == Engine::Postgres) {
        db.exec(QStringLiteral("VACUUM ANALYZE"));
        db.exec(QStringLiteral("CHECKPOINT"));
    } else {
        db.exec(QStringLiteral("ANALYZE"));
        db.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
}

// The factor that turns a time in `unit` into microseconds: 2 ms times 1e3 is 2000.
static double microseconds(benchmark::TimeUnit unit)
{
    switch (unit) {
    case benchmark::kNanosecond: return 1e-3;
    case benchmark::kMicrosecond: return 1.0;
    case benchmark::kMillisecond: return 1e3;
    case benchmark::kSecond: return 1e6;
    }
    return 1.0;
}

void Recorder::ReportRuns(const std::vector<Run> &runs)
{
    ConsoleReporter::ReportRuns(runs);
    // Medians exist only for benchmarks run with repetitions; others leave no entry. The key is
    // the function name without arguments, so of several argument sets the last one reported
    // stays.
    for (const Run &run : runs)
        if (!run.error_occurred && run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
            times[run.run_name.function_name] = run.GetAdjustedRealTime() * microseconds(run.time_unit);
}

std::vector<std::vector<double>> interleavedRounds(const std::vector<Kind> &kinds, int rounds, int batch)
{
    using Clock = std::chrono::steady_clock;
    const size_t count = kinds.size();
    std::vector<std::vector<double>> times(count);
    for (int round = -1; round < rounds; ++round) {
        for (size_t step = 0; step < count; ++step) {
            // Round -1 is the warm-up. With three kinds it runs 0 1 2, round 0 runs 1 2 0 and
            // round 1 runs 2 0 1.
            const size_t k = (size_t(round + 1) + step) % count;
            const Clock::time_point start = Clock::now();
            for (int i = 0; i < batch; ++i)
                kinds[k].once();
            const std::chrono::duration<double, std::micro> spent = Clock::now() - start;
            if (round >= 0)
                times[k].push_back(spent.count() / batch);
        }
        if (round >= 0 && (round + 1) % 10 == 0)
            std::fprintf(stderr, "  %d of %d rounds\n", round + 1, rounds);
    }
    return times;
}

// The value at `fraction` of the way through sorted `values`, between neighbours.
static double quantile(const std::vector<double> &sorted, double fraction)
{
    // `sorted` must not be empty, or size() - 1 would wrap round. For 10, 20, 30, 40 and 0.25 the
    // place is 0.75, so the result is 10 + 10 * 0.75 = 17.5. The limit on `above` covers the last
    // value, which has no neighbour.
    const double at = fraction * double(sorted.size() - 1);
    const size_t below = size_t(at);
    const size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (sorted[above] - sorted[below]) * (at - double(below));
}

// Sorts its own copy: the caller's figures stay in round order, which ratios() needs to pair them.
// No figures give a Spread of zeros.
Spread spreadOf(std::vector<double> values)
{
    Spread spread;
    if (values.empty())
        return spread;
    std::sort(values.begin(), values.end());
    spread.median = quantile(values, 0.5);
    spread.lowQuartile = quantile(values, 0.25);
    spread.highQuartile = quantile(values, 0.75);
    spread.lowest = values.front();
    spread.highest = values.back();
    return spread;
}

std::vector<double> ratios(const std::vector<double> &a, const std::vector<double> &b)
{
    std::vector<double> result;
    // Pairs figures of the same round and stops at the shorter list.
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        result.push_back(a[i] / b[i]);
    return result;
}

std::string shown(const Spread &spread)
{
    char text[128];
    std::snprintf(text, sizeof text, "%.3f (quartiles %.3f-%.3f, all %.3f-%.3f)", spread.median, spread.lowQuartile,
                  spread.highQuartile, spread.lowest, spread.highest);
    return text;
}

int setting(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    // Unset, not a number, zero and negative all give the fallback.
    return ok && value > 0 ? value : fallback;
}

QList<qint64> billCounts(const QString &fallback)
{
    const QString wanted = qEnvironmentVariable("PATHLAB_BENCH_BILLS", fallback);
    QList<qint64> all;
    // Spaces round a number are allowed; a piece that is no number becomes 0.
    for (const QString &count : wanted.split(QLatin1Char(','), Qt::SkipEmptyParts))
        all << count.trimmed().toLongLong();
    return all;
}

qint64 billCount(qint64 fallback)
{
    // Takes the first number of a list. `fallback` serves twice: as text when the variable is
    // unset, and as the value when the list comes out empty.
    return billCounts(QString::number(fallback)).value(0, fallback);
}

std::string loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readLine().trimmed().toStdString() : std::string("unknown");
}

ShuffledKeys::ShuffledKeys(std::vector<qint64> keys, unsigned seed) : m_order(std::move(keys))
{
    // The same keys and seed give the same order at every run, so kinds need different seeds to
    // differ.
    std::mt19937 shuffle(seed);
    std::shuffle(m_order.begin(), m_order.end(), shuffle);
}

qint64 ShuffledKeys::next()
{
    // Starts over after the last key, so it can be called without end; the list must not be empty.
    return m_order[m_drawn++ % m_order.size()];
}

std::vector<qint64> spreadKeys(qint64 range, qint64 count)
{
    std::vector<qint64> keys;
    // Steps by a prime and wraps: a range of 10000 gives 1, 7920, 5839 and so on. Keys do not
    // repeat within the first `range` of them unless `range` is a multiple of 7919.
    for (qint64 i = 0; i < count; ++i)
        keys.push_back((i * 7919) % range + 1);
    return keys;
}

std::vector<qint64> ownKeys(qint64 range, int side, int sides)
{
    std::vector<qint64> all(static_cast<size_t>(range));
    for (qint64 key = 1; key <= range; ++key)
        all[size_t(key - 1)] = key;
    // The seed is fixed because each side shuffles for itself: only with the same order everywhere
    // do the shares not overlap.
    std::mt19937 shuffle(20240501);
    std::shuffle(all.begin(), all.end(), shuffle);
    if (range < sides)
        return all;
    std::vector<qint64> own;
    // Deals like cards: of 7 keys and 3 sides, side 1 gets places 1 and 4. `side` must be from 0
    // to sides - 1.
    for (size_t at = size_t(side); at < all.size(); at += size_t(sides))
        own.push_back(all[at]);
    return own;
}
