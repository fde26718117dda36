// The cost of the report window loading a ten-test bill (its lines, the
// tests' names, headings and report lines, the saved results and notes, and
// the fingerprint of the saved report) on a database of 1,000,000 bills, the
// first half with a saved result and notes, the second half without (whose
// load shows the last test's default notes), beside the plainest read of the
// same data, on a connection of its own, every column read: four prepared
// statements, the bill's lines (SALES), its tests' report lines with their
// headings (TSDT and TNMK), the saved report's rows (PER_DT) and its notes
// (DNOTE_PER). Bills with and without saved results are timed apart, the four
// kinds side by side in rotating rounds, each loading bills of its own, and
// each round's figures compared with each other: the ratio printed is the
// median over the rounds, with its spread. Runs on SQLite, and on PostgreSQL
// when PATHLAB_TEST_PG names a server. PATHLAB_BENCH_BILLS overrides the
// number of bills (1000000), PATHLAB_BENCH_ROUNDS the rounds (31) and
// PATHLAB_BENCH_BATCH the bills each kind loads in a round (50).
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

// The bills of the first half have saved reports.
qint64 savedBills(qint64 bills)
{
    return bills / 2;
}

// Test k is 'TEST k' of code 100 + k with two report lines, a heading and
// default notes; each bill bills the ten tests, and each of the first half
// has a saved result of each test's first line and a row of notes.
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
        db.run(QStringLiteral("INSERT INTO DNOTE (TS_CODE, DNT1, DNT2) VALUES (?, 'SAMPLE OF', ?)"), {code, name});
    }
    insertSavedReports(db, savedBills(bills), TestsPerBill, FirstDay, BillsPerDay);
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

// The plainest read of what a load shows, on a plain connection: the bill's
// lines; the report lines of its tests with each test's heading, by the
// tests' codes read before; the saved report's rows; its notes.
class RawReader
{
public:
    RawReader(const QString &location, Engine engine) : m_connection(location)
    {
        const QSqlDatabase db = QSqlDatabase::database(m_connection.name(), false);
        m_bill = preparedRaw(db, QStringLiteral("SELECT BILL_NO, BILL_DT, TIME, S_NAME, WT_NAME, AGE, SEX, DR_NAME, DINV, "
                                             "DUHID, DMBN, DUE_AMT, ITEM, RPT_REM, TS_CODE, TS_TYPE, T_CODE, GS_CODE, "
                                             "TEST_GROUP_CODE, DLINE FROM SALES WHERE BILL_DT = ? AND DREF = ? "
                                             "ORDER BY TEST_GROUP_CODE, %1, SL")
                                  .arg(schema::leadingNumberSql(engine, QStringLiteral("T_CODE"))));
        m_tests = preparedRaw(
            db, QStringLiteral("SELECT L.TEST_NAME, L.DESCRIPTION, L.TEST_V, L.NORMAL_R, L.T_TYPE, L.F_TYPE, L.S_TYPE, "
                               "L.TS_CODE, L.TEST_GROUP_CODE, L.T_CODE, L.TS_TYPE, L.DMETHOD, H.PV FROM TSDT L "
                               "LEFT JOIN TNMK H ON H.TEST_NAME = L.TEST_NAME WHERE L.TS_CODE IN (%1) "
                               "ORDER BY L.TS_CODE, L.T_CODE")
                    .arg(placeholders(TestsPerBill)));
        m_saved = preparedRaw(db, QStringLiteral("SELECT * FROM PER_DT WHERE REF_NO = ? AND BILL_NO = ?"));
        m_notes = preparedRaw(db, QStringLiteral("SELECT * FROM DNOTE_PER WHERE DREF = ? AND BILL_NO = ?"));
    }
    ~RawReader()
    {
        for (auto *query : {&m_bill, &m_tests, &m_saved, &m_notes})
            query->reset();
    }

