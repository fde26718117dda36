#pragma once

class Database;

// The saved histopathology and general reports a database kept before their
// rows carried the number of their bill, or was given one by the rule of an
// earlier version, which took the bill of the report's reference made on the
// latest day up to the report's and never looked at whose it was. A report
// holds its patient's name: it is its bill's when one bill alone of its
// reference, made on or before its day, is that patient's (blanks, letter
// case and a title aside), stored or deleted, and no deleted bill of those
// whose patient is no longer known could be. Any other report keeps no
// number: it opens for the bills of its reference and of its patient's name
// alone, and by its reference and day.
namespace report_bill_numbers {

// Takes the number off the rows of PERH_DT and PERG_DT that carry a stored
// bill another patient's, then gives every row without a number the number
// of its bill by the rule above. Nothing else of a row changes. Runs inside
// the upgrading transaction. Throws DbError.
void give(Database &db);

} // namespace report_bill_numbers
