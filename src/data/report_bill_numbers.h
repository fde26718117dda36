#pragma once

class Database;

// The saved histopathology and general reports a database kept before their
// rows carried the number of their bill, or was given one by the rule of an
// earlier version. A report holds its patient's name: it is its bill's when
// one bill alone of its reference, made on its day or within the days a
// laboratory takes to report before it (reference_bills::DaysToReport), is
// that patient's (blanks, letter case and a title aside), stored or deleted,
// and no deleted bill of those days whose patient is no longer known could
// be. Any other report keeps no number: it is kept apart under its own
// name, reference and day, and is a bill's only by the person's choice.
namespace report_bill_numbers {

// Takes the number off the rows of PERH_DT and PERG_DT that carry a stored
// bill another patient's, then gives every row without a number the number
// of its bill by the rule above. Nothing else of a row changes. Runs inside
// the upgrading transaction. Throws DbError.
void give(Database &db);

// Takes the number off the rows of PERH_DT and PERG_DT that carry a stored
// bill made more than the days a laboratory takes to report before the
// report's day, as an earlier version's rule gave them (a bill of the same
// name a year or more before, under a reference that had come round again):
// such a report is kept apart, as the rule above keeps it. Nothing else of
// a row changes. Runs inside the upgrading transaction. Throws DbError.
void untieDistantBills(Database &db);

} // namespace report_bill_numbers
