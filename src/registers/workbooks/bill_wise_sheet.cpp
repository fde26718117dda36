/*
 * Writes one row per sale bill on a sheet whose columns depend on the settings. The constructor
 * first gives every column a number, or 0 when it is left out, and the headings, bill rows and
 * totals then look their places up in that table. Bills are added one by one in the order wanted,
 * and finish writes the totals and gives the workbook away.
 */
#include "registers/workbooks/bill_wise_sheet.h"

#include "data/settings.h"
#include "registers/bills/register_sheet.h"

using namespace register_sheet;

// The settings are kept by reference and read again in headings and add, so they must outlive this
// object.
BillWiseSheet::BillWiseSheet(const Settings &settings, const QString &from, const QString &to, const QString &user)
    : m_settings(settings), m_from(from), m_to(to), m_sheet(&m_book.addSheet(QStringLiteral("Sheet1")))
{
    // A switch is on when above 0; zero and negative values leave it off.
    const auto on = [](qint16 the) { return the > 0; };
    // The entries stand in the order of the Column enum, as do the titles in headings. A new
    // column must be put at the same place in all three, or switches and titles slip onto their
    // neighbours.
    const std::array<bool, ColumnCount> present{true,
                                                true,
                                                true,
                                                true,
                                                on(settings.D_AGE_SEX_SALE),
                                                on(settings.D_OTH_FLD_RPT),
                                                true,
                                                on(settings.D_RPT_OUT),
                                                true, // the doctor's column keeps its place even unwritten
                                                on(settings.D_DISCOUNT_RPT),
                                                on(settings.D_DISCOUNT_RPT),
                                                on(settings.D_CASH_RPT),
                                                on(settings.D_CASH_RPT),
                                                on(settings.D_SALES_PER_RPT),
                                                on(settings.D_MOB_RPT)};
    // Columns that are present are numbered without gaps. With only the age and sex switch off,
    // Patient is 4, AgeSex 0, Extra 5 and Amount 6.
    int next = 1;
    for (int c = 0; c < ColumnCount; ++c)
        m_column[c] = present[c] ? next++ : 0;

    titleRows(*m_sheet, settings.D_COMP_NAME, rangeTitle(QStringLiteral("SALES REPORT FROM"), from, to));
    if (!user.isEmpty())
        text(*m_sheet, 2, 8, QStringLiteral("USER NAME :") + QLatin1Char(' ') + user, arial(12, true));
    // Must follow the numbering above, since headings reads the column table.
    headings();
}

void BillWiseSheet::headings()
{
    const std::array<QString, ColumnCount> titles{
        QStringLiteral("SL"), QStringLiteral("BIL NO"), QStringLiteral("DATE"), QStringLiteral("PATIENT NAME"),
        QStringLiteral("AGE/SEX"), m_settings.D_OTH_FLD, QStringLiteral("AMOUNT"), QStringLiteral("TEST AMT_OUT"),
        QStringLiteral("DR. NAME"), QStringLiteral("DISCOUNT"), QStringLiteral("NET AMOUNT"), QStringLiteral("CASH REC."),
        QStringLiteral("DUES"), QStringLiteral("SALES PERSON"), QStringLiteral("MOBILE NO")};
    // The doctor's column is always numbered, so its own switch is tested here too; when that is
    // off the column stays but has no heading.
    for (int c = 0; c < ColumnCount; ++c)
        if (has(Column(c)) && (c != Doctor || m_settings.D_DR_SALES_RPT > 0))
            text(*m_sheet, 4, m_column[c], titles[c]);
}

void BillWiseSheet::add(const sale_bills::Bill &bill, qint64 collected)
{
    const qint64 dues = duesOf(bill, collected);
    m_totals.add(bill, dues);

    ++m_row;
    Sheet &s = *m_sheet;
    const CellFont font = arial(9);
    // A cancelled bill carries its marker two columns after the doctor's, and
    // the cells after the doctor's stand two columns right of their headings.
    const bool cancelled = bill.cancelled;
    // With every column present the doctor is in 9, so a cancelled bill has its marker in 11, its
    // discount in 12 instead of 10 and its net amount in 13 instead of 11. For a column left out
    // this gives 0, or 2 if the bill is cancelled, so optional columns must be tested with has
    // first.
    const auto at = [&](Column c) { return m_column[c] + (cancelled && c > Doctor ? 2 : 0); };
    number(s, m_row, at(Sl), ++m_serial, font);
    text(s, m_row, at(BillNo), bill.reference, font);
    text(s, m_row, at(Date), QLatin1Char(' ') + bill.date, font);
    text(s, m_row, at(Patient), bill.patient, font);
    if (has(AgeSex))
        text(s, m_row, at(AgeSex), bill.age.trimmed() + QLatin1Char(' ') + bill.sex, font);
    if (has(Extra))
        text(s, m_row, at(Extra), bill.extra);
    amount(s, m_row, at(Amount), bill.amount, font);
    if (has(Outside))
        amount(s, m_row, at(Outside), bill.outside, font);
    if (m_settings.D_DR_SALES_RPT > 0)
        text(s, m_row, at(Doctor), bill.doctor, font);
    if (cancelled)
        text(s, m_row, m_column[Doctor] + 2, sale_bills::Cancelled, font);
    // Discount and net amount share one switch, so testing the first covers both; cash and dues
    // below work the same way.
    if (has(Discount)) {
        amount(s, m_row, at(Discount), bill.discount, font);
        amount(s, m_row, at(Net), bill.net(), font);
    }
    if (has(Cash)) {
        amount(s, m_row, at(Cash), bill.payment, font);
        number(s, m_row, at(Dues), dues, font);
    }
    if (has(SalesPerson))
        text(s, m_row, at(SalesPerson), bill.salesPerson, font);
    if (has(Mobile))
        text(s, m_row, at(Mobile), bill.mobile, font);
}

Workbook BillWiseSheet::finish(const QList<sale_bills::Collection> &collections)
{
    // One blank row is left after the last bill; with no bills the totals stand in row 7.
    const int row = m_row + 2;
    Sheet &s = *m_sheet;
    const CellFont total = arial(12, true);
    for (Column c : {Sl, BillNo, Date})
        text(s, row, m_column[c], QString(), arial(12));
    // The totals use the plain column numbers and not the shift for cancelled bills, so they stand
    // under their headings.
    text(s, row, m_column[Patient], QStringLiteral("GRAND TOTAL"), total);
    if (has(AgeSex))
        text(s, row, m_column[AgeSex], QString(), arial(9));
    amount(s, row, m_column[Amount], m_totals.amount, total);
    if (has(Outside))
        amount(s, row, m_column[Outside], m_totals.outside, total);
    if (has(Discount)) {
        amount(s, row, m_column[Discount], m_totals.discount, total);
        amount(s, row, m_column[Net], m_totals.net, total);
    }
    if (has(Cash)) {
        amount(s, row, m_column[Cash], m_totals.payment, total);
        amount(s, row, m_column[Dues], m_totals.dues, total);
        // The collections are written only together with the cash columns; otherwise the list
        // passed in is not used.
        collectionBlock(s, row, m_from, m_to, collections, m_totals.payment);
    }
    // Moving the workbook out ends the use of this object.
    return std::move(m_book);
}
