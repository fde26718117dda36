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

// The edit mode's PRINT: the bill saved again and printed as it stands; the
// window keeps it, its grid closed.
void FRMBILL::printSavedBill()
{
    if (!SAVE())
        return;
    MF2->setEnabled(false);
    m_printing.printSavedBill(billScreen());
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
