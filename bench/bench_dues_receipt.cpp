// The cost of recording a dues receipt (the bill's lines locked, its header
// and receipts so far read, the receipt written and the due set on its
// lines, in one writing transaction) in a database of 1,000,000 bills of five
// lines, beside the same statements kept prepared as plain QSqlQuery objects
// on a connection of their own. The kinds are timed side by side in rotating
// rounds, each on its own sequence of bills spread over the database; the
// ratio printed is the median of the rounds' ratios, with its spread. Runs on
// SQLite, and on PostgreSQL when PATHLAB_TEST_PG names a server.
// PATHLAB_BENCH_BILLS overrides the number of bills (1000000),
// PATHLAB_BENCH_ROUNDS the rounds (31) and PATHLAB_BENCH_BATCH the receipts
// each kind records in a round (50).
#include "billing/dues/dues_receipt.h"
#include "common/dates.h"
#include "data/database.h"

#include "bench_support.h"

#include <QCoreApplication>
#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

constexpr int LinesPerBill = 5;
const QDate FirstDay(2020, 1, 1);
const QDate CollectedOn(2026, 1, 5);

// Bills spread over the whole database, one sequence per kind.
class Bills
{
public:
    Bills(qint64 count, qint64 start) : m_count(count), m_drawn(start) {}
    qint64 next() { return (m_drawn++ * 7919) % m_count + 1; }

private:
    qint64 m_count;
    qint64 m_drawn;
};

// The receipt's statements, each prepared once on a plain connection.
class RawReceipt
{
public:
    RawReceipt(const QString &location, Engine engine) : m_connection(location), m_engine(engine)
    {
        const QSqlDatabase db = QSqlDatabase::database(m_connection.name(), false);
        // A writing transaction as the system begins one: on a server its lock and BEGIN in one request.
        m_begin = std::make_unique<QSqlQuery>(db);
        if (engine == Engine::Postgres)
            m_lock = preparedRaw(db, QStringLiteral("SELECT BILL_NO FROM SALES WHERE BILL_NO = ? FOR UPDATE"));
        m_header = preparedRaw(db, QStringLiteral("SELECT BILL_DT, DREF, WT_NAME, TOT_AMT, DISCOUNT, PAYMENT, D_COL_CH "
                                               "FROM SALES WHERE BILL_NO = ? ORDER BY SL"));
        m_received = preparedRaw(db, QStringLiteral("SELECT SUM(DUES_RECE) FROM RECEIVE WHERE DREC_NO = ?"));
        m_insert = preparedRaw(db, QStringLiteral("INSERT INTO RECEIVE (BL_DT, NAME, BL_TOT, BL_DISC, BL_NET, DUES_RECE, "
                                               "DUES_BAL, REC_DT, DREC_NO, DREF) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        m_due = preparedRaw(db, QStringLiteral("UPDATE SALES SET DUE_AMT = ? WHERE BILL_NO = ?"));
    }
    ~RawReceipt()
    {
        for (auto *query : {&m_lock, &m_header, &m_received, &m_insert, &m_due, &m_begin})
            query->reset();
    }

    void record(qint64 bill, qint64 paid)
    {
        if (!m_begin->exec(m_engine == Engine::Sqlite ? QStringLiteral("BEGIN IMMEDIATE")
                                                      : QStringLiteral("SELECT pg_advisory_xact_lock(1); BEGIN")))
            qFatal("raw begin: %s", qPrintable(m_begin->lastError().text()));
        if (m_lock)
            runRaw(*m_lock, {bill});
        runRaw(*m_header, {bill});
        if (!m_header->next())
            qFatal("raw receipt: no bill %lld", static_cast<long long>(bill));
        const QString day = m_header->value(0).toString(), reference = m_header->value(1).toString(),
                      name = m_header->value(2).toString();
        const qint64 gross = m_header->value(3).toLongLong();
        m_header->finish();
        runRaw(*m_received, {bill});
        m_received->next();
        const qint64 received = m_received->value(0).toLongLong();
        m_received->finish();
        const qint64 due = gross - 500 - received - paid;
        runRaw(*m_insert, {day, name, gross, 0, gross, paid, due, dates::toIso(CollectedOn), bill, reference});
        runRaw(*m_due, {due, bill});
        if (!QSqlDatabase::database(m_connection.name(), false).commit())
            qFatal("raw commit failed");
    }

private:
    RawConnection m_connection;
    Engine m_engine;
    std::unique_ptr<QSqlQuery> m_begin, m_lock, m_header, m_received, m_insert, m_due;
};

[[gnu::noinline]] void systemReceipt(Database &db, Bills &bills)
{
    if (!dues_receipt::record(db, bills.next(), 1, CollectedOn))
        qFatal("the receipt found no bill");
}

[[gnu::noinline]] void rawReceipt(RawReceipt &raw, Bills &bills)
{
    raw.record(bills.next(), 1);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const int rounds = setting("PATHLAB_BENCH_ROUNDS", 31);
    const int batch = setting("PATHLAB_BENCH_BATCH", 50);
    const qint64 bills = billCount(1000000);
    for (const QString &engine : engines()) {
        FilledDatabase filled = numberedBills(engine, folder, bills, LinesPerBill, FirstDay);
        RawReceipt raw(filled.scratch->location, filled.db->engine());
        Bills systemBills(bills, 0), rawBills(bills, bills / 2);
        const std::vector<Kind> kinds{
            {"receipt", [&] { systemReceipt(*filled.db, systemBills); }},
            {"raw_kept_statements", [&] { rawReceipt(raw, rawBills); }},
        };
        std::fprintf(stderr, "%s: %d rounds of %d receipts a kind\n", qPrintable(engine), rounds, batch);
        const auto times = interleavedRounds(kinds, rounds, batch);
        std::printf("\n%s, %lld bills: dues receipt %.1f us, raw kept statements %.1f us (medians)\n",
                    qPrintable(engine), static_cast<long long>(bills), spreadOf(times[0]).median,
                    spreadOf(times[1]).median);
        std::printf("  receipt / raw kept statements = %s\n", shown(spreadOf(ratios(times[0], times[1]))).c_str());
        std::fflush(stdout);
    }
    return 0;
}
