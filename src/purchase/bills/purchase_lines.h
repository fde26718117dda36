#pragma once
#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

// The lines of an item grid as its cells hold them (text), and the grid
// total worked out from them. Amounts are summed in whole paise.
namespace purchase_lines {

constexpr int Lines = 104;
enum Column { Description = 1, Qty = 2, Rate = 3, Amount = 4, Unit = 5 };
constexpr int Columns = Unit;

struct Line
{
    QString description;
    QString qty;
    QString rate;
    QString amount;
    QString unit;
    // Not a cell: the code of the raw material the line was taken as, so
    // that it stays that material whatever the master names it later;
    // empty where the line was not taken from the master.
    QString code = {};

    QString cell(int column) const;
    void setCell(int column, const QString &text);
};

// A line is counted when its amount reads as a number above 0.
bool isCounted(const Line &line);
// A counted line without an item, which a purchase bill never stores.
bool lacksItem(const Line &line);
// The amount of a line in whole paise (0 when it does not read as a number).
qint64 amountPaise(const Line &line);

struct GridTotal
{
    qint64 paise = 0; // every counted line's amount
    qint32 vaton = 0; // the counted amounts of the lines whose unit reads as a number above 0,
                      // each added as a whole number rounded half to even
    int endRow = 1;   // the row after the last counted line (the last row at most)
};

// Sums every counted line; a line without an amount above 0 is passed over,
// not an end.
GridTotal gridTotal(const QList<Line> &lines);

// The lines stored from a grid: every counted line, in grid order.
QList<Line> storedLines(const QList<Line> &lines);
// A name or unit as stored: a blank for an empty cell.
QString blankFilled(const QString &text);
// A quantity or rate as stored: the single-precision value when above 0, else 0.
double storedNumber(const QString &cell);

// What `typed` stands for in column Qty, Rate or Amount of `line`, read as
// the money boxes read theirs (numbers::boxAmount: "1,000" is 1000, nothing
// typed is 0): nothing when it is no amount ("1,5", "abc", "-3"), or when the
// amount it makes with the line's rate or quantity is beyond the amounts'
// range.
std::optional<double> typedFigure(const Line &line, int column, const QString &typed);

// The amount of a line whose quantity or rate was typed: quantity times rate
// plus 0.1, rounded to a whole number (a half to the even neighbour).
QString typedAmount(float qty, float rate);
// The amount of a line filled from a raw material: quantity times rate as it comes.
QString pickedAmount(float qty, float rate);
// Quantity times rate rounded to two decimals (as "######.00" shows it).
QString centsAmount(float qty, float rate);

// A number as a cell shows it: the shortest text of the single-precision value.
QString cellNumber(double value);
// An amount in paise as plain text: 1234.5, 37, 0.
QString plainAmount(qint64 paise);

} // namespace purchase_lines
