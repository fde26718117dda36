/*
 * Builds the dues list of a date range as a grid of texts, in three blocks one below the other:
 * the bills with the payments total, the dues collected in the range, and the grand totals closed
 * by an "END" row. The bill rows are appended; everything after them is placed by row number
 * through put(), which creates the rows in between. Amounts come in paise, and the sums are taken
 * over the rounded figures, so a total agrees with the column above it.
 */
#include "registers/dues/dues_list.h"

#include "common/numbers.h"
#include "registers/bills/sale_bills.h"

namespace dues_list {

namespace {

QStringList emptyRow()
{
    QStringList row;
    for (int column = 0; column < Columns; ++column)
        row << QString();
    return row;
}

// Halves go to the even neighbour: 250 paise give 2 and 350 paise give 4.
qint64 whole(qint64 paise)
{
    return numbers::roundHalfEven(numbers::fromPaise(paise));
}

QString amountText(qint64 paise)
{
    return numbers::numberText(numbers::fromPaise(paise));
}

// One blank is not an empty text, so code that skips empty cells still writes this one.
QString orBlank(const QString &text)
{
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

// Sets column `column` (counted from 1) of row `row` (counted from 1), adding empty rows as needed.
void put(QList<QStringList> &grid, int row, int column, const QString &text)
{
    // The index below needs a row of at least 1 and a column from 1 to Columns. Rows skipped on
    // the way stay empty, which is how the gaps between the blocks come about.
    while (grid.size() < row)
        grid << emptyRow();
    grid[row - 1][column - 1] = text;
}

} // namespace

QStringList headings()
{
    return {QStringLiteral("Ref No."),    QStringLiteral("Date"),     QStringLiteral("Patient Name"),
            QStringLiteral("Gross_Amount"), QStringLiteral("Discount"), QStringLiteral("Net Amount"),
            QStringLiteral("Payment"),    QStringLiteral("Dues"),     QStringLiteral("SALE AMOUNT"),
            QStringLiteral("DUES REC"),   QStringLiteral("Amount(Refund)")};
}

QList<QStringList> list(Database &db, const QDate &from, const QDate &to)
{
    const QHash<qint64, qint64> collected = sale_bills::collectedByBill(db, from, to);
    // The list goes by bill number, whatever the references.
    const QList<sale_bills::Bill> bills = sale_bills::byNumber(db, {from, to, {}, {}, {}}, sale_bills::Detail::Figures);
    QList<QStringList> grid;
    grid.reserve(bills.size() + 8);
    int row = 1; // the row the next bill fills
    qint64 paymentsTotal = 0;
    qint64 duesTotal = 0;
    static_assert(Columns == 11, "a bill's row gives every column");
    for (const sale_bills::Bill &bill : bills) {
        // The net the bill stores: with its collection charge.
        const qint64 net = whole(bill.owed());
        const qint64 paidAtBilling = whole(bill.payment);
        // A bill without a collection has no entry in the hash, and value() then gives 0.
        const qint64 paid = paidAtBilling + whole(collected.value(bill.number));
        // The difference is taken after rounding, so that the row adds up as shown: a net of
        // 100.50 and a payment of 49.50 show as 100 and 50 and leave 50 due, though the exact
        // difference is 51.
        const qint64 due = net - paid;
        duesTotal += due;
        paymentsTotal += paidAtBilling;
        grid << QStringList{orBlank(bill.reference), bill.date, bill.patient, amountText(bill.amount),
                            amountText(bill.discount), QString::number(net), QString::number(paid),
                            QString::number(due), QString::number(paidAtBilling), QString(), QString()};
        ++row;
    }
    if (row == 1)
        row = 0; // with no bill the totals move up a row
    // With three bills in rows 1 to 3, `row` is 4: the total stands in row 6, the collection
    // heading in row 7 and the first collection in row 8. With no bill these are rows 2, 3 and 4.
    const int firstTotalRow = row + 2;
    put(grid, firstTotalRow, 6, QStringLiteral("TOTAL"));
    put(grid, firstTotalRow, 9, QString::number(paymentsTotal));
    put(grid, row + 3, 3, QStringLiteral("DUES COLLECTION"));
    row += 4;
    qint64 receivedTotal = 0;
    const QList<sale_bills::Collection> collections = sale_bills::collectedIn(db, from, to);
    for (const sale_bills::Collection &collection : collections) {
        const qint64 amount = whole(collection.amount);
        receivedTotal += amount;
        put(grid, row, 1, orBlank(collection.reference));
        put(grid, row, 2, collection.date);
        put(grid, row, 3, collection.name);
        put(grid, row, 9, QStringLiteral("0"));
        put(grid, row, 10, QString::number(amount));
        ++row;
    }
    // Two empty rows part the last collection from the final total; with none it follows the heading.
    const int finalRow = collections.isEmpty() ? row : row + 2;
    // Continuing the three-bill case, two collections fill rows 8 and 9 and leave `row` at 10, so
    // the final total stands in row 12 and "END" in row 13.
    put(grid, finalRow, 6, QStringLiteral("TOTAL"));
    put(grid, finalRow, 8, QString::number(duesTotal));
    put(grid, finalRow, 10, QString::number(receivedTotal));
    // This adds the sums of columns 9 and 10. Column 7 stays out of it, because its figures
    // already mix payments at billing with collections.
    put(grid, finalRow, 11, QString::number(receivedTotal + paymentsTotal));
    put(grid, finalRow + 1, 1, QStringLiteral("END"));
    return grid;
}

} // namespace dues_list
