#pragma once

class Database;

// The saved histopathology and general reports a database kept before their
// rows carried the number of their bill. Such a report was shown for the
// bill its reference and day named: the bill of that reference made on the
// latest day up to the report's day (references start again each day).
// Where that is one bill alone, live or deleted, the report's rows are given
// its number; any other report keeps none and stays readable by its
// reference and day alone.
namespace report_bill_numbers {

// Gives the rows of PERH_DT and PERG_DT without a bill number the number of
// the one bill their reference and day name. Runs inside the upgrading
// transaction. Throws DbError.
void give(Database &db);

} // namespace report_bill_numbers
