// The cost of the record purge of one month (the month's bill lines, bill
// totals and saved results deleted, what they sold kept) in a database of
// 1,000,000 bills of five lines with a saved result line for every line
// billed, spread over 24 months, beside the same statements run through
// prepared QSqlQuery objects on a connection of their own: the deletes
// through the indexes on the day. Each purge takes a month of its own, the
// system the even months and the floor the odd ones, timed side by side in
// rotating rounds; the ratio printed is the median of the rounds' ratios,
// with its spread. Runs on SQLite, and on PostgreSQL when PATHLAB_TEST_PG
// names a server. PATHLAB_BENCH_BILLS overrides the number of bills
// (1000000), PATHLAB_BENCH_ROUNDS the rounds (9, at most 11: a purge a kind
// a round, and one to warm up).
#include "billing/bill/bill_cancel.h"
#include "billing/saved/record_purge.h"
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
constexpr int Months = 24;
const QDate FirstDay(2020, 1, 1);

// `bills` bills over 24 months, and one saved result line for every line billed.
void fill(Database &db, qint64 bills)
{
    const int perDay = int(std::max<qint64>(1, bills / FirstDay.daysTo(FirstDay.addMonths(Months))));
    Transaction tx(db);
    insertBillLines(db, bills, LinesPerBill, FirstDay, QStringLiteral("'PATIENT ' || i"),
                    QStringLiteral("CAST(9000000000 + i AS TEXT)"));
    db.exec(billsAndLinesSql(bills, LinesPerBill)
            + QStringLiteral(
                  "INSERT INTO PER_DT (REF_NO, REC_DT, P_NAME, speci, INV, DESCRIPTION, TEST_V, GRID_ROW, PAD, TS_CODE, "
                  "T_CODE, BILL_NO) SELECT i, %1, 'PATIENT ' || i, 'SERUM', 'TEST ' || k, 'LINE', '12', k, "
                  "'TEST ' || k, CAST(100 + k AS TEXT), 1, i FROM n CROSS JOIN l")
                  .arg(billDateSql(db, FirstDay, perDay)));
    tx.commit();
    settle(db);
}

struct Month
{
    QDate from, to;
};

// Months of their own for one kind: every other month from `first`.
class MonthsOf
{
public:
    explicit MonthsOf(int first) : m_next(first) {}
    Month next()
    {
        if (m_next >= Months)
            qFatal("no month left to purge: fewer rounds");
        const QDate from = FirstDay.addMonths(m_next);
        m_next += 2;
        return {from, from.addMonths(1).addDays(-1)};
    }

private:
    int m_next;
};

// The purge's statements, each prepared once on a plain connection.
class RawPurge
{
public:
    RawPurge(const QString &location, const Database &db) : m_connection(location), m_engine(db.engine())
    {
        const QSqlDatabase connection = QSqlDatabase::database(m_connection.name(), false);
        m_statements.push_back(preparedRaw(
            connection, QStringLiteral("INSERT INTO PURGED_SALES (BILL_DT, ITEM, QTY, AMOUNT) SELECT BILL_DT, ITEM, "
                                       "SUM(QTY), SUM(AMOUNT) FROM SALES WHERE BILL_DT BETWEEN ? AND ? AND %1 "
                                       "GROUP BY BILL_DT, ITEM")
                            .arg(bill_cancel::countedLineSql(db))));
        for (const char *table : {"SALES", "DSALE", "dueS_rec"})
            m_statements.push_back(preparedRaw(
                connection, QStringLiteral("DELETE FROM %1 WHERE BILL_DT BETWEEN ? AND ?").arg(QLatin1String(table))));
        m_statements.push_back(preparedRaw(connection, QStringLiteral("DELETE FROM PER_DT WHERE REC_DT BETWEEN ? AND ?")));
    }
    ~RawPurge() { m_statements.clear(); }

    void purge(const Month &month)
    {
        QSqlDatabase connection = QSqlDatabase::database(m_connection.name(), false);
        QSqlQuery begin(connection);
        if (!begin.exec(m_engine == Engine::Sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN")))
            qFatal("raw begin: %s", qPrintable(begin.lastError().text()));
        for (const auto &statement : m_statements) {
            statement->bindValue(0, dates::toIso(month.from));
            statement->bindValue(1, dates::toIso(month.to));
            if (!statement->exec())
                qFatal("raw purge: %s", qPrintable(statement->lastError().text()));
        }
        if (!connection.commit())
            qFatal("raw commit: %s", qPrintable(connection.lastError().text()));
    }

private:
    RawConnection m_connection;
    Engine m_engine;
    std::vector<std::unique_ptr<QSqlQuery>> m_statements;
};

[[gnu::noinline]] void systemPurge(Database &db, MonthsOf &months)
{
    const Month month = months.next();
    record_purge::purge(db, month.from, month.to);
}

[[gnu::noinline]] void rawPurge(RawPurge &raw, MonthsOf &months)
{
    raw.purge(months.next());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const int rounds = std::min(setting("PATHLAB_BENCH_ROUNDS", 9), Months / 2 - 1);
    const qint64 bills = billCount(1000000);
    for (const QString &engine : engines()) {
        FilledDatabase filled =
            filledDatabase(engine, folder, [bills](Database &db) { fill(db, bills); },
                           QStringLiteral("%1 bills of %2 lines and their results over %3 months")
                               .arg(bills)
                               .arg(LinesPerBill)
                               .arg(Months));
        RawPurge raw(filled.scratch->location, *filled.db);
        MonthsOf systemMonths(0), rawMonths(1);
        const std::vector<Kind> kinds{
            {"purge", [&] { systemPurge(*filled.db, systemMonths); }},
            {"raw_deletes", [&] { rawPurge(raw, rawMonths); }},
        };
        std::fprintf(stderr, "%s: %d rounds of one month's purge a kind\n", qPrintable(engine), rounds);
        const auto times = interleavedRounds(kinds, rounds, 1);
        std::printf("\n%s, %lld bills: purge of a month %.1f ms, raw deletes %.1f ms (medians)\n", qPrintable(engine),
                    static_cast<long long>(bills), spreadOf(times[0]).median / 1000, spreadOf(times[1]).median / 1000);
        std::printf("  purge / raw deletes = %s\n", shown(spreadOf(ratios(times[0], times[1]))).c_str());
        std::fflush(stdout);
    }
    return 0;
}
