#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>

// The report lines of a test as the editor's grid shows them: 399 lines of
// 12 data columns beside the line number.
namespace report_lines {

constexpr int Lines = 399;
constexpr int Columns = 12;

enum Column {
    LineNumber = 0,
    GroupCode = 1,
    Description,
    Method,
    Value,
    NormalValue,
    Type,
    Unit,
    Scroll,
    PriceGeneral,
    ShortName,
    PriceCgs,
    PriceLab,
};

// Column 0 is the line number, columns 1..12 the cells.
using Line = std::array<QString, Columns + 1>;

QStringList headings();      // columns 1..12
QList<int> columnWidths();   // twips, columns 0..12
const char *storedColumn(int column); // the TSDT column of a data column

// A line of a test as stored, with the test's values it carries.
struct StoredLine
{
    Line cells; // column 0 unused
    QString testType;
    QString group;
    QString groupCode;
    QString reportType;
};

// A stored line read through `value`, which gives a TSDT column's value by name.
StoredLine storedLine(const std::function<QVariant(const QString &column)> &value);
// The TSDT columns storedLine() reads.
QStringList storedLineColumns();

// What a cell shows for a stored value: a Null is a single blank, a number
// its number text.
QString cellText(const QVariant &stored);
// The text of a stored value for a header box: a Null is empty.
QString boxText(const QVariant &stored);

// "END", "End" or "end", blanks around it allowed, marks the end line.
bool isEndLine(const QString &description);

} // namespace report_lines
