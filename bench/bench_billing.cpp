// The cost of saving a bill of five lines, beside the raw cost of inserting
// the same rows with one prepared statement per table in one transaction, and
// of finding a bill by its reference, on databases already holding 10,000 and
// 1,000,000 bills. The kinds and sizes are timed side by side in rotating
// rounds in one process, and each round's figures compared among themselves:
// the ratios printed are the medians over the rounds, with their spread. Runs
// on SQLite, and on PostgreSQL when PATHLAB_TEST_PG names a server.
// PATHLAB_BENCH_BILLS overrides the sizes ("10000,1000000"),
// PATHLAB_BENCH_ROUNDS the rounds (31) and PATHLAB_BENCH_BATCH the bills each
// kind saves in a round (20).
#include "billing/bill/bill_numbering.h"
#include "billing/bill/bill_save.h"
#include "data/database.h"
#include "data/schema.h"

#include "bench_support.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>

namespace {

constexpr int LinesPerBill = 5;
constexpr qint64 RawNumbersFrom = 1'000'000'000; // raw inserts' bill numbers count from here

const QDate FirstDay(2020, 1, 1);

// Fills the bill tables with `bills` bills of five lines, 300 a day.
void fill(Database &db, qint64 bills)
{
    Transaction tx(db);
    insertBillLines(db, bills, LinesPerBill, FirstDay, QStringLiteral("'PATIENT ' || i"), QStringLiteral("'9830000000'"));
    db.exec(billsAndLinesSql(bills, LinesPerBill)
            + QStringLiteral("INSERT INTO DSALE (BILL_NO, BILL_DT, bill_time, name, gross, discount, net_amount, payment, "
                             "dues, amt_refund, DREF, bill_group, bill_group_code, sales_per, med_dt, amt_out) "
                             "SELECT i, %1, '10:00:00', 'PATIENT ' || i, 500, 0, 500, 500, 0, 0, CAST(i AS TEXT), ' ', "
                             "0, ' ', %1, 0 FROM n")
                  .arg(billDateSql(db, FirstDay, 300)));
    tx.commit();
    settle(db);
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
    explicit RawInserter(const QString &location) : m_connection(location)
    {
        const QSqlDatabase db = QSqlDatabase::database(m_connection.name(), false);
        m_sales = std::make_unique<QSqlQuery>(db);
        m_dsale = std::make_unique<QSqlQuery>(db);
        m_sales->prepare(rawInsertSql(QStringLiteral("SALES")));
        m_dsale->prepare(rawInsertSql(QStringLiteral("DSALE")));
    }
    ~RawInserter()
    {
        m_sales.reset();
        m_dsale.reset();
    }

    void insert(const QVariantList &dsale, const QList<QVariantList> &sales)
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection.name(), false);
        db.transaction();
        runRaw(*m_dsale, dsale);
        for (const QVariantList &row : sales)
            runRaw(*m_sales, row);
        if (!db.commit())
            qFatal("raw commit: %s", qPrintable(db.lastError().text()));
    }

private:
    RawConnection m_connection;
    std::unique_ptr<QSqlQuery> m_sales, m_dsale;
};

// One engine and size: the filled database and the counters that keep every stored bill's numbers apart.
// Bills numbered at the desk count up from the filled ones, raw inserts from RawNumbersFrom, and a bill
// stored above both at the start makes the bills numbered at the save count from HighestNumber.
struct Case
{
    std::unique_ptr<Scratch> scratch;
    std::unique_ptr<Database> db;
    std::unique_ptr<RawInserter> raw;
    qint64 bills = 0;
    qint64 nextDeskNumber = 0;
    qint64 nextRawNumber = RawNumbersFrom;
    bill_save::Bill bill = fiveLineBill();
    QVariantList rawTotals;
    QList<QVariantList> rawLines;
};

constexpr qint64 HighestNumber = 3'000'000'000;

// Each kind's one iteration is a function of its own, so that a profile (callgrind) shows its cost apart.
[[gnu::noinline]] void saveNumberedAtTheDesk(Case &c)
{
    const QString number = QString::number(c.nextDeskNumber++);
    c.bill.header.billNumber = number;
    c.bill.header.reference = number;
    const bill_save::Outcome outcome = bill_save::save(*c.db, c.bill, Stamp, bill_save::Numbering{});
    if (outcome.refusal || !outcome.notices.isEmpty())
        qFatal("the bill was not saved under its own numbers");
}

[[gnu::noinline]] void saveNumberedAtTheSave(Case &c)
{
    bill_save::Numbering numbering;
    numbering.atSave = true;
    if (bill_save::save(*c.db, c.bill, Stamp, numbering).billNumber <= HighestNumber)
        qFatal("the bill was not numbered above the highest one");
}

