// Saving the bill on screen, the print buttons that save it, and the numbering.
#include "billing/window/frmbill.h"

#include "billing/bill/bill_numbering.h"
#include "billing/bill/bill_save.h"
#include "common/numbers.h"
#include "data/database.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "data/settings.h"
#include "ui/amount_boxes.h"
#include "ui/date_box.h"
#include "ui/guarded.h"
#include "ui/message_service.h"
#include "ui/new_typing.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

void FRMBILL::BILLGEON()
{
    const bool perDay = newBills() && context().settings.D_REF_DT >= 1;
    guarded(context().messages, [&] {
        Database &db = context().databases.main();
        GC = bill_numbering::nextBillNumber(db);
        const qint64 reference = bill_numbering::nextReference(db, perDay, dateIn(TXTRDT));
        txtkot->setText(QString::number(GC));
        lblrefpp->setText(QString::number(reference));
        TXTREF->setText(QString::number(reference));
    });
    if (!newBills())
        m_loadedName = namedBill(); // the window's own: leaving the box unchanged loads nothing
    rememberBillAsStored(); // the numbers proposed are the empty window's, not typed
    MF2->setEnabled(true);
    moveFocus(TXTRDT);
    selectForNewTyping(TXTRDT); // the next bill's date, typed over today's
}

bool FRMBILL::SAVE()
{
    Context &c = context();
    Session &s = c.session;
    const bool newBill = newBills();
    bill_save::Numbering numbering;
    numbering.atSave = newBill && c.settings.D_BILL_NETWORK >= 1;
    // A bill keeps its reference unless another bill holds it on the same day.
    numbering.referencePerDay = referencesPerDay();
    numbering.replacing = m_savedBill;
    if (!newBill) {
        // The loaded bill is stored again in its place; under a number changed
        // after the unlock it is stored anew and the loaded bill stays.
        if (m_savedBill && txtkot->text().trimmed() != QString::number(*m_savedBill))
            numbering.replacing.reset();
    }
    if (!settleFigures())
        return false;

    bill_save::Bill bill;
    auto readScreen = [&] {
        bill_save::Header &h = bill.header;
        const QDate today = QDate::currentDate();
        h.billNumber = txtkot->text();
        h.billDate = dateIn(TXTRDT).value_or(QDate());
        h.medicalDate = dateIn(TXTMDT).value_or(today);
        h.name = txtname->text();
        h.title = txtmr->text();
        h.age = txtage->text();
        h.ageSex = txtyfm->text();
        h.mobile = txtmob->text();
        h.reference = TXTREF->text();
        h.patientType = TXTSAMP->text();
        h.extraId = TXTUHID->text();
        h.doctor = TXTINV->text();
        h.salesPerson = TXT_SALES_PER->text();
        h.shortNames = TXTINVD->text();
        h.total = LBLTOT->text();
        h.discount = txtdisp->text();
        h.discountAmount = TDISAMT;
        h.collectionCharge = TXTCOL_CH->text();
        h.net = LBLDISTOT->text();
        h.paid = txtpay->text();
        h.due = lbldue->text();
        h.refund = lblrefund->text();
        h.outsideAmount = AMT_TOT_O;
        bill.lines = lines();
        bill.figures = figuresEntry();
        bill.shown = m_shownBill;
        bill.storedMoney = m_storedMoney;
        bill.staysShown = !newBill;
    };
    readScreen();
    if (const auto refused = bill_save::refusal(bill, numbering, m_design.checks)) {
        c.messages.inform(*refused);
        return false;
    }
    for (QLineEdit *box : {TXTREF, TXTSAMP, TXTUHID, txtmr, txtage, txtyfm, TXT_SALES_PER})
        box->setText(bill_save::blankFilled(box->text()));
    txtmob->setText(bill_save::mobileFilled(txtmob->text()));
    readScreen();

    const bill_save::Stamp stamp = m_design.administratorStamp
                                       ? bill_save::Stamp{s.ADM_USER, s.ADM_TYPE, QTime::currentTime()}
                                       : bill_save::Stamp{s.LOGIN_USER, s.LOGIN_TYPE, QTime::currentTime()};
    bill_save::Outcome outcome;
    if (!guarded(c.messages,
                 [&] { outcome = bill_save::save(c.databases.main(), bill, stamp, numbering, m_design.checks); }))
        return false;
    if (outcome.refusal) {
        c.messages.inform(*outcome.refusal);
        return false;
    }
    for (const QString &notice : outcome.notices)
        c.messages.inform(notice);
    if (!newBill)
        m_storedPaid = outcome.paid; // the bill on the window is the one stored
    if (numbering.replacing) {
        // The due as stored, with the receipts the save counted.
        takeReceipts(outcome.receipts);
        SUNCAL();
    }
    txtkot->setText(QString::number(outcome.billNumber));
    TXTREF->setText(outcome.reference);
    messageFollowsReference();
    if (!newBill)
        m_loadedName = namedBill(); // the bill on the window is the one the boxes name
    m_savedBill = outcome.billNumber;
    m_storedMoney = bill_save::moneyOf(*bill.figures);
    m_shownBill = outcome.shown;
    m_shownCancelled = false; // a cancelled bill is never saved
    rememberBillAsStored();
    if (numbering.atSave) {
        MF2->setEnabled(true);
        moveFocus(TXTRDT);
    }
    lastMatch() = 1;
    party.CUR_DR_CPER = qint16(numbers::roundHalfEven(numbers::numberOf(bill.lines.constLast()[bill_lines::DoctorPercent])));
    return true;
}

// PRINT, PRINT PREVIEW and F2 in the discount box: a bill with a valid date
// and money boxes that hold amounts is saved, offered for printing and the
// window made ready for the next bill. Nothing is cleared or printed after a
// refused or failed save. The edit windows' PRINT saves and prints the bill
// at once; the PRINT PREVIEW of a window that offers no prints saves it and
// shows it at once. No path saves a bill without a date, nor with a
// medical date typed that is none. A press of PRINT or PRINT PREVIEW that
// left the reference box and so loaded a bill (during the press or at the
// click) only shows it: the person presses again to act on it.
void FRMBILL::printTrigger(PrintTrigger trigger)
{
    settleReference();
    const bool f2 = trigger == PrintTrigger::DiscountF2;
    if (!f2 && m_loads != m_loadsAtPress)
        return;
    if (!takeDate(TXTRDT, f2 ? std::nullopt : std::optional<QString>(date_box::NotCorrect)))
        return;
    const bool medicalTyped = TXTMDT->isEnabled() && !TXTMDT->isHidden();
    if (medicalTyped && !takeDate(TXTMDT, QStringLiteral("MEDICAL DATE IS NOT CORRECT")))
        return;
    // Nothing is worked out or saved from a money box that holds no amount.
    if (!m_amounts->allTaken())
        return;
    if (trigger == PrintTrigger::Print && !newBills()) {
        printSavedBill();
        return;
    }
    if (trigger == PrintTrigger::DiscountF2 && !SUNCAL())
        return;
    if (!SAVE())
        return;
    if (!m_design.offersPrints) {
        previewSavedBill();
        return;
    }
    offerPrints(trigger);
    CLEAR_FIELDS();
    BILLGEON();
}
