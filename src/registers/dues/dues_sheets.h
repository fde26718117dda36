#pragma once
#include "output/workbooks/workbook.h"
#include "registers/bills/register_range.h"

#include <optional>

class Database;
struct Settings;

// The dues list's sales workbooks, read from the bill lines of the range:
// the laboratory's name and "SALES REPORT FROM <first> TO <last>" (dates as
// "05-Mar-2024") on top, headings in row 4, one row per bill from row 6 in
// the order of the bill numbers. Each throws DbError.
namespace dues_sheets {

// Each bill with its amount, doctor, discount and net amount, and the grand
// totals; nothing when the range has no bill.
std::optional<Workbook> billWise(Database &db, const Settings &settings, const register_range::Range &range);

// The bills doctor by doctor, the doctors of the range in the order of their
// names: each doctor's bills numbered from 1, a "Sub Total" of a doctor whose
// bills come to more than 0, and the "GRAND TOTAL" of the range.
Workbook doctorWise(Database &db, const Settings &settings, const register_range::Range &range);

} // namespace dues_sheets
