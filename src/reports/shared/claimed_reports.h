#pragma once
#include "reports/saved/report_owner.h"

class Database;
class MessageService;

// An old report that no line reaches by itself (report_owner::Unclaimed)
// is offered on the line of the bill it would be: the person, told whose
// report it is and whose the bill is, decides whether it is that bill's.
namespace claimed_reports {

// Where the bill `bill` has no report saved in `table` (among the rows
// `within` names): each report that may be its offered, the nearest name first;
// the first one the person takes becomes the bill's report, under its
// number. Whether one did. Throws DbError.
bool offer(Database &db, MessageService &messages, const QString &table, const report_owner::Owner &bill,
           const report_owner::Rows &within = {});

} // namespace claimed_reports
