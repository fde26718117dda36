// Printing the bill on screen once it is saved.
#include "billing/window/frmbill.h"

#include "data/session.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

bill_printing::BillScreen FRMBILL::billScreen() const
{
    bill_printing::BillScreen screen = BillWindow::billScreen();
    screen.collectionCharge = TXTCOL_CH->text();
    screen.shortNames = TXTINVD->text();
    screen.collected = m_receipts.collected();
    screen.handedBack = m_receipts.handedBack;
    return screen;
}

// The grid stays closed while the bill is offered; the next bill opens it.
void FRMBILL::offerPrints(PrintTrigger trigger)
{
    using bill_printing::Command;
    const Command command = trigger == PrintTrigger::Print     ? Command::Print
                            : trigger == PrintTrigger::Preview ? Command::Preview
                                                               : Command::DiscountF2;
    MF2->setEnabled(false);
    m_printing.offerAfterSave(command, billScreen(),
                              newBills() ? bill_printing::Mode::NewBill : bill_printing::Mode::EditAndCancel);
}

// The edit mode's PRINT: the bill saved again and printed as it stands, with
// what the save hands back; the window keeps it, its grid closed, as stored,
// until the next bill is loaded.
void FRMBILL::printSavedBill()
{
    if (!SAVE())
        return;
    MF2->setEnabled(false);
    m_printing.printSavedBill(billScreen());
    showStoredMoney();
}

// As the bill loads again: the amount paid it stores (what the paid box held
// above it went back as change) and the receipts recorded on it, with what
// the save handed back, the figures worked out from them. So PRINT again
// prints a copy and hands back nothing more.
void FRMBILL::showStoredMoney()
{
    if (!m_storedPaid || !m_shownBill || !m_shownBill->contents)
        return;
    txtpay->setText(QString::number(*m_storedPaid));
    takeReceipts(m_shownBill->contents->receipts);
    showPaidSoFar(double(*m_storedPaid));
    SUNCAL();
    m_storedMoney = bill_save::moneyOf(figuresEntry());
    rememberBillAsStored();
}

void FRMBILL::previewSavedBill()
{
    context().session.BILL_PRINTED = 0;
    MF2->setEnabled(false);
    if (!m_printing.previewEditedBill(billScreen()))
        return;
    CLEAR_FIELDS();
    if (m_design.proposesNumbers)
        BILLGEON();
}
