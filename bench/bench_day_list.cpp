// The cost of the report window's day list on a busy day (300 bills of five
// lines) in a database of 1,000,000 bills, beside the same statement read
// column by column through one prepared QSqlQuery on a connection of its own,
// building the same list. The kinds are timed side by side in rotating rounds,
// each reading days of its own (none the other reads) spread over the whole
// database; the ratio printed is the median of the rounds' ratios, with its
// spread. Runs on
// SQLite, and on PostgreSQL when PATHLAB_TEST_PG names a server.
// PATHLAB_BENCH_BILLS overrides the number of bills (1000000),
// PATHLAB_BENCH_ROUNDS the rounds (31) and PATHLAB_BENCH_BATCH the day lists
// each kind reads in a round (20).
#include "common/dates.h"
#include "data/database.h"
#include "reports/results/day_list.h"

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
constexpr int BillsPerDay = 300;
const QDate FirstDay(2020, 1, 1);

// Full days of one kind's own, spread over the whole database. Bill i is
// billed on day i / 300: the days from the second to the one before the last
// bill's hold 300 bills each.
class Days
{
public:
    Days(qint64 bills, int kind, int kinds) : m_days(ownKeys(bills / BillsPerDay - 1, kind, kinds), unsigned(kind)) {}
    QDate next() { return FirstDay.addDays(m_days.next()); }

private:
    ShuffledKeys m_days;
};

// The day list's statement, prepared once on a plain connection and read by column.
class RawDayList
{
public:
    explicit RawDayList(const QString &location) : m_connection(location)
    {
        m_query = preparedRaw(QSqlDatabase::database(m_connection.name(), false),
                              QStringLiteral("SELECT BILL_NO, DREF, BILL_DT, WT_NAME FROM SALES WHERE BILL_DT = ? "
                                             "ORDER BY BILL_NO, SL"));
    }
    ~RawDayList() { m_query.reset(); }

    QList<day_list::Bill> billsOf(const QDate &day)
    {
        m_query->bindValue(0, dates::toIso(day));
        if (!m_query->exec())
            qFatal("raw query: %s", qPrintable(m_query->lastError().text()));
        QList<day_list::Bill> bills;
        qint64 previous = 0;
        while (m_query->next()) {
            const qint64 number = m_query->value(0).toLongLong();
            if (!bills.isEmpty() && number == previous)
                continue;
            previous = number;
            const auto date = dates::fromIso(m_query->value(2).toString());
            bills.append({m_query->value(1).toString(), date ? dates::toDisplay(*date) : QString(),
                          m_query->value(3).toString()});
        }
        m_query->finish();
        return bills;
    }

private:
    RawConnection m_connection;
    std::unique_ptr<QSqlQuery> m_query;
};

void check(const QList<day_list::Bill> &bills, const char *who)
{
    if (bills.size() != BillsPerDay)
        qFatal("%s listed %lld bills", who, static_cast<long long>(bills.size()));
}

[[gnu::noinline]] void systemDayList(Database &db, Days &days)
{
    check(day_list::billsOf(db, days.next()), "the day list");
}

[[gnu::noinline]] void rawDayList(RawDayList &raw, Days &days)
{
    check(raw.billsOf(days.next()), "the raw day list");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const int rounds = setting("PATHLAB_BENCH_ROUNDS", 31);
    const int batch = setting("PATHLAB_BENCH_BATCH", 20);
    const qint64 bills = billCount(1000000);
    for (const QString &engine : engines()) {
        FilledDatabase filled = numberedBills(engine, folder, bills, LinesPerBill, FirstDay);
        RawDayList raw(filled.scratch->location);
        Days systemDays(bills, 0, 2), rawDays(bills, 1, 2);
        const std::vector<Kind> kinds{
            {"day_list", [&] { systemDayList(*filled.db, systemDays); }},
            {"raw_by_column", [&] { rawDayList(raw, rawDays); }},
        };
        std::fprintf(stderr, "%s: %d rounds of %d day lists a kind\n", qPrintable(engine), rounds, batch);
        const auto times = interleavedRounds(kinds, rounds, batch);
        std::printf("\n%s, %lld bills: day list %.1f us, raw read by column %.1f us (medians)\n", qPrintable(engine),
                    static_cast<long long>(bills), spreadOf(times[0]).median, spreadOf(times[1]).median);
        std::printf("  day list / raw read by column = %s, load average %s\n",
                    shown(spreadOf(ratios(times[0], times[1]))).c_str(), loadAverage().c_str());
        std::fflush(stdout);
    }
    return 0;
}
