/*
 * Turns the text of grid cells into figures and back, without touching a window or the database.
 * Counting, totalling and storing rest on one test, that a line's amount in whole paise is above
 * 0, so the total and the stored lines cover the same lines. Quantities and rates pass through
 * single precision, whereas the total is summed in integer paise.
 */
#include "purchase/bills/purchase_lines.h"

#include "common/numbers.h"

namespace purchase_lines {

QString Line::cell(int column) const
{
    switch (column) {
    case Description: return description;
    case Qty: return qty;
    case Rate: return rate;
    case Amount: return amount;
    case Unit: return unit;
    default: return {};
    }
}

void Line::setCell(int column, const QString &text)
{
    switch (column) {
    case Description: description = text; break;
    case Qty: qty = text; break;
    case Rate: rate = text; break;
    case Amount: amount = text; break;
    case Unit: unit = text; break;
    default: break;
    }
}

qint64 amountPaise(const Line &line)
{
    return numbers::toPaise(numbers::amountOf(line.amount));
}

// Decided in whole paise, so an amount too small to make one, such as 0.001, is not counted.
bool isCounted(const Line &line)
{
    return amountPaise(line) > 0;
}

bool lacksItem(const Line &line)
{
    return isCounted(line) && line.description.trimmed().isEmpty();
}

GridTotal gridTotal(const QList<Line> &lines)
{
    GridTotal total;
    int lastCounted = 0;
    for (int row = 1; row <= lines.size(); ++row) {
        const Line &line = lines[row - 1];
        if (!isCounted(line))
            continue;
        lastCounted = row;
        const qint64 paise = amountPaise(line);
        total.paise += paise;
        // Rounded after each addition, so the order and number of lines matter: 10.5 and 10.5 give
        // 10 after the first line, then 20.5 becomes 20, not 21.
        if (numbers::numberOf(line.unit) > 0)
            total.vaton = qint32(numbers::roundHalfEven(double(total.vaton) + numbers::fromPaise(paise)));
    }
    // Kept within the rows: a last counted row of 104 out of 104 stays 104, and an empty list
    // gives 1.
    total.endRow = qMin(lastCounted + 1, qMax(1, int(lines.size())));
    return total;
}

QList<Line> storedLines(const QList<Line> &lines)
{
    QList<Line> stored;
    for (const Line &line : lines)
        if (isCounted(line))
            stored << line;
    return stored;
}

QString blankFilled(const QString &text)
{
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

double storedNumber(const QString &cell)
{
    const double value = numbers::amountOf(cell);
    return value > 0 ? numbers::singleText(float(value)).toDouble() : 0.0;
}

std::optional<double> typedFigure(const Line &line, int column, const QString &typed)
{
    const std::optional<double> value = numbers::boxAmount(typed);
    if (!value)
        return std::nullopt;
    // The amount the figure makes with the line's other figure.
    const double other = column == Qty    ? numbers::amountOf(line.rate)
                         : column == Rate ? numbers::amountOf(line.qty)
                                          : 1.0;
    if (!numbers::isAmount(*value * other))
        return std::nullopt;
    return value;
}

QString typedAmount(float qty, float rate)
{
    // The 0.1 lifts an exact half over the edge: 2.5 times 1 becomes 2.6 and gives 3, where
    // rounding half to even alone would give 2.
    return cellNumber(double(numbers::roundHalfEven(double(qty * rate) + 0.1)));
}

QString pickedAmount(float qty, float rate)
{
    return cellNumber(double(qty * rate));
}

QString centsAmount(float qty, float rate)
{
    const float amount = qty * rate;
    return cellNumber(numbers::numberOf(numbers::formatPattern(double(amount), QStringLiteral("######.00"))));
}

QString cellNumber(double value)
{
    return numbers::singleText(float(value));
}

QString plainAmount(qint64 paise)
{
    return numbers::numberText(numbers::fromPaise(paise));
}

} // namespace purchase_lines
