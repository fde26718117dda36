#pragma once
#include "output/workbooks/workbook.h"
#include "registers/bills/register_range.h"

#include <optional>

class Database;
struct Settings;

// The sale register's purchase workbooks, read from the purchase lines (PUR)
// of a range: bill by bill, bill and item, and the sales of the range set
// against its purchases. Amounts are summed in whole paise, so a line of 12.3
// is written 12.3. Each throws DbError.
namespace purchase_sheets {

// One row per purchase bill from row 6 and the grand total two rows below the
// last; nothing when the range holds no purchase line.
std::optional<Workbook> billWise(Database &db, const Settings &settings, const register_range::Range &range);

// Every line from row 5, the bill's particulars on its first line, a "TOTAL"
// row closing each bill and the grand total two rows below the last; nothing
// when the range holds no purchase line.
std::optional<Workbook> itemWise(Database &db, const Settings &settings, const register_range::Range &range);

// The total sale (the amounts of the bill lines, a cancelled bill's not
// counted), the total purchase and their difference, written whatever the
// range holds.
Workbook profitAndLoss(Database &db, const Settings &settings, const register_range::Range &range);

// A sheet whose cells A1 to F200 are blank in plain arial 10.
Workbook cleared();

} // namespace purchase_sheets
