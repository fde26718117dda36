// What the saved-bill windows do to the bill they loaded: cancel it (the
// edit mode's CANCEL, the cancel window's CANCEL), delete it (the delete
// window's DELETE), and the cancel window's load by bill number and preview.
// Each acts on the bill as loaded, never on what the boxes hold later, and
// only on a Yes typed once its question shows: keys typed before it (a
// burst meant for the next bill) wait until it is answered.
#include "billing/window/frmbill.h"

#include "billing/bill/bill_cancel.h"
#include "billing/bill/bill_delete.h"
#include "data/database_roles.h"
#include "ui/date_box.h"
#include "ui/grid_cell_editor.h"
#include "ui/guarded.h"
#include "ui/message_service.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

using namespace bill_lines;

bool FRMBILL::askAboutLoadedBill(bool loaded, const QString &noBill, QWidget *box, const QString &question)
{
    if (!loaded) {
        context().messages.inform(noBill);
        moveFocus(box);
        return false;
    }
    return context().messages.askUnforeseen(question);
}

// Cancelling keeps the bill: its lines come to nothing with the remark
// "CANCELLED". The window then shows the bill as stored, so the old amounts
// cannot be saved back by mistake.
void FRMBILL::CMDDEL_Click()
{
    Context &c = context();
    settleReference();
    if (!askAboutLoadedBill(m_shownBill.has_value(),
                            QStringLiteral("NO BILL IS LOADED: ENTER THE REF NO OF THE BILL TO CANCEL"), TXTREF,
                            QStringLiteral("ARE YOU SURE TO CANCEL THIS BILL")))
        return;
    const shown_bill::Identity bill = *m_shownBill;
    std::optional<QString> refused;
    if (!guarded(c.messages, [&] {
            refused = bill_cancel::cancel(c.databases.main(), bill, bill_cancel::Marking::RemarkAndAmounts);
        }))
        return;
    if (refused) {
        c.messages.inform(*refused);
        return;
    }
    c.messages.inform(QStringLiteral("BILL IS CAMNCELLED SUCCESSFULLY"));
    clearForLoad();
    loadBill(bill.number, CancelledBill::Shown);
}

// The bill date box must hold a date (it is the day the bill's reports were
// saved under); the bill deleted is the one loaded, with that day. The
// person is told, and the window emptied.
void FRMBILL::deleteLoadedBill()
{
    Context &c = context();
    if (!takeDate(TXTRDT, date_box::NotCorrect))
        return;
    if (!askAboutLoadedBill(m_shownBill.has_value(),
                            QStringLiteral("NO BILL IS LOADED: ENTER THE REF NO AND DATE OF THE BILL TO DELETE"), TXTREF,
                            QStringLiteral("DELETE BILL")))
        return;
    std::optional<QString> refused;
    if (!guarded(c.messages, [&] { refused = bill_delete::deleteBill(c.databases.main(), *m_shownBill); }))
        return;
    if (refused) {
        c.messages.inform(*refused);
        return;
    }
    // The window shows nothing of a bill that is gone; the next reference is typed on the same day.
    c.messages.inform(QStringLiteral("BILL IS DELETED SUCCESSFULLY"));
    clearForLoad();
    TXTREF->clear();
    moveFocus(TXTREF);
}

void FRMBILL::txtkot_LostFocus()
{
    if (m_loadedNumber != txtkot->text() || !shownBillStands())
        loadTypedNumber();
}

bool FRMBILL::settleBillNumber()
{
    if (m_loadedNumber != txtkot->text())
        loadTypedNumber(); // tells the person when it finds nothing
    else if (!m_shownBill)
        context().messages.inform(bill_cancel::notFound());
    return m_shownBill.has_value();
}

// The window is emptied first, so that no value of an earlier bill stays
// under a number that is not its own; the number stays as typed.
void FRMBILL::loadTypedNumber()
{
    Context &c = context();
    const QString typed = txtkot->text();
    std::optional<bill_load::Loaded> loaded;
    if (!guarded(c.messages, [&] { loaded = bill_load::loadTypedNumber(c.databases.main(), typed); }))
        return;
    clearForLoad();
    txtkot->setText(typed);
    m_loadedNumber = typed;
    if (loaded)
        showLoaded(*loaded);
    else
        c.messages.inform(bill_cancel::notFound());
    m_grid->setCurrentCell(1, TestName);
}

void FRMBILL::cancelLoadedBill()
{
    Context &c = context();
    if (!settleBillNumber() || !c.messages.askUnforeseen(QStringLiteral("CANCELLATION CONFIRMED")))
        return;
    QString outcome;
    if (guarded(c.messages, [&] { outcome = bill_cancel::cancelRemarkOnly(c.databases.main(), *m_shownBill); }))
        c.messages.inform(outcome);
}

void FRMBILL::previewMarkedBill()
{
    if (settleBillNumber())
        m_printing.previewCancelledBill(billScreen());
}
