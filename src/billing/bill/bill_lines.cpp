/*
 * Holds the rules of the bill grid's text lines: captions, widths, which line counts as a test or
 * ends the bill, and how a line is deleted. The list keeps its length throughout a deletion.
 */
#include "billing/bill/bill_lines.h"

#include "common/numbers.h"

namespace bill_lines {

QStringList headings()
{
    return {QStringLiteral("TEST NAME"), QStringLiteral("QTY"),     QStringLiteral("RATE"),
            QStringLiteral("AMOUNT"),    QStringLiteral("TS_CODE"), QStringLiteral("GS_CODE"),
            QStringLiteral("TS_TYPE"),   QStringLiteral("T_CODE"),  QStringLiteral("DRCP"),
            QStringLiteral("DLINE"),     QStringLiteral("TEST_HEADING"), QStringLiteral("TEST_GROUP"),
            QStringLiteral("T_G_CODE")};
}

QList<int> columnWidths()
{
    return {500, 7000, 1000, 1000, 1000, 1000, 1000};
}

bool hasTest(const Line &line)
{
    return !line[TestName].trimmed().isEmpty();
}

bool endsBill(const Line &line)
{
    const QString name = line[TestName].trimmed();
    return name == QLatin1String("END") || name == QLatin1String("end");
}

QString fullBillMessage()
{
    return QStringLiteral("THE BILL IS FULL: IT TAKES NO MORE THAN %1 TESTS").arg(Lines);
}

static QString movedNumber(const QString &text)
{
    return numbers::singleText(float(numbers::numberOf(text)));
}

void deleteLine(QList<Line> &lines, int row)
{
    // A row outside the list changes nothing.
    if (row < 1 || row > lines.size())
        return;
    // Rows count from 1 and the list from 0, so row `below` is at below - 1. Deleting row 1 of A,
    // B, C leaves B, C and an empty line.
    for (int below = row + 1; below <= lines.size(); ++below) {
        const Line &moving = lines[below - 1];
        Line &above = lines[below - 2];
        if (!hasTest(moving)) {
            above = Line{};
            return;
        }
        above = moving;
        for (int column : {Qty, Rate, Amount})
            above[column] = movedNumber(moving[column]);
    }
    // Reached when no empty line stopped the loop, also when `row` is the last line.
    lines.last() = Line{};
}

} // namespace bill_lines
