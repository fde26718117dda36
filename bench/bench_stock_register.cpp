// The cost of the stock register worked out through the formulations (ITST)
// over the last year of a database of bills of three tests, beside its
// floor: one statement reading the same bill lines grouped by test, on a
// connection of its own. It is timed with 6 formulation lines and again
// with 60, to show that the register does not grow with them. The two are
// timed side by side in rotating rounds and each round's figures compared
// among themselves. Runs on SQLite, and on PostgreSQL when PATHLAB_TEST_PG
// names a server. PATHLAB_BENCH_BILLS overrides the number of bills
// (1000000), PATHLAB_BENCH_ROUNDS the rounds (11) and PATHLAB_BENCH_BATCH
// the registers each kind works out in a round (1).
#include "data/database.h"
#include "purchase/stock/stock_reports.h"

#include "bench_support.h"

#include <QCoreApplication>
#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

constexpr int LinesPerBill = 3;
constexpr int Materials = 20;
const QDate First(2020, 1, 1);

// `bills` bills of the tests TEST 1 to TEST 3, 300 a day; the raw materials
// R 1 to R 20, each bought once a week; a purged day's sales for every
// tenth day. The bill lines are indexed by test and day, as the upgraded
// schema indexes them.
void fill(Database &db, qint64 bills)
{
    const int days = int(bills / 300) + 1;
    Transaction tx(db);
    insertBillLines(db, bills, LinesPerBill, First, QStringLiteral("'PATIENT ' || i"),
                    QStringLiteral("CAST(9000000000 + i AS TEXT)"));
    db.exec(billsAndLinesSql(Materials, 1)
            + QStringLiteral("INSERT INTO SCHEEMR (SG_CODE, SG_NAME, GR_NAME, PRICE, TAX, OD_QTY) "
                             "SELECT 'C' || i, 'R ' || i, 'ML', 10, 0, 100 FROM n"));
    // Rows of `insert` for every `every`th day, each day's date given in it as DAY.
    const auto daily = [&](QString insert, int every) {
        db.exec(QStringLiteral("WITH RECURSIVE d(i) AS (SELECT 0 UNION ALL SELECT i + %1 FROM d WHERE i + %1 < %2) ")
                    .arg(every)
                    .arg(days)
                + insert.replace(QStringLiteral("DAY"), billDateSql(db, First, 1)));
    };
    for (int m = 1; m <= Materials; ++m)
        daily(QStringLiteral("INSERT INTO PUR (BILL_NO, BILL_DT, ITEM, QTY, RATE, AMOUNT) "
                             "SELECT i, DAY, 'R %1', 500, 10, 5000 FROM d")
                  .arg(m),
              7);
    for (int t = 1; t <= LinesPerBill; ++t)
        daily(QStringLiteral("INSERT INTO PURGED_SALES (BILL_DT, ITEM, QTY, AMOUNT) SELECT DAY, 'TEST %1', 300, 30000 FROM d")
                  .arg(t),
              10);
    tx.commit();
    settle(db);
}

// `count` formulation lines: line j takes raw material R (j mod 20) + 1 for test TEST (j mod 3) + 1.
void formulate(Database &db, int count)
{
    db.exec(QStringLiteral("DELETE FROM frmu"));
    db.exec(billsAndLinesSql(count, 1)
            + QStringLiteral("INSERT INTO frmu (item, qty, unit, rm_name, rm_qty) "
                             "SELECT 'TEST ' || ((i - 1) % 3 + 1), 1, 'TEST', 'R ' || ((i - 1) % %1 + 1), 0.5 FROM n")
                  .arg(Materials));
    settle(db);
}

// The floor: the bill lines up to the range's end read in one statement, grouped by test.
class GroupedRead
{
public:
    GroupedRead(const QString &location, const stock_reports::Range &range)
        : m_connection(location), m_query(QSqlDatabase::database(m_connection.name(), false))
    {
        m_query.setForwardOnly(true);
        if (!m_query.prepare(QStringLiteral("SELECT ITEM, SUM(CASE WHEN BILL_DT < ? THEN QTY END), "
                                            "SUM(CASE WHEN BILL_DT >= ? THEN QTY END) FROM SALES WHERE BILL_DT <= ? "
                                            "GROUP BY ITEM")))
            qFatal("grouped read: %s", qPrintable(m_query.lastError().text()));
        const QString from = range.from.toString(Qt::ISODate);
        m_query.addBindValue(from);
        m_query.addBindValue(from);
        m_query.addBindValue(range.to.toString(Qt::ISODate));
    }

    double once()
    {
        if (!m_query.exec())
            qFatal("grouped read: %s", qPrintable(m_query.lastError().text()));
        double sum = 0;
        while (m_query.next())
            sum += m_query.value(1).toDouble() + m_query.value(2).toDouble();
        m_query.finish();
        return sum;
    }

private:
    RawConnection m_connection;
    QSqlQuery m_query;
};

// Every row's stock adds up: opening + bought - used = closing.
void check(const stock_reports::Result &result)
{
    if (result.rows.count() != Materials)
        qFatal("the register listed %lld raw materials", static_cast<long long>(result.rows.count()));
    for (int r = 0; r < result.rows.count(); ++r) {
        const auto value = [&](const char *column) { return result.rows.value(r, QLatin1String(column)).toDouble(); };
        if (std::abs(value("OP") + value("PUR") - value("SALE") - value("STOCK")) > 1e-6 * std::abs(value("STOCK")) + 1e-6)
            qFatal("the stock of row %d does not add up", r);
    }
}

[[gnu::noinline]] void stockRegister(Database &db, const stock_reports::Range &range)
{
    const stock_reports::Result result = stock_reports::ITST(db, range, 100);
    benchmark::DoNotOptimize(result.total);
}

[[gnu::noinline]] void groupedRead(GroupedRead &floor)
{
    benchmark::DoNotOptimize(floor.once());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const int rounds = setting("PATHLAB_BENCH_ROUNDS", 11);
    const int batch = setting("PATHLAB_BENCH_BATCH", 1);
    const qint64 bills = billCount(1000000);
    const QDate last = First.addDays(int(bills / 300));
    const stock_reports::Range range{last.addDays(-364), last};
    for (const QString &engine : engines()) {
        FilledDatabase filled = filledDatabase(
            engine, folder, [bills](Database &db) { fill(db, bills); },
            QStringLiteral("%1 bills of %2 lines, purchases and purged sales").arg(bills).arg(LinesPerBill));
        GroupedRead floor(filled.scratch->location, range);
        for (const int formulationLines : {6, 60}) {
            formulate(*filled.db, formulationLines);
            check(stock_reports::ITST(*filled.db, range, 100));
            std::fprintf(stderr, "%s, %d formulation lines: %d rounds of %d\n", qPrintable(engine), formulationLines,
                         rounds, batch);
            const std::vector<std::vector<double>> times = interleavedRounds(
                {{"stock_register", [&] { stockRegister(*filled.db, range); }},
                 {"grouped_read", [&] { groupedRead(floor); }}},
                rounds, batch);
            std::printf("%s, %lld bills, %d formulation lines: stock register %.1f ms, grouped read %.1f ms "
                        "(medians over %d rounds)\n",
                        qPrintable(engine), static_cast<long long>(bills), formulationLines,
                        spreadOf(times[0]).median / 1000, spreadOf(times[1]).median / 1000, rounds);
            std::printf("  stock register / grouped read = %s (goal: within 2)\n",
                        shown(spreadOf(ratios(times[0], times[1]))).c_str());
            std::fflush(stdout);
        }
    }
    return 0;
}
