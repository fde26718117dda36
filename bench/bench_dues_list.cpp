// The cost of the dues list of a month (9,000 bills of three lines, 300 a
// day) in a database of 1,000,000 bills, beside the plain read of what it
// shows on a connection of its own, every column read: the month's bill lines
// summed bill by bill in the order of the bill numbers, the dues collected on
// each of its bills, and the collections of the month. The plain read of the
// month's bill-totals rows (DSALE), which the list does not read, is timed
// beside them for comparison. The kinds are timed side by side in rotating
// rounds, each on months of its own; the
// ratios printed are the medians of the rounds' ratios, with their spread.
// Runs on SQLite, and on PostgreSQL when PATHLAB_TEST_PG names a server.
// PATHLAB_BENCH_BILLS overrides the number of bills (1000000, or a list such
// as "10000,1000000"), PATHLAB_BENCH_ROUNDS the rounds (31) and
// PATHLAB_BENCH_BATCH the lists each kind reads in a round (5).
#include "billing/bill/bill_cancel.h"
#include "common/dates.h"
#include "data/database.h"
#include "registers/dues/dues_list.h"

#include "bench_support.h"

#include <QCoreApplication>
#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

constexpr int BillsPerDay = 300;
constexpr int DaysAMonth = 30;
const QDate FirstDay(2020, 1, 1);

// The bills as the registers read them, and the bill-totals row of each.
void fill(Database &db, qint64 bills)
{
    Transaction tx(db);
    insertRegisterBills(db, bills, FirstDay);
    db.exec(billsAndLinesSql(bills, 1)
            + QStringLiteral("INSERT INTO DSALE (BILL_NO, BILL_DT, bill_time, name, gross, discount, net_amount, "
                             "payment, dues, amt_refund, DREF, bill_group, bill_group_code, sales_per, med_dt, amt_out) "
                             "SELECT i, %1, '10:00:00', 'PATIENT ' || i, 306, 2.5, 303.5, 250, 53.5, 0, "
                             "CAST(i AS TEXT), ' ', 0, 'Mr. SEN', %1, 102 FROM n")
                  .arg(billDateSql(db, FirstDay, BillsPerDay)));
    tx.commit();
    settle(db);
}

struct Month
{
    QDate from, to;
};

// Months of one kind's own: 30 days each from the first bill's day; the
// last, not full, is left out. With a single month both kinds read it.
class Months
{
public:
    Months(qint64 bills, int kind, int kinds)
        : m_months(ownKeys(std::max<qint64>(1, bills / BillsPerDay / DaysAMonth), kind, kinds), unsigned(kind))
    {
    }
    Month next()
    {
        const QDate from = FirstDay.addDays((m_months.next() - 1) * DaysAMonth);
        return {from, from.addDays(DaysAMonth - 1)};
    }

private:
    ShuffledKeys m_months;
};

// The plain reads, each statement prepared once on a plain connection.
class RawReads
{
public:
    RawReads(const QString &location, const Database &db) : m_connection(location)
    {
        const QSqlDatabase raw = QSqlDatabase::database(m_connection.name(), false);
        const QString counted = bill_cancel::countedLineSql(db);
        m_bills = preparedRaw(raw, QStringLiteral("SELECT BILL_NO, MAX(DREF), MAX(BILL_DT), MAX(WT_NAME), "
                                                  "SUM(CASE WHEN %1 THEN AMOUNT ELSE 0 END), MAX(DISCOUNT), MAX(PAYMENT) "
                                                  "FROM SALES WHERE BILL_DT BETWEEN ? AND ? GROUP BY BILL_NO "
                                                  "ORDER BY BILL_NO")
                                       .arg(counted));
        m_collected = preparedRaw(raw, QStringLiteral("SELECT DREC_NO, SUM(DUES_RECE) FROM RECEIVE WHERE DREC_NO IN "
                                                      "(SELECT BILL_NO FROM SALES WHERE BILL_DT BETWEEN ? AND ?) "
                                                      "GROUP BY DREC_NO"));
        m_collections = preparedRaw(raw, QStringLiteral("SELECT DREF, REC_DT, NAME, DUES_RECE FROM RECEIVE "
                                                        "WHERE REC_DT BETWEEN ? AND ? ORDER BY REC_DT, DREC_NO"));
        m_totals = preparedRaw(raw, QStringLiteral("SELECT * FROM DSALE WHERE BILL_DT BETWEEN ? AND ? ORDER BY BILL_NO"));
    }
    ~RawReads()
    {
        for (auto *query : {&m_bills, &m_collected, &m_collections, &m_totals})
            query->reset();
    }

