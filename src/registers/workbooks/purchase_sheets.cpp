/*
 * Builds the purchase sheets and the profit and loss statement for a range of dates. The two
 * purchase sheets read the lines of PUR, group them into bills and write them out; the statement
 * needs only two sums from the database. Nothing is kept between calls, so each one reads the
 * database again. The purchase sheets return nothing when the range holds no bills, while the
 * statement is always written.
 */
#include "registers/workbooks/purchase_sheets.h"

#include "billing/bill/bill_cancel.h"
#include "common/dates.h"
#include "common/numbers.h"
#include "data/database.h"
#include "data/settings.h"
#include "registers/bills/register_sheet.h"
#include "registers/bills/sale_bills.h"

#include <QSqlRecord>

using namespace register_sheet;

namespace purchase_sheets {

namespace {

// One purchase line as the sheets write it.
struct Line
{
    qint64 bill = 0;
    QString date; // day/month/year
    QString party;
    QString item;
    qint64 amount = 0; // paise; a line without an amount counts 0
};

// A purchase bill: its lines in line order.
struct Bill
{
    // Never empty in what billsOf returns, since a bill is added only when there is a line to put
    // in it; the sheets rely on this when they take the first line.
    QList<Line> lines;
    qint64 amount = 0; // paise
};

QVariantList rangeParams(const register_range::Range &range)
{
    // The order matches the two placeholders of BETWEEN, which takes in both end dates.
    return {dates::toIso(range.from), dates::toIso(range.to)};
}

// The bills of the range in the order of their numbers.
QList<Bill> billsOf(Database &db, const register_range::Range &range)
{
    QList<Bill> bills;
    // The sort by bill number is needed by the grouping below, which compares a row only with the
    // last bill. The fields are read by position, so the order of the selected columns matters as
    // well.
    const QList<QSqlRecord> rows = db.rows(QStringLiteral("SELECT BILL_NO, BILL_DT, WT_NAME, ITEM, AMOUNT FROM PUR "
                                                          "WHERE BILL_DT BETWEEN ? AND ? ORDER BY BILL_NO, SL"),
                                           rangeParams(range));
    for (const QSqlRecord &row : rows) {
        // Each amount becomes whole paise here, so the sums that follow are exact; a null amount
        // reads as 0.
        const Line line{row.value(0).toLongLong(), sale_bills::shownDate(row.value(1).toString()),
                        row.value(2).toString(), row.value(3).toString(), numbers::toPaise(row.value(4).toDouble())};
        // A change of number starts a new bill: rows numbered 7, 7 and 9 give one bill of two
        // lines and one of a single line. The test for an empty list must come first, as there is
        // no last bill on the first row.
        if (bills.isEmpty() || bills.last().lines.first().bill != line.bill)
            bills.append(Bill{});
        bills.last().lines.append(line);
        bills.last().amount += line.amount;
    }
    return bills;
}

// The sum of AMOUNT over the lines of the range of `table`, of those that
// `counted` (a condition) takes when one is given, in paise; 0 when it holds none.
qint64 totalOf(Database &db, const QString &table, const register_range::Range &range, const QString &counted = {})
{
    // A placeholder cannot stand for a table name or a condition, so both become part of the
    // statement text, and only the dates are bound.
    QString sql = QStringLiteral("SELECT SUM(AMOUNT) FROM %1 WHERE BILL_DT BETWEEN ? AND ?").arg(table);
    if (!counted.isEmpty())
        sql += QStringLiteral(" AND ") + counted;
    // SUM over no rows gives NULL, which is read as 0.
    return numbers::toPaise(db.scalar(sql, rangeParams(range)).toDouble());
}

// A sheet with the laboratory, the title of the range and, in row 4, `headings`.
Workbook titled(const Settings &settings, const QString &what, const register_range::Range &range,
                const QStringList &headings)
{
    Workbook book;
    Sheet &sheet = book.addSheet(QStringLiteral("Sheet1"));
    titleRows(sheet, settings.D_COMP_NAME, rangeTitle(what, range.fromText, range.toText));
    // With an empty list row 4 stays unwritten, as on the profit and loss statement.
    for (qsizetype c = 0; c < headings.size(); ++c)
        text(sheet, 4, int(c) + 1, headings.at(c));
    return book;
}

// The particulars of a bill in columns A to D of `row`.
void billParticulars(Sheet &sheet, int row, qint64 serial, const Line &first)
{
    // Date and party are taken from the bill's first line and stand for the whole bill.
    const CellFont font = arial(9);
    number(sheet, row, 1, serial, font);
    number(sheet, row, 2, first.bill, font);
    text(sheet, row, 3, QLatin1Char(' ') + first.date, font);
    text(sheet, row, 4, first.party, font);
}

// The grand-total row: A to C blank, the caption in D, the total in `column`.
void grandTotalRow(Sheet &sheet, int row, int column, qint64 paise)
{
    for (int c = 1; c <= 3; ++c)
        text(sheet, row, c, QString(), arial(12));
    text(sheet, row, 4, QStringLiteral("GRAND TOTAL"), arial(12, true));
    amount(sheet, row, column, paise, arial(12, true));
}

} // namespace

std::optional<Workbook> billWise(Database &db, const Settings &settings, const register_range::Range &range)
{
    const QList<Bill> bills = billsOf(db, range);
    if (bills.isEmpty())
        return std::nullopt;
    Workbook book = titled(settings, QStringLiteral("PURCHASE/EXPENSE REPORT FROM"), range,
                           {QStringLiteral("SL"), QStringLiteral("BIL NO"), QStringLiteral("DATE"),
                            QStringLiteral("PARTY/EXEPENCE  NAME"), QStringLiteral("AMOUNT")});
    // The workbook came back by value, so its sheet is fetched from this copy and is valid only as
    // long as the book is.
    Sheet &sheet = book.sheet(0);
    // Here the counter is the last row used and is raised before writing, so the first bill stands
    // in row 6. Three bills fill rows 6 to 8 and the grand total goes to row 10.
    int row = 5;
    qint64 serial = 0;
    qint64 grand = 0;
    for (const Bill &bill : bills) {
        billParticulars(sheet, ++row, ++serial, bill.lines.first());
        amount(sheet, row, 5, bill.amount, arial(9));
        grand += bill.amount;
    }
    grandTotalRow(sheet, row + 2, 5, grand);
    return book;
}

std::optional<Workbook> itemWise(Database &db, const Settings &settings, const register_range::Range &range)
{
    const QList<Bill> bills = billsOf(db, range);
    if (bills.isEmpty())
        return std::nullopt;
    Workbook book = titled(settings, QStringLiteral("PURCHASE/EXPENSE REPORT BILL & ITEM WISE FROM"), range,
                           {QStringLiteral("SL"), QStringLiteral("BIL NO"), QStringLiteral("DATE"),
                            QStringLiteral("PARTY/EXPENSE NAME"), QStringLiteral("ITEM/PRODUCT NAME"),
                            QStringLiteral("AMOUNT")});
    Sheet &sheet = book.sheet(0);
    // Unlike in billWise, the counter is the next free row, so the first bill starts in row 5. A
    // bill of two lines takes rows 5 and 6 with its TOTAL in 7; if it is the only one, the grand
    // total goes to row 9.
    int row = 5;
    qint64 serial = 0;
    qint64 grand = 0;
    for (const Bill &bill : bills) {
        // The row is not advanced here, because the particulars share it with the bill's first
        // item.
        billParticulars(sheet, row, ++serial, bill.lines.first());
        for (const Line &line : bill.lines) {
            text(sheet, row, 5, line.item, arial(9));
            amount(sheet, row, 6, line.amount, arial(9));
            ++row;
        }
        text(sheet, row, 5, QStringLiteral("TOTAL"), arial(9, true));
        amount(sheet, row, 6, bill.amount, arial(9, true));
        grand += bill.amount;
        ++row;
    }
    grandTotalRow(sheet, row + 1, 6, grand);
    return book;
}

Workbook profitAndLoss(Database &db, const Settings &settings, const register_range::Range &range)
{
    // Sales are limited to the lines that the condition from bill_cancel takes, while purchases
    // are summed over every line in the range.
    const qint64 sale = totalOf(db, QStringLiteral("SALES"), range, bill_cancel::countedLineSql(db));
    const qint64 purchase = totalOf(db, QStringLiteral("PUR"), range);
    Workbook book = titled(settings, QStringLiteral("PROFIT & LOSS STATEMENT FROM"), range, {});
    Sheet &sheet = book.sheet(0);
    const CellFont font = arial(12, true);
    const QString longRule(42, QLatin1Char('-'));
    const QString shortRule(19, QLatin1Char('-'));
    text(sheet, 10, 4, QStringLiteral("TOTAL SALE "), font);
    amount(sheet, 10, 5, sale, font);
    text(sheet, 11, 4, QStringLiteral("TOTAL PURCHASE "), font);
    amount(sheet, 11, 5, purchase, font);
    text(sheet, 12, 4, longRule);
    text(sheet, 12, 5, shortRule);
    text(sheet, 13, 4, QStringLiteral("DIFFRENCE"), font);
    // Taken in paise and negative when purchases exceed sales: 50000 less 62000 gives -12000.
    amount(sheet, 13, 5, sale - purchase, font);
    text(sheet, 14, 4, longRule);
    text(sheet, 14, 5, shortRule);
    return book;
}

Workbook cleared()
{
    Workbook book;
    Sheet &sheet = book.addSheet(QStringLiteral("Sheet1"));
    // Writes empty texts into 200 rows of 6 columns, so the sheet holds 1200 cells that are blank
    // but have a font set.
    for (int row = 1; row <= 200; ++row)
        for (int column = 1; column <= 6; ++column)
            text(sheet, row, column, QString(), arial(10));
    return book;
}

} // namespace purchase_sheets
