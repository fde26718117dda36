// The cost of saving a laboratory report of ten results and its notes over
// the one saved before (the two-desk check, the earlier rows deleted, the
// rows written, in one writing transaction) in a database of 1,000,000 bills
// with a saved report each, beside the same rows replaced through prepared
// QSqlQuery objects on a connection of their own: in one transaction the
// report's earlier rows deleted and the rows inserted, no check. The two are
// timed side by side in rotating rounds, each saving bills of its own; the
// ratio printed is the median of the rounds' ratios, with its spread. Runs on
// SQLite, and on PostgreSQL when PATHLAB_TEST_PG names a server.
// PATHLAB_BENCH_BILLS overrides the number of bills (1000000, or a list such
// as "10000,1000000"), PATHLAB_BENCH_ROUNDS the rounds (31) and
// PATHLAB_BENCH_BATCH the saves each kind makes in a round (50).
#include "common/dates.h"
#include "data/database.h"
#include "data/schema.h"
#include "reports/saved/saved_results_write.h"

#include "bench_support.h"

#include <QCoreApplication>
#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

constexpr int TestsPerBill = 10;
constexpr int BillsPerDay = 300;
const QDate FirstDay(2020, 1, 1);

QDate dayOf(qint64 bill)
{
    return FirstDay.addDays(bill / BillsPerDay);
}

// The report of bill `bill` as the window holds it when it saves: ten results and a notes line.
saved_results_write::Report reportOf(qint64 bill)
{
    saved_results_write::Report r;
    r.reference = bill;
    r.billNumber = bill;
    r.day = dayOf(bill);
    r.name = QStringLiteral("PATIENT %1").arg(bill);
    r.specimen = QStringLiteral("SERUM");
    r.investigation = QStringLiteral("TEST 10");
    r.doctor = QStringLiteral("Dr. ROY");
    r.age = QStringLiteral("30");
    r.title = QStringLiteral("Mr. ");
    r.ageSex = QStringLiteral("Yrs./M");
    r.reportingDate = dates::toDisplay(dayOf(bill));
    r.testName = QStringLiteral("TEST 10");
    r.listedDoctor = QStringLiteral("ROY");
    r.user = QStringLiteral("LAB");
    r.userType = QStringLiteral("ADM");
    r.time = QStringLiteral("11:30:00");
    r.notes[1] = QStringLiteral("FASTING SAMPLE");
    return r;
}

saved_results_write::Built rowsOf(const saved_results_write::Report &report)
{
    QList<saved_results_write::GridLine> lines;
    for (int k = 1; k <= TestsPerBill; ++k) {
        saved_results_write::GridLine line;
        line[1] = QStringLiteral("LINE 1 OF TEST %1").arg(k);
        line[2] = QStringLiteral("AUTO");
        line[3] = QString::number(10 + k);
        line[4] = QStringLiteral("5-15");
        line[6] = QStringLiteral("mg/dl");
        line[7] = QStringLiteral("N");
        line[8] = QString::number(100 + k);
        line[9] = QStringLiteral("1");
        line[10] = QStringLiteral("1");
        line[11] = QStringLiteral("Single");
        lines << line;
    }
    saved_results_write::GridLine end;
    end[1] = QStringLiteral("END");
    lines << end;
    return saved_results_write::build(report, lines);
}

// The report's rows replaced by plain statements prepared once on a connection of their own.
class RawReplace
{
public:
    explicit RawReplace(const QString &location) : m_connection(location)
    {
        const QSqlDatabase db = QSqlDatabase::database(m_connection.name(), false);
        m_deleteRows = preparedRaw(db, QStringLiteral("DELETE FROM PER_DT WHERE REF_NO = ? AND BILL_NO = ?"));
        m_deleteNotes = preparedRaw(db, QStringLiteral("DELETE FROM DNOTE_PER WHERE DREF = ? AND BILL_NO = ?"));
        m_insertRow = preparedRaw(db, rawInsertSql(QStringLiteral("PER_DT")));
        m_insertNotes = preparedRaw(db, rawInsertSql(QStringLiteral("DNOTE_PER")));
    }
    ~RawReplace()
    {
        for (auto *query : {&m_deleteRows, &m_deleteNotes, &m_insertRow, &m_insertNotes})
            query->reset();
    }

