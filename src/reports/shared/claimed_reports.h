#pragma once
#include "reports/saved/report_owner.h"

class Database;
class MessageService;

// An old report that no line reaches by itself (report_owner::unclaimedFor,
// or one kept apart in the report list) becomes a bill's only by the
// person's choice: told whose report it is and of which day, whose the bill
// is and of which day, the bill an upgrade took it off, and what the bill
// holds already, the person decides whether it is that bill's.
namespace claimed_reports {

// The question that names both: "THE REPORT OF SUNITA DEVI DATED 11/03/2025
// UNDER REF NO 43 IS ON NO BILL. BILL NO 121 OF 10/03/2025 IS OF SUNITA
// KUMARI DEVI. TAKE IT AS THE REPORT OF THAT BILL ?"; for a report an
// upgrade took off a bill, that bill too, and the question is whether to
// put it back where it is that bill; for a bill that holds reports already,
// that it does, and the question is whether to take it as another.
// `takenOff`: the bill the report was taken off as it stands, where it is
// stored; `held`: the reports the bill holds.
QString question(const report_owner::Report &report, const report_owner::Owner &bill,
                 const std::optional<report_owner::Owner> &takenOff, const QList<report_owner::Report> &held);

// The report in `table` (among the rows `within` names) asked for the bill
// `bill` by the question above; on Yes it becomes the bill's report, under
// its number, while the bill stands as asked and the report where it was;
// otherwise nothing changes and the person is told what changed. Whether it
// became the bill's. Throws DbError.
bool take(Database &db, MessageService &messages, const QString &table, const report_owner::BillChoice &bill,
          const report_owner::Report &report, const report_owner::Rows &within = {});

// On the line of the bill `bill` (in `table`, among the rows `within`
// names): each report that may be its (report_owner::unclaimedFor) asked
// for it, the latest first, until the person takes one: those an upgrade
// took off it always, the others while the bill holds no report. Whether
// one was taken. Throws DbError.
bool offer(Database &db, MessageService &messages, const QString &table, const report_owner::BillChoice &bill,
           bool holdsReports, const report_owner::Rows &within = {});

} // namespace claimed_reports
