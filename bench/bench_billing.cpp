// The cost of saving a bill of five lines and of finding a bill by its
// reference, on a database already holding 10,000 and 1,000,000 bills, beside
// the raw cost of inserting the same rows with one prepared statement per
// table in one transaction. Runs on SQLite, and on PostgreSQL when
// PATHLAB_TEST_PG names a server. PATHLAB_BENCH_BILLS overrides the sizes
// ("10000,1000000").
#include "billing/bill_numbering.h"
#include "billing/bill_save.h"
#include "data/database.h"
#include "data/schema.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <QUuid>
#include <cstdio>
#include <map>
#include <memory>

namespace {

constexpr int LinesPerBill = 5;
constexpr qint64 RawNumbersFrom = 1'000'000'000;

QList<qint64> sizes()
{
    const QString wanted = qEnvironmentVariable("PATHLAB_BENCH_BILLS", QStringLiteral("10000,1000000"));
    QList<qint64> all;
    for (const QString &size : wanted.split(QLatin1Char(','), Qt::SkipEmptyParts))
        all << size.trimmed().toLongLong();
    return all;
}

QString billDateSql(const Database &db)
{
    return db.engine() == Engine::Postgres ? QStringLiteral("to_char(DATE '2020-01-01' + (i / 300), 'YYYY-MM-DD')")
                                           : QStringLiteral("date('2020-01-01', '+' || (i / 300) || ' days')");
}

// Fills the bill tables with `bills` bills of five lines, 300 a day.
void fill(Database &db, qint64 bills)
{
    const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1), "
                                           "l(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM l WHERE k < %2) ")
                                .arg(bills)
                                .arg(LinesPerBill);
    const QString date = billDateSql(db);
    Transaction tx(db);
    db.exec(numbers
            + QStringLiteral(
                  "INSERT INTO SALES (BILL_NO, BILL_DT, WT_NAME, SL, ITEM, QTY, RATE, AMOUNT, DR_NAME, TS_CODE, GS_CODE, "
                  "TS_TYPE, RPT_REM, T_CODE, USER_NAME, USER_PASS, USER_TYPE, TIME, PAYMENT, DISCP, DISCOUNT, DSAMP, "
                  "CPER, DREF, S_NAME, AGE, SEX, TOT_AMT, DUE_AMT, DLINE, TEST_HEADING, TEST_GROUP, TEST_GROUP_CODE, "
                  "DINV, DSH_DES, DUHID, DMBN, D_COL_CH, D_SALES_PER, M_DT, TEST_PLACE) "
                  "SELECT i, %1, 'PATIENT ' || i, k, 'TEST ' || k, 1, 100, 100, 'Dr. ROY', '101', '01', 'Single', ' ', "
                  "'5', 'ADMIN', '', 'SADM', '10:00:00', 500, 0, 0, 'GENERAL', 0, CAST(i AS TEXT), 'Mr. ', '30', "
                  "'Yrs./M', 500, 0, 1, 'REPORT', 'GROUP', 1, 'A,B,C,D,E,', 'T', ' ', '9830000000', 0, ' ', %1, "
                  "'IN SIDE' FROM n CROSS JOIN l")
                  .arg(date));
    db.exec(numbers
            + QStringLiteral("INSERT INTO DSALE (BILL_NO, BILL_DT, bill_time, name, gross, discount, net_amount, payment, "
                             "dues, amt_refund, DREF, bill_group, bill_group_code, sales_per, med_dt, amt_out) "
                             "SELECT i, %1, '10:00:00', 'PATIENT ' || i, 500, 0, 500, 500, 0, 0, CAST(i AS TEXT), ' ', "
                             "0, ' ', %1, 0 FROM n")
                  .arg(date));
    tx.commit();
    // Settle the database before timing: statistics, and the filled pages
    // written out, so that no benchmark pays for the filling.
    if (db.engine() == Engine::Postgres) {
        db.exec(QStringLiteral("VACUUM ANALYZE"));
        db.exec(QStringLiteral("CHECKPOINT"));
    } else {
        db.exec(QStringLiteral("ANALYZE"));
        db.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
}

