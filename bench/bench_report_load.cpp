// The cost of the report window loading a ten-test bill (its lines, the
// tests' names, headings and report lines, the saved results and notes, and
// the fingerprint of the saved report) on a database of 1,000,000 bills with
// a saved result and notes for every bill, beside the raw reads of the same
// rows: one prepared statement a table and question, on a connection of its
// own, every column read. The two are timed side by side in rotating rounds,
// each loading the same bills in an order of its own, and each round's
// figures compared with each other: the ratio printed is the median over the
// rounds, with its spread. Runs on SQLite, and on PostgreSQL when
// PATHLAB_TEST_PG names a server. PATHLAB_BENCH_BILLS overrides the number of
// bills (1000000), PATHLAB_BENCH_ROUNDS the rounds (31) and
// PATHLAB_BENCH_BATCH the bills each side loads in a round (50).
#include "data/database.h"
#include "data/schema.h"
#include "reports/results/report_load.h"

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

constexpr int TestsPerBill = 10;
constexpr int LinesPerTest = 2;
constexpr int BillsPerDay = 300;
const QDate FirstDay(2020, 1, 1);

// Bill i is reference i of its day, as billDateSql() dates it.
QDate dayOf(qint64 bill)
{
    return FirstDay.addDays(bill / BillsPerDay);
}

// Test k is 'TEST k' of code 100 + k with two report lines and a heading;
// each bill bills the ten tests and has a saved result of each test's first
// line and a row of notes.
void fill(Database &db, qint64 bills)
{
    Transaction tx(db);
    insertBillLines(db, bills, TestsPerBill, FirstDay, QStringLiteral("'PATIENT ' || i"),
                    QStringLiteral("CAST(9000000000 + i AS TEXT)"));
    for (int k = 1; k <= TestsPerBill; ++k) {
        const QString name = QStringLiteral("TEST %1").arg(k);
        const QString code = QString::number(100 + k);
        for (int line = 1; line <= LinesPerTest; ++line)
            db.run(QStringLiteral("INSERT INTO TSDT (TEST_NAME, DESCRIPTION, TEST_V, NORMAL_R, T_TYPE, T_CODE, F_TYPE, "
                                  "S_TYPE, TS_CODE, GS_CODE, TS_TYPE, TEST_GROUP_CODE, DMETHOD) "
                                  "VALUES (?, ?, '10', '5-15', ' ', ?, 'mg/dl', ' ', ?, ' ', 'Single', '1', 'AUTO')"),
                   {name, QStringLiteral("LINE %1 OF %2").arg(line).arg(name), line, code});
        db.run(QStringLiteral("INSERT INTO TNMK (TEST_NAME, T_CODE, PV) VALUES (?, ?, 'BIOCHEMISTRY')"), {name, k});
    }
    const QString day = billDateSql(db, FirstDay, BillsPerDay);
    db.exec(billsAndLinesSql(bills, TestsPerBill)
            + QStringLiteral(
                  "INSERT INTO PER_DT (REF_NO, REC_DT, P_NAME, speci, INV, DOCTOR, DESCRIPTION, TEST_V, GRID_ROW, PAD, "
                  "DR_NAME, age, s_name, l_age, NORMAL_R, T_TYPE, T_CODE, F_TYPE, S_TYPE, TS_CODE, TEST_GROUP_CODE, "
                  "TS_TYPE, USER_NAME, USER_PASS, USER_TYPE, TIME, DCARD, COL_DT, DMETHOD, BILL_NO, D_BL_YN) "
                  "SELECT i, %1, 'PATIENT ' || i, 'SERUM', 'TEST ' || k, 'Dr. ROY', 'LINE 1', '12', k, 'TEST ' || k, "
                  "'ROY', '30', 'Mr. ', 'Yrs./M', '5-15', ' ', 1, 'mg/dl', ' ', CAST(100 + k AS TEXT), '1', 'Single', "
                  "'LAB', '', 'ADM', '11:00:00', ' ', %1, 'AUTO', i, 0 FROM n CROSS JOIN l")
                  .arg(day));
    db.exec(billsAndLinesSql(bills, 1)
            + QStringLiteral("INSERT INTO DNOTE_PER (DNT1, DNT2, DREF, BILL_NO) "
                             "SELECT 'FASTING SAMPLE', 'CHECKED TWICE', CAST(i AS TEXT), i FROM n"));
    tx.commit();
    settle(db);
}

