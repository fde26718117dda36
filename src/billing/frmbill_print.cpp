// Printing the bill on screen once it is saved.
#include "billing/frmbill.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

bill_printing::BillScreen FRMBILL::billScreen() const
{
    return {
        .billNumber = txtkot->text(),
        .reference = TXTREF->text(),
        .billDate = TXTRDT->displayText(),
        .title = txtmr->text(),
        .name = txtname->text(),
        .age = txtage->text(),
        .ageSex = txtyfm->text(),
        .doctor = TXTINV->text(),
        .total = LBLTOT->text(),
        .discount = lbldisamt->text(),
        .net = LBLDISTOT->text(),
        .paid = txtpay->text(),
        .due = lbldue->text(),
        .refund = lblrefund->text(),
        .collectionCharge = TXTCOL_CH->text(),
        .shortNames = TXTINVD->text(),
    };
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
                              m_mode == Mode::NewBill ? bill_printing::Mode::NewBill : bill_printing::Mode::EditAndCancel);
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