bill_save::Bill fiveLineBill()
{
    bill_save::Bill bill;
    bill_save::Header &h = bill.header;
    h.billDate = QDate(2024, 3, 5);
    h.medicalDate = h.billDate;
    h.name = QStringLiteral("RAVI KUMAR");
    h.title = QStringLiteral("Mr. ");
    h.age = QStringLiteral("25");
    h.ageSex = QStringLiteral("Yrs./M");
    h.mobile = QStringLiteral("9830012345");
    h.patientType = QStringLiteral("GENERAL");
    h.doctor = QStringLiteral("Dr. ROY");
    h.shortNames = QStringLiteral("A,B,C,D,E,");
    h.total = QStringLiteral("1500.00");
    h.discount = QStringLiteral("0");
    h.collectionCharge = QStringLiteral("0");
    h.net = QStringLiteral("1500.00");
    h.paid = QStringLiteral("1500");
    for (int k = 1; k <= bill_lines::Lines; ++k) {
        bill_lines::Line line;
        if (k <= LinesPerBill) {
            const QStringList cells{QStringLiteral("TEST %1").arg(k), "1", "300", "300", "101", "01", "Single", "5", "0",
                                    "1", "REPORT", "GROUP", "1", "T", "IN SIDE"};
            for (int c = 1; c <= bill_lines::Columns; ++c)
                line[size_t(c)] = cells.at(c - 1);
        }
        bill.lines << line;
    }
    return bill;
}

const bill_save::Stamp Stamp{QStringLiteral("ADMIN"), QStringLiteral("SADM"), QTime(10, 0)};

// Inserts the same rows as a save with one prepared statement per table, on a connection of its own.
class RawInserter
{
public:
    explicit RawInserter(const QString &location)
    {
        m_name = QStringLiteral("raw-") + QUuid::createUuid().toString(QUuid::Id128);
        QSqlDatabase db;
        if (Database::isServerUrl(location)) {
            const QUrl url(location);
            db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
            db.setHostName(url.host());
            db.setPort(url.port());
            db.setDatabaseName(url.path().mid(1));
            db.setUserName(url.userName());
            db.setPassword(url.password());
        } else {
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
            db.setDatabaseName(location);
        }
        if (!db.open())
            qFatal("raw connection: %s", qPrintable(db.lastError().text()));
        m_sales = std::make_unique<QSqlQuery>(db);
        m_dsale = std::make_unique<QSqlQuery>(db);
        m_sales->prepare(insertSql(QStringLiteral("SALES")));
        m_dsale->prepare(insertSql(QStringLiteral("DSALE")));
    }
    ~RawInserter()
    {
        m_sales.reset();
        m_dsale.reset();
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }

    void insert(const QVariantList &dsale, const QList<QVariantList> &sales)
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.transaction();
        run(*m_dsale, dsale);
        for (const QVariantList &row : sales)
            run(*m_sales, row);
        if (!db.commit())
            qFatal("raw commit: %s", qPrintable(db.lastError().text()));
    }

private:
    static QString insertSql(const QString &table)
    {
        QStringList names, marks;
        for (const schema::Column &c : schema::find(table)->columns) {
            names << c.name;
            marks << QStringLiteral("?");
        }
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(','), marks.join(','));
    }
    static void run(QSqlQuery &query, const QVariantList &values)
    {
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values.at(i));
        if (!query.exec())
            qFatal("raw insert: %s", qPrintable(query.lastError().text()));
    }

    QString m_name;
    std::unique_ptr<QSqlQuery> m_sales, m_dsale;
};

// One engine and size: the filled database and the counters that keep every stored bill's numbers apart.
struct Case
{
    std::unique_ptr<Scratch> scratch;
    std::unique_ptr<Database> db;
    std::unique_ptr<RawInserter> raw;
    qint64 bills = 0;
    qint64 nextDeskNumber = 0;
    qint64 nextRawNumber = RawNumbersFrom;
    bill_save::Bill bill = fiveLineBill();
};

void saveNumberedAtTheDesk(benchmark::State &state, Case *c)
{
    bill_save::Numbering numbering;
    for (auto _ : state) {
        const QString number = QString::number(c->nextDeskNumber++);
        c->bill.header.billNumber = number;
        c->bill.header.reference = number;
        const bill_save::Outcome outcome = bill_save::save(*c->db, c->bill, Stamp, numbering);
        if (outcome.refusal || !outcome.notices.isEmpty())
            state.SkipWithError("the bill was not saved under its own numbers");
    }
}