QString placeholders(int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

// The rows a load reads, by one prepared statement a table and question on a
// plain connection, the tests' codes and names taken from the rows read before.
class RawReader
{
public:
    RawReader(const QString &location, Engine engine) : m_connection(location)
    {
        const QSqlDatabase db = QSqlDatabase::database(m_connection.name(), false);
        const QString lines = QStringLiteral(
            "DESCRIPTION, TEST_V, NORMAL_R, T_TYPE, F_TYPE, S_TYPE, TS_CODE, TEST_GROUP_CODE, T_CODE, TS_TYPE, DMETHOD");
        const QString tests = placeholders(TestsPerBill);
        m_bill = preparedRaw(db, QStringLiteral("SELECT BILL_NO, BILL_DT, TIME, S_NAME, WT_NAME, AGE, SEX, DR_NAME, DINV, "
                                             "DUHID, DMBN, DUE_AMT, ITEM, RPT_REM, TS_CODE, TS_TYPE, T_CODE, GS_CODE, "
                                             "TEST_GROUP_CODE, DLINE FROM SALES WHERE BILL_DT = ? AND DREF = ? "
                                             "ORDER BY TEST_GROUP_CODE, %1, SL")
                                  .arg(schema::leadingNumberSql(engine, QStringLiteral("T_CODE"))));
        m_savedRows = preparedRaw(db, QStringLiteral("SELECT * FROM PER_DT WHERE REF_NO = ? AND BILL_NO = ?"));
        m_savedNoteRows = preparedRaw(db, QStringLiteral("SELECT * FROM DNOTE_PER WHERE DREF = ? AND BILL_NO = ?"));
        m_namesByCode = preparedRaw(
            db, QStringLiteral("SELECT TEST_NAME FROM TSDT WHERE TS_CODE IN (%1) ORDER BY TS_CODE, T_CODE").arg(tests));
        m_linesByName = preparedRaw(
            db, QStringLiteral("SELECT %1 FROM TSDT WHERE TEST_NAME IN (%2) ORDER BY TEST_NAME, T_CODE").arg(lines, tests));
        m_headings = preparedRaw(db, QStringLiteral("SELECT TEST_NAME, PV FROM TNMK WHERE TEST_NAME IN (%1)").arg(tests));
        m_results = preparedRaw(db, QStringLiteral("SELECT T_CODE, TS_CODE, REC_DT, speci, s_name, age, l_age, DCARD, "
                                                "TEST_V, DMETHOD, D_BL_YN FROM PER_DT WHERE REF_NO = ? AND REC_DT = ? "
                                                "AND TS_CODE IN (%1) ORDER BY TS_CODE, T_CODE")
                                     .arg(tests));
        m_notes = preparedRaw(db, QStringLiteral("SELECT DNT1, DNT2, DNT3, DNT4, DNT5, DNT6, DNT7, DNT8, DNT9, DNT10 "
                                              "FROM DNOTE_PER WHERE BILL_NO = ?"));
    }
    ~RawReader()
    {
        for (auto *query : {&m_bill, &m_savedRows, &m_savedNoteRows, &m_namesByCode, &m_linesByName, &m_headings,
                            &m_results, &m_notes})
            query->reset();
    }

    // Every row the load of bill `bill` reads; gives the number of rows.
    int load(qint64 bill)
    {
        const QString day = dayOf(bill).toString(Qt::ISODate);
        const QString reference = QString::number(bill);
        QVariantList codes;
        int rows = read(*m_bill, {day, reference}, [&](const QSqlQuery &q) { codes << q.value(14); });
        rows += read(*m_savedRows, {bill, bill});
        rows += read(*m_savedNoteRows, {reference, bill});
        QVariantList names;
        rows += read(*m_namesByCode, codes, [&](const QSqlQuery &q) {
            if (!names.contains(q.value(0)))
                names << q.value(0);
        });
        rows += read(*m_linesByName, names);
        rows += read(*m_headings, names);
        rows += read(*m_results, QVariantList{bill, day} + codes);
        rows += read(*m_notes, {bill});
        return rows;
    }

private:
    // Reads every column of every row, handing each row to `seen`; gives the number of rows.
    static int read(QSqlQuery &query, const QVariantList &params,
                    const std::function<void(const QSqlQuery &)> &seen = {})
    {
        for (qsizetype i = 0; i < params.size(); ++i)
            query.bindValue(int(i), params.at(i));
        if (!query.exec())
            qFatal("raw query: %s", qPrintable(query.lastError().text()));
        int rows = 0;
        const int columns = query.record().count();
        qint64 sink = 0;
        while (query.next()) {
            for (int c = 0; c < columns; ++c)
                sink += query.value(c).toString().size();
            if (seen)
                seen(query);
            ++rows;
        }
        query.finish();
        benchmark::DoNotOptimize(sink);
        return rows;
    }

    RawConnection m_connection;
    std::unique_ptr<QSqlQuery> m_bill, m_savedRows, m_savedNoteRows, m_namesByCode, m_linesByName, m_headings,
        m_results, m_notes;
};

struct Case
{
    std::unique_ptr<Scratch> scratch;
    std::unique_ptr<Database> db;
    std::unique_ptr<RawReader> raw;
};

// The rows the raw reads of a bill read.
constexpr int RawRows = TestsPerBill                  // bill lines
                        + TestsPerBill                // saved rows of the reference and bill
                        + 1                           // saved notes row of the reference and bill
                        + TestsPerBill * LinesPerTest // test names by code
                        + TestsPerBill * LinesPerTest // report lines by name
                        + TestsPerBill                // headings
                        + TestsPerBill                // saved results of the day
                        + 1;                          // saved notes

// Each side's one iteration is a function of its own, so that a profile shows its cost apart.
[[gnu::noinline]] void windowLoad(Case &c, ShuffledKeys &bills)
{
    const qint64 bill = bills.next();
    const report_load::Outcome outcome = report_load::load(*c.db, dayOf(bill), QString::number(bill));
    if (outcome.kind != report_load::Outcome::Kind::Loaded || outcome.report.filled.choices.size() != TestsPerBill
        || outcome.report.notes[1] != QLatin1String("FASTING SAMPLE")
        || outcome.report.filled.rows.at(2).cells[result_rows::Value] != QLatin1String("12"))
        qFatal("the window loaded another bill than the one filled");
}

[[gnu::noinline]] void rawReads(Case &c, ShuffledKeys &bills)
{
    if (c.raw->load(bills.next()) != RawRows)
        qFatal("the raw reads read other rows");
}

std::unique_ptr<Case> prepare(const QString &engine, qint64 bills, const QTemporaryDir &folder)
{
    auto c = std::make_unique<Case>();
    FilledDatabase filled = filledDatabase(
        engine, folder, [bills](Database &db) { fill(db, bills); },
        QStringLiteral("%1 bills of %2 tests, their results and notes").arg(bills).arg(TestsPerBill));
    c->scratch = std::move(filled.scratch);
    c->db = std::move(filled.db);
    c->raw = std::make_unique<RawReader>(c->scratch->location, c->db->engine());
    return c;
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
        const std::unique_ptr<Case> c = prepare(engine, bills, folder);
        // Each side loads once a round more than the timed rounds: the first round warms up.
        const std::vector<qint64> loaded = spreadKeys(bills, qint64(rounds + 1) * batch);
        ShuffledKeys windowBills(loaded, 1), rawBills(loaded, 2);
        const std::vector<Kind> kinds{{"window_load", [&] { windowLoad(*c, windowBills); }},
                                      {"raw_reads", [&] { rawReads(*c, rawBills); }}};
        std::fprintf(stderr, "%s: %d rounds of %d loads a side\n", qPrintable(engine), rounds, batch);
        const std::vector<std::vector<double>> times = interleavedRounds(kinds, rounds, batch);
        const Spread window = spreadOf(times[0]);
        const Spread raw = spreadOf(times[1]);
        std::printf("\n%s, %lld bills, median over %d rounds (microseconds a bill)\n", qPrintable(engine),
                    static_cast<long long>(bills), rounds);
        std::printf("  window load %9.1f  (%.1f-%.1f)\n", window.median, window.lowQuartile, window.highQuartile);
        std::printf("  raw reads   %9.1f  (%.1f-%.1f)\n", raw.median, raw.lowQuartile, raw.highQuartile);
        std::printf("%s, window load / raw reads = %s (goal: within 1.3)\n", qPrintable(engine),
                    shown(spreadOf(ratios(times[0], times[1]))).c_str());
        std::fflush(stdout);
    }
    return 0;
}
