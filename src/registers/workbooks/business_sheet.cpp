/*
 * Writes the business of one doctor or company, a row per bill, in two kinds that share the same
 * column places but differ in headings and in what some cells hold. The constructor writes the top
 * of the sheet, add writes a bill and sums its net and outside amounts, and finish turns those
 * sums into the closing rows. Finish moves the workbook out, so it must be the last call.
 */
#include "registers/workbooks/business_sheet.h"

#include "common/numbers.h"
#include "data/settings.h"

using namespace register_sheet;

BusinessSheet::BusinessSheet(Kind kind, const Settings &settings, const QString &from, const QString &to,
                             const QString &doctor, const QString &salesPerson)
    : m_kind(kind), m_outside(kind == Kind::Doctor && settings.D_RPT_OUT >= 1),
      m_sheet(&m_book.addSheet(QStringLiteral("Sheet1")))
{
    const bool doctors = kind == Kind::Doctor;
    Sheet &s = *m_sheet;
    titleRows(s, settings.D_COMP_NAME,
              rangeTitle(doctors ? QStringLiteral("DOCTOR WISE SALES REPORT FROM")
                                 : QStringLiteral("COMPANY WISE SALES REPORT FROM"),
                         from, to));
    const CellFont heading = arial(10, true);
    text(s, 4, 3, (doctors ? QStringLiteral("DOCTOR NAME") : QStringLiteral("COMPANY NAME")) + QLatin1Char(' ') + doctor,
         heading);
    if (!salesPerson.isEmpty())
        text(s, 4, 7, (doctors ? QStringLiteral("MARKETED BY") : QStringLiteral("PARTY")) + QLatin1Char(' ') + salesPerson,
             heading);
    // Both lists have six entries, so the fixed column numbers in add and finish fit either kind.
    const QStringList headings =
        doctors ? QStringList{QStringLiteral("SL"), QStringLiteral("REF. NO"), QStringLiteral("DATE"),
                              QStringLiteral("PAITENT NAME"), QStringLiteral("MOBILE NO"), QStringLiteral("AMOUNT")}
                : QStringList{QStringLiteral("SL"), QStringLiteral("APP. DATE"), QStringLiteral("MED. DATE"),
                              QStringLiteral("CLIENT NAME"), QStringLiteral("PERPOSAL NO"), QStringLiteral("AMOUNT")};
    for (int c = 0; c < headings.size(); ++c)
        text(s, 6, c + 1, headings.at(c));
    // This heading stands in row 7, one below the others and directly above the first bill.
    if (m_outside)
        text(s, 7, 7, QStringLiteral("TEST AMT OUT"), arial(9));
}

void BusinessSheet::add(const sale_bills::Bill &bill)
{
    const qint64 net = bill.net();
    m_netTotal += net;
    // Summed even when the column is not shown, because finish writes this total on every
    // doctor-wise sheet.
    m_outsideTotal += bill.outside;
    ++m_row;
    Sheet &s = *m_sheet;
    const CellFont font = arial(9);
    number(s, m_row, 1, ++m_serial, font);
    // The company-wise sheet reads the bill date as the application date, the
    // patient as the client and the mobile number as the proposal number.
    const bool doctors = m_kind == Kind::Doctor;
    text(s, m_row, 2, doctors ? bill.reference : QLatin1Char(' ') + bill.date, font);
    text(s, m_row, 3, QLatin1Char(' ') + (doctors ? bill.date : bill.medicalDate), font);
    text(s, m_row, 4, bill.patient, font);
    text(s, m_row, 5, bill.mobile, font);
    amount(s, m_row, 6, net, font);
    if (m_outside)
        amount(s, m_row, 7, bill.outside, font);
}

Workbook BusinessSheet::finish(double cutPercent)
{
    Sheet &s = *m_sheet;
    // With the last bill in row 20, the grand total goes to row 22 and the cut to row 24. With no
    // bills the grand total stands in row 9.
    int row = m_row + 2;
    const CellFont total = arial(12, true);
    for (int c = 1; c <= 3; ++c)
        text(s, row, c, QString(), arial(12));
    text(s, row, 4, QStringLiteral("GRAND TOTAL"), total);
    amount(s, row, 6, m_netTotal, total);
    // The company-wise sheet ends with the grand total and ignores the percentage.
    if (m_kind == Kind::Doctor) {
        amount(s, row, 7, m_outsideTotal, total);
        row += 2;
        text(s, row, 4, QStringLiteral("CUT @ "), total);
        // The percentage is narrowed to single precision for this text only; the cut itself is
        // worked out from the full double.
        text(s, row, 5, numbers::singleText(float(cutPercent)) + QStringLiteral(" % "), total);
        text(s, row, 6, cutText(cutPercent, m_netTotal), total);
    }
    return std::move(m_book);
}

QString BusinessSheet::cutText(double percent, qint64 paise)
{
    // The cut is rounded to whole paise before it becomes text: 12.5 % of 1001 paise is 125.125,
    // which rounds to 125 and shows as "1.25". An exact half goes to the even paisa, so 50 % of 5
    // paise gives 2.
    const qint64 cut = numbers::roundHalfEven(percent * double(paise) / 100.0);
    return numbers::formatPattern(numbers::fromPaise(cut), QStringLiteral("0.00"));
}
