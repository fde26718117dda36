#include "reports/results/report_load.h"

#include "reports/results/result_sources.h"
#include "reports/saved/saved_results.h"

namespace report_load {

Outcome load(Database &db, const QDate &day, const QString &reference, const ChooseSave &choose)
{
    Outcome outcome;
    const std::optional<qint64> number = report_bill::referenceNumber(reference);
    if (!number)
        return outcome;
    // On SQLite the reads share one snapshot, taken once rather than by each read.
    std::optional<Transaction> snapshot;
    if (db.engine() == Engine::Sqlite)
        snapshot.emplace(db);
    const report_bill::Outcome found = report_bill::load(db, day, reference);
    switch (found.kind) {
    case report_bill::Outcome::Kind::NotFound: outcome.kind = Outcome::Kind::NotFound; return outcome;
    case report_bill::Outcome::Kind::Cancelled: outcome.kind = Outcome::Kind::Cancelled; return outcome;
    case report_bill::Outcome::Kind::Loaded: break;
    }
    outcome.kind = Outcome::Kind::Loaded;
    Report &report = outcome.report;
    report.bill = found.bill;
    report.referenceNumber = *number;
    QStringList testCodes, comparedCodes;
    for (const report_bill::Line &line : report.bill.lines) {
        testCodes << line.testCode;
        comparedCodes << line.comparedTestCode;
    }
    // The saved notes win; without them each test's default notes replace the
    // previous test's, so the last test's stand: read with the saved notes.
    saved_results::Reading reading(db.engine(), report.bill.header.billNumber, testCodes, comparedCodes,
                                   report.bill.lines.last().testCode);
    const result_sources::Sources sources(db, report.bill, reading);
    saved_results::Saved saved = reading.result();
    report.notes = saved.notes.value_or(saved.defaultNotes);
    if (snapshot)
        snapshot->commit();
    // A save replaces every row of the bill: what it knows is all of them.
    report.savedVersion = saved.version;
    if (saved.saves.size() > 1) {
        const qsizetype chosen = choose ? choose(report.bill.header.billNumber, saved) : 0;
        saved = saved.savedUnder(saved.saves.value(chosen, saved.saves.first()));
        if (saved.notes)
            report.notes = *saved.notes;
    }
    report.filled = result_rows::fill(sources, saved.lines, report.bill);
    return outcome;
}

} // namespace report_load
