// The cost of the report list's name search (bill lines and saved results)
// and mobile-number search (bill lines) on a database of 1,000,000 bills of
// five lines with a saved result line for every billed test, beside the raw
// queries reading the same rows through the same indexes, one prepared
// statement each, on a connection of their own. Every patient has two bills.
// The list shows each saved test under its own name from the test
// definitions (a saved line stores only the test loaded last), so the raw
// read of the saved results takes each line's test name too, the plainest
// way: the first name of its code in the definitions, looked up in the same
// statement.
// The kinds are timed side by side in rotating rounds, each looking up the
// same patients in an order of its own, and each round's figures compared
// among themselves: the ratios printed are the medians over the rounds, with their
// spread. Runs on SQLite, and on PostgreSQL when PATHLAB_TEST_PG names a
// server. PATHLAB_BENCH_BILLS overrides the number of bills (1000000),
// PATHLAB_BENCH_ROUNDS the rounds (31) and PATHLAB_BENCH_BATCH the searches
// each kind makes in a round (200).
#include "data/database.h"
#include "data/schema.h"
#include "reports/shared/report_list_search.h"

#include "bench_support.h"

#include <QCoreApplication>
#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>

namespace {

constexpr int LinesPerBill = 5;

// Patient p has bills 2p - 1 and 2p, and the mobile number 9000000000 + p.
QString nameOf(qint64 patient)
{
    return QStringLiteral("PATIENT %1").arg(patient);
}

QString mobileOf(qint64 patient)
{
    return QString::number(9'000'000'000LL + patient);
}

// Test k is 'TEST k' of code 100 + k, with two report lines.
QString testName(int k)
{
    return QStringLiteral("TEST %1").arg(k);
}

// `bills` bills of five lines, 300 a day, and one saved result line for every
// line billed, each storing the last test loaded (test 5) as saved lines do.
void fill(Database &db, qint64 bills)
{
    const QDate first(2020, 1, 1);
    const QString patient = QStringLiteral("((i + 1) / 2)");
    Transaction tx(db);
    for (int k = 1; k <= LinesPerBill; ++k)
        for (int line = 1; line <= 2; ++line)
            db.run(QStringLiteral("INSERT INTO TSDT (TEST_NAME, DESCRIPTION, T_CODE, TS_CODE, TS_TYPE) "
                                  "VALUES (?, 'LINE', ?, ?, 'Single')"),
                   {testName(k), line, QString::number(100 + k)});
    insertBillLines(db, bills, LinesPerBill, first, "'PATIENT ' || " + patient,
                    QStringLiteral("CAST(9000000000 + %1 AS TEXT)").arg(patient));
    db.exec(billsAndLinesSql(bills, LinesPerBill)
            + QStringLiteral(
                  "INSERT INTO PER_DT (REF_NO, REC_DT, P_NAME, speci, INV, DOCTOR, DESCRIPTION, TEST_V, GRID_ROW, PAD, "
                  "DR_NAME, age, s_name, l_age, NORMAL_R, T_TYPE, T_CODE, F_TYPE, S_TYPE, TS_CODE, TEST_GROUP_CODE, "
                  "TS_TYPE, USER_NAME, USER_PASS, USER_TYPE, TIME, DCARD, COL_DT, DMETHOD, BILL_NO, D_BL_YN) "
                  "SELECT i, %1, 'PATIENT ' || %2, 'SERUM', 'TEST ' || k, 'Dr. ROY', 'LINE', '12', k, 'TEST 5', "
                  "'ROY', '30', 'Mr. ', 'Yrs./M', '10-20', ' ', 1, 'g/dl', ' ', CAST(100 + k AS TEXT), 'G', 'Single', "
                  "'LAB', '', 'ADM', '11:00:00', ' ', %1, 'AUTO', i, 0 FROM n CROSS JOIN l")
                  .arg(billDateSql(db, first, 300), patient));
    tx.commit();
    settle(db);
}

// The rows a search reads, by one prepared statement each on a plain connection.
class RawReader
{
public:
    RawReader(const QString &location, Engine engine) : m_connection(location)
    {
        const QSqlDatabase db = QSqlDatabase::database(m_connection.name(), false);
        const QString bills = QStringLiteral("SELECT DREF, BILL_DT, WT_NAME, ITEM, AMOUNT, USER_NAME, TIME, BILL_NO FROM "
                                             "SALES WHERE %1 = ? ORDER BY BILL_NO, SL");
        m_billsByName = preparedRaw(db, bills.arg(QStringLiteral("WT_NAME")));
        m_billsByMobile = preparedRaw(db, bills.arg(QStringLiteral("DMBN")));
        const QString code = schema::leadingNumberSql(engine, QStringLiteral("TS_CODE"));
        m_resultsByName = preparedRaw(db, QStringLiteral("SELECT REF_NO, REC_DT, P_NAME, PAD, INV, USER_NAME, TIME, BILL_NO, "
                                                      "TS_CODE, %1, (SELECT MIN(TEST_NAME) FROM TSDT "
                                                      "WHERE TSDT.TS_CODE = PER_DT.TS_CODE) FROM PER_DT WHERE P_NAME = ? "
                                                      "ORDER BY %1, REC_DT, REF_NO, T_CODE")
                                           .arg(code));
    }
    ~RawReader()
    {
        m_billsByName.reset();
        m_billsByMobile.reset();
        m_resultsByName.reset();
    }

    int byName(const QString &name) { return readAllRows(*m_billsByName, {name}) + readAllRows(*m_resultsByName, {name}); }
    int byMobile(const QString &mobile) { return readAllRows(*m_billsByMobile, {mobile}); }

private:
    RawConnection m_connection;
    std::unique_ptr<QSqlQuery> m_billsByName, m_billsByMobile, m_resultsByName;
};

struct Case
{
    std::unique_ptr<Scratch> scratch;
    std::unique_ptr<Database> db;
    std::unique_ptr<RawReader> raw;
    qint64 patients = 0;
};

// A patient's two bills of five lines under their group head, and under the
// other one the two saved reports, a line for each of their five tests.
constexpr qsizetype NameLines = 1 + 2 * LinesPerBill + 1 + 2 * LinesPerBill;
constexpr qsizetype MobileLines = 1 + 2 * LinesPerBill;

// Each kind's one iteration is a function of its own, so that a profile shows its cost apart.
[[gnu::noinline]] void searchByName(Case &c, ShuffledKeys &patients)
{
    const auto found = report_list_search::find(*c.db, report_list_search::By::Name, nameOf(patients.next()));
    if (found.lines.size() != NameLines)
        qFatal("the name search listed %lld lines", static_cast<long long>(found.lines.size()));
    // The saved tests, under the report group's head, each under its own name.
    for (int k = 1; k <= LinesPerBill; ++k)
        if (found.lines.at(NameLines - LinesPerBill - 1 + k).at(3) != testName(k))
            qFatal("the name search listed a saved test under another name");
}

[[gnu::noinline]] void readByName(Case &c, ShuffledKeys &patients)
{
    if (c.raw->byName(nameOf(patients.next())) != 4 * LinesPerBill)
        qFatal("the raw name queries read other rows");
}

[[gnu::noinline]] void searchByMobile(Case &c, ShuffledKeys &patients)
{
    const auto found = report_list_search::find(*c.db, report_list_search::By::Mobile, mobileOf(patients.next()));
    if (found.lines.size() != MobileLines)
        qFatal("the mobile search listed %lld lines", static_cast<long long>(found.lines.size()));
}

[[gnu::noinline]] void readByMobile(Case &c, ShuffledKeys &patients)
{
    if (c.raw->byMobile(mobileOf(patients.next())) != 2 * LinesPerBill)
        qFatal("the raw mobile query read other rows");
}

std::unique_ptr<Case> prepare(const QString &engine, qint64 bills, const QTemporaryDir &folder)
{
    auto c = std::make_unique<Case>();
    c->patients = bills / 2;
    FilledDatabase filled =
        filledDatabase(engine, folder, [bills](Database &db) { fill(db, bills); },
                       QStringLiteral("%1 bills of %2 lines and their results").arg(bills).arg(LinesPerBill),
                       Keeping::Keepable);
    c->scratch = std::move(filled.scratch);
    c->db = std::move(filled.db);
    c->raw = std::make_unique<RawReader>(c->scratch->location, c->db->engine());
    return c;
}

void report(const QString &engine, const std::map<std::string, std::vector<double>> &times)
{
    std::printf("\n%s, median over %zu rounds (microseconds per search, quartiles)\n", qPrintable(engine),
                times.begin()->second.size());
    for (const auto &[name, values] : times) {
        const Spread s = spreadOf(values);
        std::printf("  %-22s %9.1f  (%.1f-%.1f)\n", name.c_str(), s.median, s.lowQuartile, s.highQuartile);
    }
    std::printf("%s, ratios: the median of each round's ratio (goal: the name search within 1.2, the mobile search within 1.5)\n", qPrintable(engine));
    std::printf("  name search / raw name queries     = %s\n",
                shown(spreadOf(ratios(times.at("name_search"), times.at("raw_name")))).c_str());
    std::printf("  mobile search / raw mobile query   = %s\n",
                shown(spreadOf(ratios(times.at("mobile_search"), times.at("raw_mobile")))).c_str());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const int rounds = setting("PATHLAB_BENCH_ROUNDS", 31);
    const int batch = setting("PATHLAB_BENCH_BATCH", 200);
    const qint64 bills = billCount(1000000);
    for (const QString &engine : engines()) {
        const std::unique_ptr<Case> c = prepare(engine, bills, folder);
        // Each kind searches once a round more than the timed rounds: the first round warms up.
        const std::vector<qint64> searched = spreadKeys(c->patients, qint64(rounds + 1) * batch);
        std::map<std::string, ShuffledKeys> drawn;
        std::vector<Kind> kinds;
        auto add = [&](const char *name, void (*once)(Case &, ShuffledKeys &)) {
            const auto seed = unsigned(drawn.size() + 1);
            ShuffledKeys &patients = drawn.emplace(name, ShuffledKeys(searched, seed)).first->second;
            kinds.push_back({name, [&c, &patients, once] { once(*c, patients); }});
        };
        add("name_search", searchByName);
        add("raw_name", readByName);
        add("mobile_search", searchByMobile);
        add("raw_mobile", readByMobile);
        std::fprintf(stderr, "%s: %d rounds of %d searches a kind\n", qPrintable(engine), rounds, batch);
        const std::vector<std::vector<double>> measured = interleavedRounds(kinds, rounds, batch);
        std::map<std::string, std::vector<double>> times;
        for (size_t k = 0; k < kinds.size(); ++k)
            times[kinds[k].name] = measured[k];
        report(engine, times);
        std::fflush(stdout);
    }
    return 0;
}
