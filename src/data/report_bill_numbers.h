#pragma once

class Database;

// The saved histopathology and general reports a database kept before their
// rows carried the number of their bill, or was given one by the rule of an
// earlier version; each is one report by its own number (report_numbers),
// numbered first. A report holds its patient's name: it is its bill's when
// one bill alone of its reference, made on its day or within the days a
// laboratory takes to report before it (reference_bills::DaysToReport), is
// that patient's (blanks, letter case and a title aside), stored or deleted,
// and no deleted bill of those days whose patient is no longer known could
// be. Any other report keeps no number: it is kept apart under its own
// name, reference and day, and is a bill's only by the person's choice.
//
// An upgrade never takes a report off a bill where the number may be the
// person's own choice, and never moves one to another bill: with references
// that run (D_REF_DT 0) a reference names one bill, so every number stays;
// with references that start again each day the number an earlier version
// may have given by its own rule is taken off, and the report keeps that
// bill in UNTIED_BILL_NO, so that the person puts it back in one step.
namespace report_bill_numbers {

// Takes the number off the reports that carry a stored bill another
// patient's (references per day only), then gives every report on no bill,
// and taken off none, the number of its bill by the rule above. Nothing
// else of a row changes. Runs inside the upgrading transaction. Throws DbError.
void give(Database &db);

// Takes the number off the reports that carry a stored bill made more than
// the days a laboratory takes to report before the report's day, as an
// earlier version's rule gave them (a bill of the same name a year or more
// before, under a reference that had come round again), with references
// per day only: such a report is kept apart, keeping that bill. Nothing
// else of a row changes. Runs inside the upgrading transaction. Throws DbError.
void untieDistantBills(Database &db);

// A database that version 18 brought up to date kept no trace of the bills
// it took reports off: such a report stands on no bill like one the person
// kept apart, and the data cannot tell the two apart, so no upgrade ties it
// again by rule (that would be a guess once more). Logs how many reports on
// no bill a bill of their reference and patient's name, made more than the
// days to report before them, may have held, by table, reference and day
// (no patient's name), and how the person finds them: the report list shows
// each under REPORTS KEPT WITHOUT A BILL, and TAKE IT FOR BILL... offers every
// bill of its reference and patient's name however long before
// (report_owner::billsToChoose). Throws DbError.
void tellDistantKept(Database &db);

} // namespace report_bill_numbers
