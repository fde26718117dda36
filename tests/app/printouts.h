#pragma once
#include "output/layouts/report_layout.h"
#include "reports/output/lab_report_print.h"

#include <QString>
#include <memory>
#include <vector>

class Database;
struct Settings;

// Every printout of the program filled as its window fills it, from one
// data set: what the page check prints.
namespace printouts {

// What a printout shows of a patient, a test and a bill.
struct DataSet
{
    QString label;
    QString title, name, age, ageSex, doctor, investigation, specimen;
    QString methods[2]; // of the two result lines
    QString range;      // of the second result line
    QString note;       // the report's first note line
    QString amount;     // a rate, an amount and a total, in every amount box
    QString groupedAmount; // the same in the boxes whose window groups its digits
    QString discount;   // a bill's discount and collection charge
    qint64 collected = 0; // dues collected on a bill since it was made, whole rupees
    double quantity = 0; // of the stock register's lines and the order slip
    QString amountInWords;
};

// A patient and a test as a laboratory sees them every day.
DataSet ordinary();
// The longest of everything: a 60-character name with an apostrophe, a
// 25-letter method word, a long doctor's name, a 200-character note,
// amounts of 9,99,999.99 in every box of a figure, and quantities of 15
// figures.
DataSet hostile();

// The six print runs of the laboratory report, three type sizes with and
// without the method column, each by a name.
struct LabRun
{
    const char *size;
    const lab_report_print::RunDesign *design;
};
const std::vector<LabRun> &labRuns();
// Test names that choose the four laboratory layouts of a run.
inline const char *const LabKinds[] = {"CULTURE", "BIOCHEM", "URINE", "CBC"};

struct Printout
{
    QString name;        // the layout and what sets this print apart
    QString patientName; // what prints whole on it; empty: it shows no patient
    // Null for a printout a window printed: its texts are those it laid out.
    std::unique_ptr<ReportLayout> layout;
    // A pattern one word of every result row matches; empty for a printout
    // of one sheet.
    QString resultWord = {};
};

// Every layout of the program once: the laboratory report of each kind, type
// size and method choice on letter-head and on plain paper, the bills and
// slips, the dues bill, the histopathology, blood-picture and general
// reports, the named reports, the order slips, the dues list, the purchase
// bill and the stock register's reports, those with items of long names too.
std::vector<Printout> all(const DataSet &data, const Settings &settings);

// The long reports a laboratory prints on its second day, their rows written
// to the work tables and saved reports of `db` and read back: 25 two-line
// tests with the longest names, results, methods and ranges, and a long
// patient name (one in Devanagari), on every laboratory layout; the general
// report with a long test name, long values and a finding of 3,000
// characters; the histopathology report of 3,000 characters as saved and as
// one text; the blood picture of one text of 6,000 characters, and of four
// short rows and 4,000 characters; the general laboratory report of 26
// tests without a test code in the standard type and of 22 in the big; the
// culture, biochemistry and urine reports of 21 tests without a test code
// and a comment of five lines in the standard type; the histopathology,
// general and blood-picture reports of findings of 5,000 characters under
// headings (findingsReport()), a blank line after each heading where the
// report keeps one.
std::vector<Printout> longReports(Database &db, const Settings &settings);

// The descriptive reports whose findings go over several sheets.
enum class Findings { Histopathology, BloodPicture, General };

// The report of `kind` of findings of about `length` characters under eight
// headings ("MARGINS AND ORIENTATION:-", ...), as a pathologist types them:
// each heading, `blankLines` blank lines and its paragraph (the blood
// picture keeps no blank line), saved to `db` as its window saves it and
// read back for print. Every word of the findings' sentences matches its
// pattern.
Printout findingsReport(Database &db, Findings kind, int length, int blankLines, const Settings &settings);

// The histopathology report of findings of about `length` characters as a
// pathologist types them: two paragraphs of findings, and, where `ruled`, a
// rule of 130 dashes between them and a signature line after them
// ("Reported by: " and 90 underscores), each on a line of its own; where
// not, findings' words of the same length in their place. Saved to `db` as
// its window saves it and read back for print.
Printout ruledFindings(Database &db, int length, bool ruled);

// `count` one-line tests as the print work table holds them, each with a
// method of the words that stand wider than the method column as designed
// on A5 (with a hyphen, with a slash, with a prefix of one letter or digit,
// of fourteen letters and of more), a test code each where `coded`, else
// none.
ReportRows sweptTests(int count, bool coded);

// The laboratory report of `test` ("CULTURE", ... LabKinds) in `run`'s
// design, for a long patient block, over sweptTests(count, coded), with a
// comment of `commentLines` note lines, each beginning "C1:", "C2:" ...
Printout laboratoryReport(const LabRun &run, const char *test, int count, bool coded, const Settings &settings,
                          int commentLines = 0);

} // namespace printouts
