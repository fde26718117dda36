// The totals block: the total box, discount, collection charge and payment.
#include "billing/window/frmbill.h"

#include "billing/bill/bill_totals.h"
#include "common/numbers.h"
#include "data/database_roles.h"
#include "data/settings.h"
#include "ui/guarded.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

void setIfChanged(QLineEdit *box, const QString &text)
{
    if (box->text() != text)
        box->setText(text);
}

} // namespace

bool FRMBILL::totalsKey(QWidget *control, QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (control == LBLTOT) {
        if (event->key() == Qt::Key_Escape)
            return true;
        if (enter) {
            takeTotalBox();
            moveFocus(txtdisp);
            return true;
        }
        return false;
    }
    if (control == txtdisp || control == TXTCOL_CH) {
        paintBackground(static_cast<QLineEdit *>(control), White);
        if (control == txtdisp && event->key() == Qt::Key_F2 && billingFields()) {
            printTrigger(PrintTrigger::DiscountF2);
            return true;
        }
    }
    if (!enter)
        return false;
    if (control == txtdisp) {
        amountEntered(txtdisp, billingFields() ? TXTCOL_CH : txtpay);
    } else if (control == TXTCOL_CH) {
        amountEntered(TXTCOL_CH, nullptr);
        if (newBills()) {
            TXT_MSG->setPlainText(TXT_MSG->toPlainText() + QLatin1Char(' ') + QStringLiteral("RS. ")
                                  + LBLDISTOT->text() + QLatin1Char(' ')
                                  + QStringLiteral("You will get a message when the report is ready"));
        }
        moveFocus(txtpay);
    } else if (control == txtpay) {
        amountEntered(txtpay, Command6);
    } else {
        return false;
    }
    return true;
}

// Enter in a totals box: a value not above 0 becomes "0", the figures are
// worked out again and the next box takes the focus.
void FRMBILL::amountEntered(QLineEdit *box, QWidget *next)
{
    if (!(numbers::amountOf(box->text()) > 0))
        box->setText(QStringLiteral("0"));
    if (SUNCAL() && next)
        moveFocus(next);
}

bill_totals::Entry FRMBILL::figuresEntry() const
{
    bill_totals::Entry entry;
    const DiscountBase base = discountBase();
    entry.gross = base.gross;
    entry.percentDiscount = base.percent;
    entry.discount = txtdisp->text();
    if (m_storedDiscount)
        entry.storedDiscount = m_storedDiscount->standing(entry.discount, entry.gross);
    entry.collectionCharge = TXTCOL_CH->text();
    entry.paid = txtpay->text();
    entry.received = m_receipts.total;
    entry.handedBack = m_receipts.handedBack;
    entry.storedPaid = m_storedPaid;
    entry.unpaidDueAsMoney = !billingFields();
    return entry;
}

BillWindow::DiscountBase FRMBILL::discountBase() const
{
    return {BILL_TOTAL, m_percentDiscount};
}

bool FRMBILL::percentBySetting() const
{
    return billingFields() && context().settings.D_DIS_PER >= 1;
}

void FRMBILL::discountBySetting()
{
    m_percentDiscount = percentBySetting();
    m_storedDiscount.reset();
}

void FRMBILL::showDiscountWay()
{
    if (billingFields() || m_percentDiscount)
        LBLDIS_C->setText(bill_discount::caption(m_percentDiscount));
    else
        LBLDIS_C->setText(QStringLiteral("Disc."));
}

void FRMBILL::takeReceipts(const shown_bill::Receipts &receipts)
{
    m_receipts = receipts;
    QString shown;
    if (receipts.handedBack > 0) {
        if (receipts.collected() > 0)
            shown = QStringLiteral("DUES COLLECTED Rs.%1/=  ").arg(receipts.collected());
        shown += QStringLiteral("AMOUNT REFUNDED Rs.%1/=").arg(receipts.handedBack);
    }
    LBL_AMT_REFUNDED->setText(shown);
}

void FRMBILL::showPaidSoFar(double paid)
{
    const qint64 paidSoFar = numbers::roundHalfEven(double(m_receipts.total) + paid);
    LBL_TOT_AMT_PAID->setText(QStringLiteral("TOTAL AMOUNT PAID ") + QStringLiteral(" Rs.") + QString::number(paidSoFar)
                              + QStringLiteral("/="));
}

bool FRMBILL::SUNCAL()
{
    const bill_totals::Entry entry = figuresEntry();
    const bill_totals::Figures figures = m_design.deleteOrCancelFigures ? bill_totals::deleteOrCancelFigures(entry)
                                                                        : bill_totals::figures(entry);
    if (const std::optional<QString> refused = bill_totals::refusal(entry, figures)) {
        context().messages.inform(*refused);
        moveFocus(figures.discountOverBill ? txtdisp : txtpay);
        return false;
    }
    TDISAMT = figures.discountAmount;
    setIfChanged(txtdisp, figures.discountBox);
    setIfChanged(TXTCOL_CH, figures.collectionBox);
    setIfChanged(txtpay, figures.paidBox);
    if (figures.discountCaption && billingFields())
        LBLDIS_C->setText(*figures.discountCaption);
    lbldisamt->setText(figures.discountLabel);
    LBLDISTOT->setText(figures.netLabel);
    LBLCOL_CH->setText(figures.collectionLabel);
    if (!figures.dueAndRefundKept) {
        lbldue->setText(figures.dueLabel);
        lblrefund->setText(figures.refundLabel);
    }
    return true;
}

// A total typed into the total box stands until the grid is summed again.
void FRMBILL::takeTotalBox()
{
    BILL_TOTAL = numbers::roundHalfEven(numbers::amountOf(LBLTOT->text()));
}

// The grid's sum on the window: the short names, the outside amount and,
// unless a total was typed for this bill, the total.
void FRMBILL::showGross(const bill_totals::Gross &gross)
{
    AMT_TOT_O = gross.outsideAmount;
    TXTINVD->setText(gross.shortNames);
    if (m_totalTyped) {
        takeTotalBox();
        return;
    }
    BILL_TOTAL = gross.total;
    LBLTOT->setText(QString::number(gross.total));
}

// Before a save: the figures of this bill alone, worked out from its lines
// and boxes, whatever the person passed through or a previous bill left; a
// loaded bill's due counts the receipts collected on it up to now, also those
// another desk recorded since it was loaded.
bool FRMBILL::settleFigures()
{
    if (m_savedBill) {
        Context &c = context();
        guarded(c.messages, [&] { takeReceipts(shown_bill::receipts(c.databases.main(), *m_savedBill)); });
    }
    showGross(bill_totals::gross(lines()));
    return SUNCAL();
}