void numberRawRows(Case &c, qint64 number)
{
    c.rawTotals[0] = number;
    c.rawTotals[10] = QString::number(number);
    for (QVariantList &row : c.rawLines) {
        row[0] = number;
        row[23] = c.rawTotals[10];
    }
}

[[gnu::noinline]] void insertRaw(Case &c)
{
    numberRawRows(c, c.nextRawNumber++);
    c.raw->insert(c.rawTotals, c.rawLines);
}

[[gnu::noinline]] void lookUpByReference(Case &c)
{
    if (!bill_numbering::referenceTaken(*c.db, QString::number(c.bills / 2), std::nullopt))
        qFatal("the bill was not found");
}

std::unique_ptr<Case> prepare(const QString &engine, qint64 bills, const QTemporaryDir &folder)
{
    auto c = std::make_unique<Case>();
    c->bills = bills;
    c->nextDeskNumber = bills + 1;
    FilledDatabase filled = filledDatabase(engine, folder, [bills](Database &db) { fill(db, bills); },
                                           QStringLiteral("%1 bills of %2 lines").arg(bills).arg(LinesPerBill));
    c->scratch = std::move(filled.scratch);
    c->db = std::move(filled.db);
    c->raw = std::make_unique<RawInserter>(c->scratch->location);
    c->rawTotals = bill_save::dsaleRow(c->bill, 0, QString(), Stamp);
    c->rawLines = bill_save::salesRows(c->bill, 0, QString(), Stamp);
    numberRawRows(*c, HighestNumber);
    c->raw->insert(c->rawTotals, c->rawLines);
    return c;
}

std::string key(const char *what, qint64 bills)
{
    return QStringLiteral("%1/%2").arg(QLatin1String(what)).arg(bills).toStdString();
}

void report(const QString &engine, const QList<qint64> &sizes, const std::map<std::string, std::vector<double>> &times)
{
    std::printf("\n%s, median over %zu rounds (microseconds per bill, quartiles)\n", qPrintable(engine),
                times.begin()->second.size());
    for (const auto &[name, values] : times) {
        const Spread s = spreadOf(values);
        std::printf("  %-28s %9.1f  (%.1f-%.1f)\n", name.c_str(), s.median, s.lowQuartile, s.highQuartile);
    }
    std::printf("%s, ratios: the median of each round's ratio\n", qPrintable(engine));
    for (const qint64 bills : sizes) {
        const std::vector<double> &raw = times.at(key("raw_insert", bills));
        std::printf("  %9lld bills: save / raw insert                  = %s\n", static_cast<long long>(bills),
                    shown(spreadOf(ratios(times.at(key("save", bills)), raw))).c_str());
        std::printf("  %9lld bills: save numbered at the save / raw insert = %s\n", static_cast<long long>(bills),
                    shown(spreadOf(ratios(times.at(key("save_numbered_at_save", bills)), raw))).c_str());
    }
    if (sizes.size() < 2)
        return;
    const qint64 small = sizes.first(), large = sizes.last();
    for (const char *what : {"save", "save_numbered_at_save", "raw_insert", "lookup_by_reference"})
        std::printf("  %-22s at %lld / at %lld bills = %s\n", what, static_cast<long long>(large),
                    static_cast<long long>(small),
                    shown(spreadOf(ratios(times.at(key(what, large)), times.at(key(what, small))))).c_str());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const int rounds = setting("PATHLAB_BENCH_ROUNDS", 31);
    const int batch = setting("PATHLAB_BENCH_BATCH", 20);
    const QList<qint64> all = billCounts(QStringLiteral("10000,1000000"));
    for (const QString &engine : engines()) {
        std::vector<std::unique_ptr<Case>> cases;
        std::vector<Kind> kinds;
        for (const qint64 bills : all) {
            cases.push_back(prepare(engine, bills, folder));
            Case *c = cases.back().get();
            kinds.push_back({key("save", bills), [c] { saveNumberedAtTheDesk(*c); }});
            kinds.push_back({key("raw_insert", bills), [c] { insertRaw(*c); }});
            kinds.push_back({key("save_numbered_at_save", bills), [c] { saveNumberedAtTheSave(*c); }});
            kinds.push_back({key("lookup_by_reference", bills), [c] { lookUpByReference(*c); }});
        }
        std::fprintf(stderr, "%s: %d rounds of %d bills a kind\n", qPrintable(engine), rounds, batch);
        const std::vector<std::vector<double>> measured = interleavedRounds(kinds, rounds, batch);
        std::map<std::string, std::vector<double>> times;
        for (size_t k = 0; k < kinds.size(); ++k)
            times[kinds[k].name] = measured[k];
        report(engine, all, times);
        std::fflush(stdout);
    }
    return 0;
}
