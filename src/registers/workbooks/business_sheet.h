#pragma once
#include "output/workbooks/workbook.h"
#include "registers/bills/register_sheet.h"
#include "registers/bills/sale_bills.h"

struct Settings;

// The business of a range for a doctor or company, one row per bill with its
// net amount from row 8, and the grand total. The doctor-wise sheet adds the
// outside-laboratory amounts and the doctor's cut; the company-wise sheet
// (business mode) shows application and medical dates, client and proposal.
class BusinessSheet
{
public:
    enum class Kind { Doctor, Company };

    // `doctor` and `salesPerson` are the two boxes' texts as the sheet was asked for.
    BusinessSheet(Kind kind, const Settings &settings, const QString &from, const QString &to, const QString &doctor,
                  const QString &salesPerson);

    void add(const sale_bills::Bill &bill);
    // The doctor-wise sheet closes with the cut at `cutPercent` of the net total.
    Workbook finish(double cutPercent);

    static constexpr int FirstBillRow = 8;

    // The cut at `percent` of `paise`, to the paisa: 12.3 % of 1000 is "123.00".
    static QString cutText(double percent, qint64 paise);

private:
    Kind m_kind;
    bool m_outside; // the doctor-wise sheet's outside-laboratory column
    Workbook m_book;
    Sheet *m_sheet;
    int m_row = FirstBillRow - 1;
    qint64 m_serial = 0;
    qint64 m_outsideTotal = 0;
    qint64 m_netTotal = 0; // paise: the sum of the bills' nets
};
