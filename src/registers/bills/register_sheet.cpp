/*
 * Writes the parts the register workbooks have in common, cell by cell, and works out their
 * rounded figures. Amounts come in as paise and are turned into rupees only when a cell is
 * written; dues are the exception, handed about in whole rupees. The cell writers set a font only
 * when one is given.
 */
#include "registers/bills/register_sheet.h"

#include "common/numbers.h"

namespace register_sheet {

CellFont arial(double size, bool bold)
{
    return CellFont{QStringLiteral("arial"), size, bold};
}

void text(Sheet &sheet, int row, int column, const QString &value, const std::optional<CellFont> &font)
{
    sheet.setText(row, column, value);
    if (font)
        sheet.setFont(row, column, *font);
}

void amount(Sheet &sheet, int row, int column, qint64 paise, const std::optional<CellFont> &font)
{
    sheet.setNumber(row, column, numbers::fromPaise(paise));
    if (font)
        sheet.setFont(row, column, *font);
}

void number(Sheet &sheet, int row, int column, qint64 value, const std::optional<CellFont> &font)
{
    sheet.setNumber(row, column, double(value));
    if (font)
        sheet.setFont(row, column, *font);
}

void titleRows(Sheet &sheet, const QString &laboratory, const QString &title)
{
    text(sheet, 1, 4, laboratory, arial(14, true));
    text(sheet, 2, 3, title, arial(12, true));
}

QString rangeTitle(const QString &what, const QString &from, const QString &to)
{
    return what + QLatin1Char(' ') + from + QStringLiteral(" TO ") + to;
}

qint64 wholeRupees(qint64 paise)
{
    // A whole number of paise over 100 is exact in a double up to far beyond any amount.
    return numbers::roundHalfEven(numbers::fromPaise(paise));
}

qint64 duesOf(const sale_bills::Bill &bill, qint64 collected)
{
    // Paise go in, rupees come out. With 500.00 owed, 300.00 paid and 50.50 collected, 149.50 is
    // left and gives 150; 150.50 would give 150 as well.
    return wholeRupees(bill.owed() - bill.payment - collected);
}

void SalesTotals::add(const sale_bills::Bill &bill, qint64 duesRupees)
{
    amount += bill.amount;
    outside += bill.outside;
    payment += bill.payment;
    // Back to paise, the unit of the other totals.
    dues += duesRupees * 100;
    discount += bill.discount;
    // Each bill's net is already rounded: two bills of 100.50 add 100 each, so the total is 200,
    // not 201.
    net += bill.net();
}

void collectionBlock(Sheet &sheet, int grandTotalRow, const QString &from, const QString &to,
                     const QList<sale_bills::Collection> &collections, qint64 cashPaise)
{
    constexpr int TotalColumn = 6;
    constexpr int AmountColumn = 9;
    const int title = grandTotalRow + 2;
    text(sheet, title, 3, rangeTitle(QStringLiteral("DUES COLLECTION FROM"), from, to), arial(12, true));
    // Standing on the title row means no collection has been written yet; the first then goes two
    // rows below it, the others directly under each other. With the grand total in row 10, the
    // title is in 12, two collections in 14 and 15, their total in 17 and the cash in 19; with no
    // collections the last two are in 14 and 16.
    int row = title;
    qint64 serial = 0;
    qint64 total = 0;
    for (const sale_bills::Collection &c : collections) {
        row = row == title ? title + 2 : row + 1;
        number(sheet, row, 1, ++serial, arial());
        text(sheet, row, 2, c.reference, arial());
        text(sheet, row, 3, c.date, arial());
        text(sheet, row, 4, c.name, arial());
        amount(sheet, row, AmountColumn, c.amount, arial(12));
        total += c.amount;
    }
    row += 2;
    text(sheet, row, TotalColumn, QStringLiteral("TOTAL DUES COLLECTION"), arial(0, true));
    amount(sheet, row, AmountColumn, total, arial(12, true));
    row += 2;
    text(sheet, row, TotalColumn, QStringLiteral("TOTAL CASH(SALE+DUE COLLECTION)"), arial(0, true));
    amount(sheet, row, AmountColumn, total + cashPaise, arial(12, true));
}

} // namespace register_sheet
