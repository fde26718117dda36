#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// The bill grid's lines: rows 1..104, each with fifteen cells of text.
namespace bill_lines {

constexpr int Lines = 104;
constexpr int Columns = 15;

enum Column {
    TestName = 1, // a line exists where this cell holds text
    Qty,
    Rate,
    Amount,
    TsCode,
    GsCode,
    TsType,
    TCode,
    DoctorPercent, // "DRCP": the doctor's percent, or the mark F12 puts there
    DLine,
    TestHeading,
    TestGroup,
    GroupCode,
    ShortName,
    TestPlace,
};

// Cells [1]..[15]; [0] unused.
using Line = std::array<QString, Columns + 1>;

// The captions of columns 1 to 13; 14 and 15 have none.
QStringList headings();
// Widths in twips of columns 0 to 6; the others keep the grid's own.
QList<int> columnWidths();

bool hasTest(const Line &line);
// A line whose test name reads "END" or "end" ends the bill: neither it nor
// any line below it is summed or stored.
bool endsBill(const Line &line);
// What the person is told when a bill whose every line holds a test is given another.
QString fullBillMessage();

// Deletes line `row` (1-based) of `lines` (line 1 first): every following
// line down to the first one without a test name moves up one, and the line
// above that one is emptied; lines after it do not move. Quantity, rate and
// amount move as numbers (2.50 becomes 2.5, a text without a number "0").
void deleteLine(QList<Line> &lines, int row);

} // namespace bill_lines