    // Every row of the load of bill `bill`; gives the number of rows.
    int load(qint64 bill)
    {
        const QString reference = QString::number(bill);
        QVariantList codes;
        int rows = read(*m_bill, {dayOf(bill).toString(Qt::ISODate), reference},
                        [&](const QSqlQuery &q) { codes << q.value(14); });
        rows += read(*m_tests, codes);
        rows += read(*m_saved, {bill, bill});
        rows += read(*m_notes, {reference, bill});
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
    std::unique_ptr<QSqlQuery> m_bill, m_tests, m_saved, m_notes;
};

struct Case
{
    std::unique_ptr<Scratch> scratch;
    std::unique_ptr<Database> db;
    std::unique_ptr<RawReader> raw;
};

// The rows the raw reads of a bill read: its lines and its tests' report
// lines, and of a saved report its rows and notes.
constexpr int UnsavedRawRows = TestsPerBill                   // bill lines
                               + TestsPerBill * LinesPerTest; // report lines with their headings
constexpr int SavedRawRows = UnsavedRawRows + TestsPerBill    // saved rows
                             + 1;                             // saved notes

// Each kind's one iteration is a function of its own, so that a profile shows its cost apart.
[[gnu::noinline]] void windowLoad(Case &c, ShuffledKeys &bills, bool saved)
{
    const qint64 bill = bills.next();
    const report_load::Outcome outcome = report_load::load(*c.db, dayOf(bill), QString::number(bill));
    const QString firstNote = saved ? QStringLiteral("FASTING SAMPLE") : QStringLiteral("SAMPLE OF");
    const QString firstValue = saved ? QStringLiteral("12") : QStringLiteral("10");
    if (outcome.kind != report_load::Outcome::Kind::Loaded || outcome.report.filled.choices.size() != TestsPerBill
        || outcome.report.notes[1] != firstNote
        || outcome.report.filled.rows.at(2).cells[result_rows::Value] != firstValue)
        qFatal("the window loaded another bill than the one filled");
}

[[gnu::noinline]] void rawReads(Case &c, ShuffledKeys &bills, bool saved)
{
    if (c.raw->load(bills.next()) != (saved ? SavedRawRows : UnsavedRawRows))
        qFatal("the raw reads read other rows");
}

// Each side's own bills of the first half (saved) or the second.
std::vector<qint64> billsOf(qint64 bills, int side, bool saved)
{
    const qint64 half = savedBills(bills);
    std::vector<qint64> own = ownKeys(saved ? half : bills - half, side, 2);
    if (!saved)
        for (qint64 &bill : own)
            bill += half;
    return own;
}

void report(const char *engine, const char *what, const std::vector<double> &window, const std::vector<double> &raw)
{
    const Spread w = spreadOf(window);
    const Spread r = spreadOf(raw);
    std::printf("  %s\n", what);
    std::printf("    window load %9.1f  (%.1f-%.1f)\n", w.median, w.lowQuartile, w.highQuartile);
    std::printf("    raw reads   %9.1f  (%.1f-%.1f)\n", r.median, r.lowQuartile, r.highQuartile);
    std::printf("  %s %s, window load / raw reads = %s (goal: within 1.3)\n", engine, what,
                shown(spreadOf(ratios(window, raw))).c_str());
}

std::unique_ptr<Case> prepare(const QString &engine, qint64 bills, const QTemporaryDir &folder)
{
    auto c = std::make_unique<Case>();
    FilledDatabase filled = filledDatabase(
        engine, folder, [bills](Database &db) { fill(db, bills); },
        QStringLiteral("%1 bills of %2 tests, the first half with results and notes, the tests' default notes")
            .arg(bills)
            .arg(TestsPerBill),
        Keeping::Keepable);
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
        ShuffledKeys windowSaved(billsOf(bills, 0, true), 1), rawSaved(billsOf(bills, 1, true), 2);
        ShuffledKeys windowUnsaved(billsOf(bills, 0, false), 3), rawUnsaved(billsOf(bills, 1, false), 4);
        const std::vector<Kind> kinds{{"window_load_saved", [&] { windowLoad(*c, windowSaved, true); }},
                                      {"raw_reads_saved", [&] { rawReads(*c, rawSaved, true); }},
                                      {"window_load_unsaved", [&] { windowLoad(*c, windowUnsaved, false); }},
                                      {"raw_reads_unsaved", [&] { rawReads(*c, rawUnsaved, false); }}};
        std::fprintf(stderr, "%s: %d rounds of %d loads a kind\n", qPrintable(engine), rounds, batch);
        const std::vector<std::vector<double>> times = interleavedRounds(kinds, rounds, batch);
        std::printf("\n%s, %lld bills, median over %d rounds (microseconds a bill), load average %s\n",
                    qPrintable(engine), static_cast<long long>(bills), rounds, loadAverage().c_str());
        report(qPrintable(engine), "with saved results", times[0], times[1]);
        report(qPrintable(engine), "without saved results", times[2], times[3]);
        std::fflush(stdout);
    }
    return 0;
}
