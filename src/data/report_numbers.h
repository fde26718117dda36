#pragma once
#include <QtGlobal>

class Database;

// The number of a saved histopathology or general report (REPORT_NO of
// PERH_DT and PERG_DT): each report is one record, known by its number
// whatever bill, reference or day it stands under, so that a save replaces
// that report alone and a bill may hold more than one. Numbers are taken
// inside the saving transaction and recorded in REPORT_NUMBERS, whose unique
// index refuses a number given twice; none is given again.
namespace report_numbers {

// The number of a new report: the highest given plus one, recorded. Runs
// inside the caller's writing transaction. Throws DbError.
qint64 take(Database &db);

// Gives every row without a number the number of its report, the rows
// grouped as the reports were read before they were numbered: those of one
// bill (or of none), reference, report day and patient's name, and of a
// general report also its test, are one report. Nothing else of a row
// changes. Runs inside the upgrading transaction. Throws DbError.
void giveAll(Database &db);

} // namespace report_numbers