void saveNumberedAtTheSave(benchmark::State &state, Case *c)
{
    bill_save::Numbering numbering;
    numbering.atSave = true;
    for (auto _ : state)
        bill_save::save(*c->db, c->bill, Stamp, numbering);
}

void rawInsert(benchmark::State &state, Case *c)
{
    QVariantList dsale = bill_save::dsaleRow(c->bill, 0, QString(), Stamp);
    QList<QVariantList> sales = bill_save::salesRows(c->bill, 0, QString(), Stamp);
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 number = c->nextRawNumber++;
        dsale[0] = number;
        dsale[10] = QString::number(number);
        for (QVariantList &row : sales) {
            row[0] = number;
            row[23] = QString::number(number);
        }
        state.ResumeTiming();
        c->raw->insert(dsale, sales);
    }
}

void lookupByReference(benchmark::State &state, Case *c)
{
    const QString reference = QString::number(c->bills / 2);
    for (auto _ : state) {
        const bool found = bill_numbering::referenceTaken(*c->db, reference, std::nullopt);
        benchmark::DoNotOptimize(found);
        if (!found)
            state.SkipWithError("the bill was not found");
    }
}

std::string key(const char *what, const QString &engine, qint64 bills)
{
    return QStringLiteral("%1/%2/%3").arg(QLatin1String(what), engine).arg(bills).toStdString();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir folder;
    const QStringList engines = ::engines();
    Recorder recorder;
    for (const QString &engine : engines) {
        for (const qint64 bills : sizes()) {
            Case c;
            c.bills = bills;
            c.nextDeskNumber = bills + 1;
            c.scratch = std::make_unique<Scratch>(engine, folder);
            c.db = std::make_unique<Database>(c.scratch->location, QStringLiteral("bench"), true);
            schema::create(*c.db);
            QElapsedTimer filling;
            filling.start();
            fill(*c.db, bills);
            std::fprintf(stderr, "%s: %lld bills of %d lines stored in %.1f s\n", qPrintable(engine),
                         static_cast<long long>(bills), LinesPerBill, filling.elapsed() / 1000.0);
            c.raw = std::make_unique<RawInserter>(c.scratch->location);
            // Repeated, the median taken: a save's time is mostly the disk's flush, which other work on the
            // machine makes vary.
            const auto add = [&](const char *what, void (*run)(benchmark::State &, Case *)) {
                benchmark::RegisterBenchmark(key(what, engine, bills).c_str(), run, &c)
                    ->UseRealTime()
                    ->Repetitions(5)
                    ->ReportAggregatesOnly(true);
            };
            add("save", saveNumberedAtTheDesk);
            add("save_numbered_at_save", saveNumberedAtTheSave);
            add("raw_insert", rawInsert);
            add("lookup_by_reference", lookupByReference);
            benchmark::RunSpecifiedBenchmarks(&recorder);
            benchmark::ClearRegisteredBenchmarks();
            c.raw.reset();
            c.db.reset();
        }
    }

    std::printf("\nratios (real time)\n");
    const QList<qint64> all = sizes();
    for (const QString &engine : engines) {
        for (const qint64 bills : all) {
            const double raw = recorder.times[key("raw_insert", engine, bills)];
            std::printf("%-8s %9lld bills: save / raw insert = %.2f, save numbered at the save / raw insert = %.2f\n",
                        qPrintable(engine), static_cast<long long>(bills),
                        recorder.times[key("save", engine, bills)] / raw,
                        recorder.times[key("save_numbered_at_save", engine, bills)] / raw);
        }
        if (all.size() >= 2) {
            const qint64 small = all.first(), large = all.last();
            for (const char *what : {"save", "save_numbered_at_save", "raw_insert", "lookup_by_reference"})
                std::printf("%-8s %-22s at %lld / at %lld bills = %.2f\n", qPrintable(engine), what,
                            static_cast<long long>(large), static_cast<long long>(small),
                            recorder.times[key(what, engine, large)] / recorder.times[key(what, engine, small)]);
        }
    }
    benchmark::Shutdown();
    return 0;
}
