#pragma once
#include "output/workbooks/workbook.h"
#include "registers/bills/register_sheet.h"
#include "registers/bills/sale_bills.h"

struct Settings;

// The sales of a range bill by bill and test by test ("BILL & ITEM IN
// EXCEL"): one row per billed test from row 5, each bill closed by its
// "TOTAL" row, then the grand totals, the dues collected in the range and the
// cash of the range. With D_RPT_OUT on, a column of outside-laboratory amounts.
class BillItemSheet
{
public:
    BillItemSheet(const Settings &settings, const QString &from, const QString &to);

    // The next bill, with the dues collected on it since (paise).
    void add(const sale_bills::Bill &bill, qint64 collected);
    Workbook finish(const QList<sale_bills::Collection> &collections);

    static constexpr int FirstRow = 5;

private:
    int after(int column) const { return column + (m_outside ? 1 : 0); } // the columns past the outside one

    bool m_outside;
    QString m_from;
    QString m_to;
    Workbook m_book;
    Sheet *m_sheet;
    int m_row = FirstRow - 1; // the last row written
    qint64 m_serial = 0;
    register_sheet::SalesTotals m_totals;
};
