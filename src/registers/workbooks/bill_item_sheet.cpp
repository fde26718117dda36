/*
 * Writes the sales sheet that lists each bill's tests and closes the bill with a total row. The
 * constructor writes title and headings, add is called once per bill in the order wanted, and
 * finish comes last. The row counter, the serial and the running totals carry the state from one
 * call to the next.
 */
#include "registers/workbooks/bill_item_sheet.h"

#include "data/settings.h"

using namespace register_sheet;

namespace {

constexpr int Item = 5;
constexpr int Amount = 6;
constexpr int Doctor = 7;
constexpr int Discount = 8;
constexpr int Net = 9;
constexpr int Outside = 10;
constexpr int Cash = 10; // one column further with the outside amounts

} // namespace

// The sheet pointer refers into the workbook member, so the workbook must stay declared before it
// in the class.
BillItemSheet::BillItemSheet(const Settings &settings, const QString &from, const QString &to)
    : m_outside(settings.D_RPT_OUT > 0), m_from(from), m_to(to), m_sheet(&m_book.addSheet(QStringLiteral("Sheet1")))
{
    Sheet &s = *m_sheet;
    titleRows(s, settings.D_COMP_NAME, rangeTitle(QStringLiteral("SALES REPORT BILL & ITEM WISE FROM"), from, to));
    const QStringList first{QStringLiteral("SL"), QStringLiteral("BIL NO"), QStringLiteral("DATE"),
                            QStringLiteral("PATIENT NAME"), QStringLiteral("TEST NAME"), QStringLiteral("AMOUNT")};
    for (int c = 0; c < first.size(); ++c)
        text(s, 4, c + 1, first.at(c));
    text(s, 4, Discount, QStringLiteral("DISCOUNT"));
    text(s, 4, Net, QStringLiteral("NET AMOUNT"));
    if (m_outside)
        text(s, 4, Outside, QStringLiteral("TEST AMT OUT"));
    // Without the outside column, cash, dues and sales person stand in columns 10, 11 and 12; with
    // it, in 11, 12 and 13.
    text(s, 4, after(Cash), QStringLiteral("CASH REC."));
    text(s, 4, after(Cash) + 1, QStringLiteral("DUES"));
    text(s, 4, after(Cash) + 2, QStringLiteral("SALES PERSON"));
}

void BillItemSheet::add(const sale_bills::Bill &bill, qint64 collected)
{
    Sheet &s = *m_sheet;
    const CellFont line = arial(9);
    // The outside column shows a running sum within the bill: outside tests of 100 and 30 show 100
    // and 130, and a test done in-house leaves the cell unwritten.
    qint64 outsideSoFar = 0;
    for (qsizetype i = 0; i < bill.lines.size(); ++i) {
        const sale_bills::Line &l = bill.lines.at(i);
        ++m_row;
        // The bill's particulars stand only beside its first test, so the serial counts bills and
        // not rows. A bill without lines gets its TOTAL row but no serial.
        if (i == 0) {
            number(s, m_row, 1, ++m_serial, line);
            text(s, m_row, 2, bill.reference, line);
            text(s, m_row, 3, QLatin1Char(' ') + bill.date, line);
            text(s, m_row, 4, bill.patient, line);
        }
        text(s, m_row, Item, l.item, line);
        amount(s, m_row, Amount, l.amount, line);
        if (l.outside) {
            outsideSoFar += l.amount;
            if (m_outside)
                amount(s, m_row, Outside, outsideSoFar, line);
        }
    }

    // The dues are worked out once, so the bill's row and the grand totals take the same figure.
    const qint64 dues = duesOf(bill, collected);
    m_totals.add(bill, dues);
    ++m_row;
    const CellFont total = arial(9, true);
    text(s, m_row, Item, QStringLiteral("TOTAL"), total);
    amount(s, m_row, Amount, bill.amount, total);
    text(s, m_row, Doctor, bill.doctor, total);
    amount(s, m_row, Discount, bill.discount, total);
    amount(s, m_row, Net, bill.net(), total);
    if (m_outside)
        amount(s, m_row, Outside, bill.outside, total);
    amount(s, m_row, after(Cash), bill.payment, total);
    number(s, m_row, after(Cash) + 1, dues, total);
    text(s, m_row, after(Cash) + 2, bill.salesPerson, total);
}

Workbook BillItemSheet::finish(const QList<sale_bills::Collection> &collections)
{
    Sheet &s = *m_sheet;
    // Leaves one row blank: after a last TOTAL in row 20 the grand total stands in row 22. With no
    // bills at all it stands in row 6.
    const int row = m_row + 2;
    const CellFont total = arial(12, true);
    for (int c = 1; c <= 3; ++c)
        text(s, row, c, QString(), arial(12));
    text(s, row, 4, QStringLiteral("GRAND TOTAL"), total);
    amount(s, row, Amount, m_totals.amount, total);
    amount(s, row, Discount, m_totals.discount, total);
    amount(s, row, Net, m_totals.net, total);
    if (m_outside)
        amount(s, row, Outside, m_totals.outside, total);
    amount(s, row, after(Cash), m_totals.payment, total);
    amount(s, row, after(Cash) + 1, m_totals.dues, total);
    collectionBlock(s, row, m_from, m_to, collections, m_totals.payment);
    // The workbook is moved out, so neither add nor finish may be called afterwards.
    return std::move(m_book);
}
