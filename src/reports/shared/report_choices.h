#pragma once
#include "reports/saved/held_reports.h"
#include "reports/saved/report_owner.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class Database;
class MessageService;

// Where a bill, or a reference and day, holds more than one saved
// histopathology or general report, the window says so and the person
// chooses which one it opens, replaces or prints: none is hidden, and none is
// replaced unchosen.
namespace report_choices {

// "THE REPORT OF LALITA JOSHI DATED 11/03/2025", and ", ON NO BILL" for one
// that stands on no bill.
QString option(const report_owner::Report &report);

// The one the person chooses of `reports`, asked with `text`; nothing when
// the person chose none.
std::optional<report_owner::Report> choose(MessageService &messages, const QString &text,
                                           const QList<report_owner::Report> &reports);

// "BILL NO 201 OF 11/03/2025 HOLDS 2 REPORTS. OPEN WHICH ?"
QString openWhich(const report_owner::Owner &bill, qsizetype count);
inline const QString ReplaceWhich =
    QStringLiteral("MORE THAN ONE REPORT IS SAVED FOR THIS REFERENCE NO AND DATE. REPLACE WHICH ?");
inline const QString PrintWhich =
    QStringLiteral("MORE THAN ONE REPORT IS SAVED FOR THIS REFERENCE NO AND DATE. PRINT WHICH ?");

// What a bill's line opens: before anything, each report that may be the
// bill's offered (claimed_reports::offer); then its one report, or the one
// the person chooses where it holds several. No report when it holds none
// or the person chose none.
struct Opened
{
    std::optional<report_owner::Report> report;
    bool taken = false;       // the person took a report for the bill on the way
    bool noneChosen = false;  // it holds several and the person opened none
};
// Throws DbError.
Opened openOnLine(Database &db, MessageService &messages, const QString &table, const report_owner::BillChoice &bill,
                  const report_owner::Rows &within = {});

// Stores a report through `attempt` (held_reports::store in a transaction,
// throwing DbError when the database fails): where it finds the report held
// saved over on another desk, or reports there the window does not hold,
// the person is asked (report_windows::ReplaceQuestion), or chooses the
// one to replace among several (ReplaceWhich), and the save goes on over
// that one; a report saved where another desk took it is told. The report
// as stored; nothing when nothing was: the person kept the others, or a
// refusal or failure was told.
std::optional<held_reports::Held>
storeAsking(MessageService &messages, held_reports::Target target,
            const std::function<held_reports::Outcome(const held_reports::Target &target)> &attempt);

} // namespace report_choices
