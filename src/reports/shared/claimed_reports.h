#pragma once
#include "reports/saved/report_owner.h"

class Database;
class MessageService;

// An old report that no line reaches by itself (report_owner::Unclaimed)
// becomes a bill's only by the person's choice: told whose report it is and
// of which day, and whose the bill is and of which day, the person decides
// whether it is that bill's.
namespace claimed_reports {

// The question that names both: "THE REPORT OF SUNITA DEVI DATED 11/03/2025
// UNDER REF NO 43 IS ON NO BILL. BILL NO 121 OF 10/03/2025 IS OF SUNITA
// KUMARI DEVI. TAKE IT AS THE REPORT OF THAT BILL ?"
QString question(const report_owner::Unclaimed &report, const report_owner::Owner &bill);

// The report in `table` (among the rows `within` names) asked for the bill
// `bill` by the question above; on Yes it becomes the bill's report, under
// its number. Whether it did. Throws DbError.
bool take(Database &db, MessageService &messages, const QString &table, const report_owner::Owner &bill,
          const report_owner::Unclaimed &report, const report_owner::Rows &within = {});

// Where the bill `bill` has no report saved in `table` (among the rows
// `within` names): each report of its patient that may be its
// (report_owner::unclaimedFor) asked for it, the latest first, until the
// person takes one. Whether one was taken. Throws DbError.
bool offer(Database &db, MessageService &messages, const QString &table, const report_owner::Owner &bill,
           const report_owner::Rows &within = {});

} // namespace claimed_reports
