#pragma once
#include "output/workbooks/workbook.h"
#include "registers/bills/register_sheet.h"
#include "registers/bills/sale_bills.h"

#include <array>

struct Settings;

// The sales of a range bill by bill ("BILL WISE IN EXCEL"): the laboratory
// and title, headings whose columns follow the sales-report switches, one
// row per bill from row 6, the grand totals and, with the cash columns, the
// dues collected in the range and the cash of the range.
class BillWiseSheet
{
public:
    // `user` is the user the bills were chosen for, or empty.
    BillWiseSheet(const Settings &settings, const QString &from, const QString &to, const QString &user);

    // The next bill, with the dues collected on it since (paise).
    void add(const sale_bills::Bill &bill, qint64 collected);
    // The grand totals and the collections block; the sheet is complete.
    Workbook finish(const QList<sale_bills::Collection> &collections);

    static constexpr int FirstBillRow = 6;

private:
    enum Column { Sl, BillNo, Date, Patient, AgeSex, Extra, Amount, Outside, Doctor, Discount, Net, Cash, Dues,
                  SalesPerson, Mobile, ColumnCount };

    void headings();
    bool has(Column c) const { return m_column[c] > 0; }

    const Settings &m_settings;
    QString m_from;
    QString m_to;
    Workbook m_book;
    Sheet *m_sheet;
    std::array<int, ColumnCount> m_column{}; // 0: the column is not on this sheet
    int m_row = FirstBillRow - 1;
    qint64 m_serial = 0;
    register_sheet::SalesTotals m_totals;
};