    // The month's bills summed from their lines, with the collections; gives the number of bills.
    int shown(const Month &month)
    {
        const QVariantList range{dates::toIso(month.from), dates::toIso(month.to)};
        const int bills = readAllRows(*m_bills, range);
        readAllRows(*m_collected, range);
        readAllRows(*m_collections, range);
        return bills;
    }
    // The month's bill-totals rows; gives their number.
    int totals(const Month &month) { return readAllRows(*m_totals, {dates::toIso(month.from), dates::toIso(month.to)}); }

private:
    RawConnection m_connection;
    std::unique_ptr<QSqlQuery> m_bills, m_collected, m_collections, m_totals;
};

constexpr int BillsAMonth = BillsPerDay * DaysAMonth;

void check(int bills, const char *who)
{
    // The first month holds a bill and a collection fewer: the bills are numbered from 1.
    if (bills < BillsAMonth - 2 || bills > BillsAMonth)
        qFatal("%s read %d bills of a month", who, bills);
}

// Each kind's one iteration is a function of its own, so that a profile shows its cost apart.
[[gnu::noinline]] void duesList(Database &db, Months &months)
{
    const Month month = months.next();
    // The bills' rows, two empty rows, the totals, the collections' heading,
    // the collections, two empty rows, the final totals and the end.
    check(int(dues_list::list(db, month.from, month.to).size()) - 8 - BillsAMonth / 10, "the dues list");
}

[[gnu::noinline]] void plainRead(RawReads &raw, Months &months)
{
    check(raw.shown(months.next()), "the plain read");
}

[[gnu::noinline]] void totalsRead(RawReads &raw, Months &months)
{
    check(raw.totals(months.next()), "the bill-totals read");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const int rounds = setting("PATHLAB_BENCH_ROUNDS", 31);
    const int batch = setting("PATHLAB_BENCH_BATCH", 5);
    for (const qint64 bills : billCounts(QStringLiteral("1000000"))) {
        for (const QString &engine : engines()) {
            FilledDatabase filled = filledDatabase(
                engine, folder, [bills](Database &db) { fill(db, bills); },
                QStringLiteral("%1 bills of %2 lines").arg(bills).arg(RegisterLinesPerBill), Keeping::Keepable);
            RawReads raw(filled.scratch->location, *filled.db);
            Months listed(bills, 0, 3), read(bills, 1, 3), totals(bills, 2, 3);
            const std::vector<Kind> kinds{{"dues_list", [&] { duesList(*filled.db, listed); }},
                                          {"plain_read", [&] { plainRead(raw, read); }},
                                          {"bill_totals_read", [&] { totalsRead(raw, totals); }}};
            std::fprintf(stderr, "%s: %d rounds of %d lists a kind\n", qPrintable(engine), rounds, batch);
            const std::vector<std::vector<double>> times = interleavedRounds(kinds, rounds, batch);
            std::printf("\n%s, %lld bills, a month's list: dues list %.1f ms, plain read %.1f ms, bill totals %.1f ms "
                        "(medians)\n",
                        qPrintable(engine), static_cast<long long>(bills), spreadOf(times[0]).median / 1000,
                        spreadOf(times[1]).median / 1000, spreadOf(times[2]).median / 1000);
            std::printf("  dues list / plain read of what it shows = %s (goal: within 1.5), load average %s\n",
                        shown(spreadOf(ratios(times[0], times[1]))).c_str(), loadAverage().c_str());
            std::printf("  dues list / read of the bill-totals rows = %s\n",
                        shown(spreadOf(ratios(times[0], times[2]))).c_str());
            std::fflush(stdout);
        }
    }
    return 0;
}
