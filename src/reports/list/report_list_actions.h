#pragma once
#include "reports/saved/kept_reports.h"

#include <QString>
#include <optional>

class Database;

// What the report list does with a line and with a bill: which report window
// a line opens, who may delete a bill's data, and the deletion itself.
namespace report_list_actions {

// The report window for a line's test name, compared exactly as it stands:
// "HISTOPATH" the histopathology report, "GENERAL" the general report, any
// other text (the empty one too) the laboratory report.
QString windowFor(const QString &testName);

// The report window that shows a report kept without a bill: the
// histopathology report for one of PERH_DT, the general report for one of
// PERG_DT, whatever its test.
QString windowForKept(const kept_reports::Report &report);

// DELETE DATA is shown to the administrator types "SADM" and "SUADM" only,
// written exactly so.
bool maySeeDeleteData(const QString &loginType);

// The bill number typed for DELETE DATA: a whole number above 0, blanks
// around it allowed; nothing for any other text.
std::optional<qint64> billNumberToDelete(const QString &typed);

// Removes every row of bill `billNumber`: its lines, its totals, its saved
// laboratory results and their notes, and the dues collected on it, in one
// transaction; its saved histopathology and general reports stay, and the
// bill is kept as deleted (deleted_bills) while they carry it (kept_numbers). False, with nothing removed, when
// no bill has that number. Throws DbError; then nothing changed.
bool deleteBill(Database &db, qint64 billNumber);

} // namespace report_list_actions
