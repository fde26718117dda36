/*
 * Writes the bills of a date range into a one-sheet workbook, either in one run or grouped by
 * doctor. Both exports read the bills through billsOf(), let started() write the title and
 * headings, and then move a row counter down the sheet, with billCells() and totalCells() filling
 * the columns they share. Amounts are summed in paise and handed on unrounded.
 */
#include "registers/dues/dues_sheets.h"

#include "data/settings.h"
#include "registers/bills/register_sheet.h"
#include "registers/bills/sale_bills.h"

#include <map>

namespace dues_sheets {

namespace {

using namespace register_sheet;

constexpr int HeadingRow = 4;
constexpr int FirstBillRow = 6;

// The laboratory, the title and the headings of row 4 (in the workbook's own font).
Sheet &started(Workbook &book, const Settings &settings, const register_range::Range &range,
               const QStringList &headings)
{
    // The sheet belongs to `book`, so the returned reference is good only while that workbook
    // lives.
    Sheet &sheet = book.addSheet(QStringLiteral("Sheet1"));
    titleRows(sheet, settings.D_COMP_NAME,
              rangeTitle(QStringLiteral("SALES REPORT FROM"), register_range::handedOn(range.from),
                         register_range::handedOn(range.to)));
    // List position 0 goes to column 1. An empty heading leaves its cell unwritten but still holds
    // its place, so the headings after it keep their columns.
    for (int c = 0; c < headings.size(); ++c)
        if (!headings.at(c).isEmpty())
            text(sheet, HeadingRow, c + 1, headings.at(c));
    return sheet;
}

// Columns 1 to 6 of a bill's row: serial, bill number, date, patient, amount, doctor.
void billCells(Sheet &sheet, int row, qint64 serial, const sale_bills::Bill &bill)
{
    const CellFont font = arial(9);
    number(sheet, row, 1, serial, font);
    number(sheet, row, 2, bill.number, font);
    text(sheet, row, 3, QLatin1Char(' ') + bill.date, font);
    text(sheet, row, 4, bill.patient, font);
    amount(sheet, row, 5, bill.amount, font);
    text(sheet, row, 6, bill.doctor, font);
}

// The bills of the range in the order of their numbers, with their whole header.
QList<sale_bills::Bill> billsOf(Database &db, const register_range::Range &range)
{
    return sale_bills::byNumber(db, {range.from, range.to, {}, {}, {}}, sale_bills::Detail::Bills);
}

// Columns 1 to 5 of a total's row: three empty cells, the caption and the amount.
void totalCells(Sheet &sheet, int row, const QString &caption, qint64 paise, const CellFont &blank,
                const CellFont &figure)
{
    for (int c = 1; c <= 3; ++c)
        text(sheet, row, c, QString(), blank);
    text(sheet, row, 4, caption, figure);
    amount(sheet, row, 5, paise, figure);
}

} // namespace

std::optional<Workbook> billWise(Database &db, const Settings &settings, const register_range::Range &range)
{
    // The range is checked for bills before a workbook is begun; the empty optional tells the
    // caller that there is nothing to write.
    const QList<sale_bills::Bill> bills = billsOf(db, range);
    if (bills.isEmpty())
        return std::nullopt;
    Workbook book;
    // The sixth heading is left empty: billCells() writes the doctor into column 6 here as well,
    // but the column goes without a caption.
    Sheet &sheet = started(book, settings, range,
                           {QStringLiteral("SL"), QStringLiteral("BIL NO"), QStringLiteral("DATE"),
                            QStringLiteral("PATIENT NAME"), QStringLiteral("AMOUNT"), QString(),
                            QStringLiteral("DISCOUNT"), QStringLiteral("NET AMOUNT")});
    // Starts one row above the first bill, because the loop moves down before it writes.
    int row = FirstBillRow - 1;
    qint64 serial = 0;
    qint64 amountTotal = 0;
    qint64 discountTotal = 0;
    qint64 netTotal = 0;
    for (const sale_bills::Bill &bill : bills) {
        ++row;
        billCells(sheet, row, ++serial, bill);
        amount(sheet, row, 7, bill.discount, arial(9));
        amount(sheet, row, 8, bill.net(), arial(9));
        amountTotal += bill.amount;
        discountTotal += bill.discount;
        netTotal += bill.net();
    }
    // Leaves one empty row above the total: three bills fill rows 6 to 8 and the total stands in
    // row 10.
    row += 2;
    const CellFont figure = arial(12, true);
    totalCells(sheet, row, QStringLiteral("GRAND TOTAL"), amountTotal, arial(12), figure);
    amount(sheet, row, 7, discountTotal, figure);
    amount(sheet, row, 8, netTotal, figure);
    return book;
}

Workbook doctorWise(Database &db, const Settings &settings, const register_range::Range &range)
{
    // The map keeps the doctors sorted by QString's own comparison, which is case-sensitive, so
    // names that differ in case or spacing form separate groups. Within a group the bills keep
    // their number order, as they are appended in that order.
    std::map<QString, QList<sale_bills::Bill>> byDoctor;
    for (const sale_bills::Bill &bill : billsOf(db, range))
        byDoctor[bill.doctor] << bill;
    Workbook book;
    Sheet &sheet = started(book, settings, range,
                           {QStringLiteral("SL"), QStringLiteral("BILL NO"), QStringLiteral("DATE"),
                            QStringLiteral("PATIENT NAME"), QStringLiteral("AMOUNT"), QStringLiteral("DOCTOR NAME")});
    const CellFont blank = arial(10);
    int row = FirstBillRow - 1;
    qint64 grandTotal = 0;
    for (const auto &[doctor, bills] : byDoctor) {
        // Declared inside the loop, so that numbering and sub total begin anew with each doctor.
        qint64 serial = 0;
        qint64 subTotal = 0;
        for (const sale_bills::Bill &bill : bills) {
            billCells(sheet, ++row, ++serial, bill);
            subTotal += bill.amount;
        }
        grandTotal += subTotal;
        // For a first doctor with two bills in rows 6 and 7, the sub total stands in row 9 and
        // `row` ends at 10, so the next doctor's first bill goes to row 11. Without a sub total
        // the next doctor follows directly below the last bill.
        if (subTotal > 0) {
            row += 2;
            totalCells(sheet, row, QStringLiteral("Sub Total"), subTotal, blank, arial(10, true));
            text(sheet, row, 6, QString(), blank);
            ++row;
        }
    }
    // After a sub total this leaves one empty row above the grand total. With no bill in the range
    // the grand total, 0, stands in row 6.
    ++row;
    totalCells(sheet, row, QStringLiteral("GRAND TOTAL"), grandTotal, blank, arial(12, true));
    text(sheet, row, 6, QString(), blank);
    return book;
}

} // namespace dues_sheets