    void replace(qint64 bill, const saved_results_write::Built &built)
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection.name(), false);
        if (!db.transaction())
            qFatal("raw begin: %s", qPrintable(db.lastError().text()));
        runRaw(*m_deleteRows, {bill, bill});
        runRaw(*m_deleteNotes, {QString::number(bill), bill});
        for (const QVariantList &row : built.rows)
            runRaw(*m_insertRow, row);
        runRaw(*m_insertNotes, *built.notes);
        if (!db.commit())
            qFatal("raw commit: %s", qPrintable(db.lastError().text()));
    }

private:
    RawConnection m_connection;
    std::unique_ptr<QSqlQuery> m_deleteRows, m_deleteNotes, m_insertRow, m_insertNotes;
};

// One side's bills, each with its report and rows made before the timing.
struct Saves
{
    Saves(const std::vector<qint64> &own, qint64 count)
    {
        for (qint64 i = 0; i < count; ++i) {
            const qint64 bill = own[size_t(i % qint64(own.size()))];
            bills.push_back(bill);
            if (!reports.contains(bill)) {
                reports.insert(bill, reportOf(bill));
                built.insert(bill, rowsOf(reports.value(bill)));
            }
        }
    }
    qint64 next() { return bills[drawn++ % bills.size()]; }

    std::vector<qint64> bills;
    size_t drawn = 0;
    QHash<qint64, saved_results_write::Report> reports;
    QHash<qint64, saved_results_write::Built> built;
    QHash<qint64, saved_versions::Version> known; // the version each bill's window knows
};

struct Case
{
    std::unique_ptr<Scratch> scratch;
    std::unique_ptr<Database> db;
    std::unique_ptr<RawReplace> raw;
};

// Each side's one iteration is a function of its own, so that a profile shows its cost apart.
[[gnu::noinline]] void windowSave(Case &c, Saves &saves)
{
    const qint64 bill = saves.next();
    const saved_versions::Outcome outcome =
        saved_results_write::replace(*c.db, saves.reports[bill], saves.built[bill], saves.known[bill]);
    if (!outcome.stored)
        qFatal("the save found another report than the one it knew");
    saves.known[bill] = outcome.version;
}

[[gnu::noinline]] void rawReplace(Case &c, Saves &saves)
{
    const qint64 bill = saves.next();
    c.raw->replace(bill, saves.built[bill]);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const int rounds = setting("PATHLAB_BENCH_ROUNDS", 31);
    const int batch = setting("PATHLAB_BENCH_BATCH", 50);
    for (const qint64 bills : billCounts(QStringLiteral("1000000"))) {
        for (const QString &engine : engines()) {
            Case c;
            FilledDatabase filled = filledDatabase(
                engine, folder,
                [bills](Database &db) {
                    Transaction tx(db);
                    insertSavedReports(db, bills, TestsPerBill, FirstDay, BillsPerDay);
                    tx.commit();
                    settle(db);
                },
                QStringLiteral("%1 saved reports of %2 results").arg(bills).arg(TestsPerBill), Keeping::Keepable);
            c.scratch = std::move(filled.scratch);
            c.db = std::move(filled.db);
            c.raw = std::make_unique<RawReplace>(c.scratch->location);
            // Each side saves once a round more than the timed rounds: the first round warms up.
            const qint64 saved = qint64(rounds + 1) * batch;
            Saves window(ownKeys(bills, 0, 2), saved), raw(ownKeys(bills, 1, 2), saved);
            // The window knows the report it loaded.
            for (const qint64 bill : window.reports.keys())
                window.known.insert(bill, saved_results_write::storedVersion(*c.db, bill));
            const std::vector<Kind> kinds{{"window_save", [&] { windowSave(c, window); }},
                                          {"raw_replace", [&] { rawReplace(c, raw); }}};
            std::fprintf(stderr, "%s: %d rounds of %d saves a side\n", qPrintable(engine), rounds, batch);
            const std::vector<std::vector<double>> times = interleavedRounds(kinds, rounds, batch);
            std::printf("\n%s, %lld bills: window save %.1f us, raw replace %.1f us (medians)\n", qPrintable(engine),
                        static_cast<long long>(bills), spreadOf(times[0]).median, spreadOf(times[1]).median);
            std::printf("  save / raw replace = %s (goal: within 1.1), load average %s\n",
                        shown(spreadOf(ratios(times[0], times[1]))).c_str(), loadAverage().c_str());
            std::fflush(stdout);
        }
    }
    return 0;
}
