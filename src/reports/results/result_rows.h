#pragma once
#include "reports/results/result_sources.h"
#include "reports/saved/report_bill.h"
#include "reports/saved/saved_results.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// The rows a loaded bill gives the result grid: for each billed test its
// heading rows and one row per report line, and a closing "END" row after
// the last test. A saved result takes the place of its line's default, with
// the range and unit it was saved with; a saved result whose line is gone,
// or not surely the line it was saved on, keeps a row of its own, as saved
// (saved_line_match tells which line each belongs to).
namespace result_rows {

// The grid's columns; column 0 holds the row numbers.
enum Column {
    Description = 1, // the line's description, a heading text, or "END" on the closing row
    Method,          // DMETHOD
    Value,           // the result
    NormalRange,     // NORMAL_R
    ListKey,         // T_TYPE: the line's pick-list key
    Unit,            // F_TYPE
    RowCode,         // S_TYPE; "SP" on rows that are not report lines
    TestCode,        // TS_CODE
    GroupCode,       // TEST_GROUP_CODE
    LineCode,        // T_CODE; "END" on a single test's end row
    TestType,        // TS_TYPE, or the bill line number on heading, gap, separator and end rows
    BillLine,        // the bill line number on a single test's lines
    Mark,            // the out-of-range mark, "1" or "0"
};
constexpr int Columns = 13;

struct Row
{
    std::array<QString, Columns + 1> cells; // [1]..[13]
    bool marked = false; // the value is out of range: shown red and bold
};

} // namespace result_rows

// Rows are moved in memory as they are, as the report's grid grows.
Q_DECLARE_TYPEINFO(result_rows::Row, Q_RELOCATABLE_TYPE);

namespace result_rows {

// An entry of the list of tests to print.
struct Choice
{
    QString text;     // ITEM " : " RPT_REM " " group code " " TS_CODE
    QString testCode; // TS_CODE
    qint64 lineNumber = 0;
};

// A billed member or a saved line shown on the line of its line code, whose
// description no line keeps any more.
struct Renamed
{
    QString was; // as billed or saved
    QString now; // the line's description now
    bool operator==(const Renamed &) const = default;
};

struct Filled
{
    QList<Row> rows;           // rows[0] is grid row 1
    QList<Choice> choices;     // one per bill line
    saved_results::Header header; // what the saved report gives the header boxes
    QString lastTestName;      // the name of the last test filled
    QStringList lineless;      // billed members (ITEM) no line of their test, which has lines, stands for any more
    QList<Renamed> renamed;    // each once
    QStringList apart;         // saved results kept on rows of their own, "DESCRIPTION VALUE", each once
};

// Fills the rows of `bill` from its tests' `sources` and its saved lines
// `saved`. Where a bill line's lines have a saved result, a line without one
// shows no default: the report was saved without a result there.
Filled fill(const result_sources::Sources &sources, const saved_results::Lines &saved, const report_bill::Bill &bill);

} // namespace result_rows
