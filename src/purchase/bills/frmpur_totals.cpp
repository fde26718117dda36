// The purchase window's figures: the bill's discount, GST and net amount,
// and the hidden TOTAL button's totals of the held order lines.
#include "purchase/bills/frmpur.h"

#include "common/numbers.h"
#include "purchase/bills/order_entry.h"

#include <QLabel>
#include <QLineEdit>

// Works from m_total and the two percent boxes, so SAVE and the load run m_items->sum() first.
void FRMPUR::SUNCAL()
{
    m_figures = purchase_totals::figures({m_total, txtdisp->text(), TXTTXP->text()});
    // setText moves the cursor and drops the undo history, so an unchanged box is left alone.
    if (txtdisp->text() != m_figures.discountBox)
        txtdisp->setText(m_figures.discountBox);
    lbldisamt->setText(m_figures.discountCaption);
    LBLTOT->setText(m_figures.totalCaption);
    LBLSVAMT->setText(m_figures.gstCaption);
    LBLNETAMT->setText(m_figures.netCaption);
}

void FRMPUR::Command6_Click()
{
    qint64 total = 0;
    if (m_order->ready() && m_order->lines()) {
        const ReportRows &lines = *m_order->lines();
        for (int row = 0; row < lines.count(); ++row) {
            // Each amount becomes whole paise before adding, so no fractions pile up; zero and
            // negative amounts are left out.
            const qint64 amount = numbers::toPaise(lines.value(row, QStringLiteral("AMOUNT")).toDouble());
            if (amount > 0)
                total += amount;
        }
    }
    showOrderTotals(total);
}

// Takes the GST percent from the last SUNCAL, not from TXTTXP, which it overwrites.
void FRMPUR::showOrderTotals(qint64 totalPaise)
{
    m_total = totalPaise;
    const purchase_totals::OrderFigures f =
        purchase_totals::orderFigures({totalPaise, txtdisp->text(), m_figures.gstPercent, m_vaton});
    txttot->setText(f.totalBox);
    TXTTXP->setText(f.gstBox);
    txtnet->setText(f.netBox);
}
