// The collection: the bill found, the receipt worked out and recorded, the
// bill printed or previewed with its new balance.
#include "billing/dues/frmduecol.h"

#include "billing/bill/bill_cancel.h"
#include "billing/bill/bill_load.h"
#include "billing/bill/shown_bill.h"
#include "common/dates.h"
#include "common/numbers.h"
#include "data/database_roles.h"
#include "data/log.h"
#include "data/session.h"
#include "data/settings.h"
#include "ui/amount_boxes.h"
#include "ui/date_box.h"
#include "ui/grid_cell_editor.h"
#include "ui/guarded.h"
#include "ui/message_service.h"
#include "ui/new_typing.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

namespace {

const QString NotFound = QStringLiteral("REF NO NOT FOUND");
const QString NoBill = QStringLiteral("REFRENCE NO NOT FOUND PLEASE ENTER VALID REF. NO.");

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

// The bill of the reference (on the bill date where references restart each
// day); where several bills carry it, the person chooses one.
void FRMDUECOL::findByReference()
{
    Context &c = context();
    const bool perDay = c.settings.D_REF_DT >= 1;
    const std::optional<QDate> day = dateIn(TXTRDT);
    QList<bill_load::Found> found;
    if (!perDay || day) {
        if (!guarded(c.messages, [&] {
                found = bill_load::find(c.databases.main(), TXTREF->text(), perDay ? day : std::nullopt);
            }))
            return;
    }
    if (found.isEmpty()) {
        c.messages.inform(NotFound);
        return;
    }
    if (const std::optional<qint64> chosen = chooseBill(found))
        showBill(*chosen);
}

// The unlocked bill-number box names the bill itself.
void FRMDUECOL::findByNumber()
{
    bool whole = false;
    const qint64 number = txtkot->text().trimmed().toLongLong(&whole);
    if (!whole || number <= 0) {
        context().messages.inform(NotFound);
        return;
    }
    showBill(number);
}

void FRMDUECOL::showBill(qint64 billNumber)
{
    Context &c = context();
    Session &s = c.session;
    std::optional<bill_load::Loaded> loaded;
    if (!guarded(c.messages, [&] { loaded = bill_load::load(c.databases.main(), billNumber); }))
        return;
    if (!loaded) {
        c.messages.inform(NotFound);
        return;
    }
    if (loaded->cancelled) {
        c.messages.inform(bill_cancel::cancelledMessage()); // nothing is collected on it
        return;
    }
    const QSqlRecord &h = loaded->header;
    // The figures of the same read as the bill's view: the due shown is the one the receipt is checked against.
    const dues_receipt::Bill stored = dues_receipt::billOf(h, loaded->receipts.total);
    auto text = [&h](const char *column) { return h.value(QString::fromLatin1(column)).toString(); };
    TXTRDT->setText(QStringLiteral("  /  /    "));
    if (stored.date.isValid())
        TXTRDT->setText(dates::toDisplay(stored.date));
    txtkot->setText(QString::number(billNumber));
    TXTREF->setText(stored.reference);
    party.TYPE_TEXT = text("DSAMP");
    TXTSAMP->setText(party.TYPE_TEXT);
    s.CUR_TITLE = text("S_NAME");
    txtmr->setText(s.CUR_TITLE);
    txtname->setText(stored.name);
    s.CUR_AGE = text("AGE");
    txtage->setText(s.CUR_AGE);
    s.CUR_AGE_SEX = text("SEX");
    txtyfm->setText(s.CUR_AGE_SEX);
    party.CUR_DOCTOR = text("DR_NAME");
    TXTINV->setText(party.CUR_DOCTOR);
    party.CUR_DR_CPER = qint16(numbers::roundHalfEven(h.value(QStringLiteral("CPER")).toDouble()));
    txtdisp->setText(numbers::numberText(h.value(QStringLiteral("DISCP")).toDouble()));
    TPAYOB = stored.paidAtBilling;
    TDISAMT = float(stored.discount);
    TOT2 = stored.gross;

    FCLEAN();
    writeLines(loaded->lines);
    // The emptying leaves the grid on its last row: the bill's lines are brought into view.
    m_grid->setCurrentCell(1, bill_lines::TestName);
    MF2->scrollToTop();
    BILL_TOTAL = TOT2;
    TPAYCU = 0;
    TPAY2 = stored.received;
    TOTPAY = TPAY2;
    LBL_TOT_AMT_PAID->setText(dues_receipt::paidSoFarCaption(TPAYOB + TPAY2));
    LBLTOT->setText(QString::number(TOT2));
    m_found = stored;
    m_shown = loaded->shown.value_or(stored.identity()); // a bill without a date: by its patient alone
    m_recorded = false;
    txtpay->setText(QStringLiteral("0"));
    SUNCAL();

    SAMPLIST->hide();
    party.FROM_MASTER = true;
    for (QWidget *locked : std::initializer_list<QWidget *>{MF2, LBLTOT, txtdisp})
        locked->setEnabled(false);
    txtpay->setEnabled(TDUES >= 1);
    moveFocus(TXTRDT1);
}

void FRMDUECOL::takeTotalBox()
{
    BILL_TOTAL = numbers::roundHalfEven(numbers::amountOf(LBLTOT->text()));
    TOT2 = BILL_TOTAL;
}

bool FRMDUECOL::totalsKey(QWidget *control, QKeyEvent *event)
{
    if (control == txtdisp)
        paintBackground(txtdisp, White);
    if (!isEnter(event))
        return false;
    if (control == LBLTOT) {
        takeTotalBox();
        moveFocus(txtdisp);
    } else if (control == txtdisp || control == txtpay) {
        auto *box = static_cast<QLineEdit *>(control);
        if (!(numbers::amountOf(box->text()) > 0))
            box->setText(QStringLiteral("0"));
        SUNCAL();
        moveFocus(control == txtdisp ? static_cast<QWidget *>(txtpay) : Command6);
    } else if (control == TXTRDT1) {
        moveFocus(txtpay->isEnabled() ? static_cast<QWidget *>(txtpay) : Command6);
    } else {
        return false;
    }
    return true;
}

// The net comes from the found bill's stored discount amount (whether the
// bill's discount was typed as an amount or a percent) and collection
// charge; without a found bill, from the discount box as an amount.
void FRMDUECOL::SUNCAL()
{
    const double typedDiscount = numbers::amountOf(txtdisp->text());
    const bool negative = !m_found && typedDiscount < 0;
    if (negative)
        txtdisp->setText(QStringLiteral("0"));
    if (numbers::amountOf(txtpay->text()) < 0)
        txtpay->setText(QStringLiteral("0"));
    const double paidNow = numbers::amountOf(txtpay->text());
    dues_receipt::Entry entry;
    entry.gross = TOT2;
    entry.discount = m_found ? m_found->discount : qMax(typedDiscount, 0.0);
    entry.collectionCharge = m_found ? m_found->collectionCharge : 0.0;
    entry.paidAtBilling = TPAYOB;
    entry.receivedSince = TPAY2;
    entry.paidNow = paidNow;
    const dues_receipt::Figures f = dues_receipt::figures(entry);
    TDISAMT = f.discountAmount;
    stot = f.net;
    TOTPAY = f.paidBefore;
    TDUES = f.due;
    lbldisamt->setText(negative ? QString() : bill_totals::money(TDISAMT));
    LBLDISTOT->setText(negative ? QString() : bill_totals::money(double(stot)));
    LBL_TOT_AMT_PAID->setText(dues_receipt::paidCaption(TOTPAY, paidNow));
    lbldue->setText(dues_receipt::dueText(TDUES));
    lblrefund->setText(dues_receipt::refundText(-TDUES));
}

bool FRMDUECOL::boxesNameFoundBill() const
{
    const bool perDay = context().settings.D_REF_DT >= 1;
    const bool sameDay = !perDay || !m_found->date.isValid() || dateIn(TXTRDT) == m_found->date;
    return TXTREF->text() == m_found->reference && sameDay
           && (!txtkot->isEnabled() || txtkot->text().trimmed() == QString::number(m_found->number));
}

// Nothing to record: the found bill is put out only while it is still the
// bill found and not cancelled.
bool FRMDUECOL::foundBillStands()
{
    Context &c = context();
    std::optional<QString> refused;
    if (!guarded(c.messages, [&] {
            refused = shown_bill::refusal(c.databases.main(), m_shown, shown_bill::Cancelled::Refused);
        }))
        return false;
    if (refused)
        c.messages.inform(*refused);
    return !refused;
}

bool FRMDUECOL::holdsUnsavedWork() const
{
    return m_found && !m_recorded && numbers::amountOf(txtpay->text()) > 0;
}

// Records the payment on the found bill once: a further PRINT or PREVIEW of
// the same lookup prints again without recording again. The due is worked
// out anew inside the recording, so a receipt another desk recorded a moment
// ago counts; the window then shows the figures as recorded.
bool FRMDUECOL::SAVE()
{
    Context &c = context();
    if (!m_found) {
        c.messages.inform(NoBill);
        moveFocus(TXTREF);
        return false;
    }
    if (m_recorded)
        return foundBillStands();
    const std::optional<QDate> collectedOn = takeDate(TXTRDT1, date_box::NotCorrect);
    if (!collectedOn)
        return false;
    const std::optional<qint64> paid = numbers::typedWholeAmount(txtpay->text());
    if (!paid || *paid < 0) {
        c.messages.inform(QStringLiteral("ENTER THE AMOUNT PAID"));
        moveFocus(txtpay->isEnabled() ? static_cast<QWidget *>(txtpay) : TXTREF);
        return false;
    }
    if (*paid > 0) {
        if (const std::optional<QString> refused = dues_receipt::collectionDayRefusal(m_found->date, *collectedOn)) {
            qCInfo(lcDb) << "dues not collected on bill" << m_found->number << "on" << *collectedOn << ":" << *refused;
            c.messages.inform(*refused);
            moveFocus(TXTRDT1);
            selectForNewTyping(TXTRDT1);
            return false;
        }
        dues_receipt::Collection collection;
        if (!guarded(c.messages, [&] {
                collection = dues_receipt::record(c.databases.main(), m_shown, *paid, *collectedOn);
            }))
            return false;
        if (collection.refusal) {
            c.messages.inform(*collection.refusal);
            return false;
        }
        m_shown = collection.shown.value_or(m_shown);
        const dues_receipt::Recorded &recorded = collection.recorded;
        TPAY2 = recorded.bill.received;
        TOTPAY = recorded.bill.paidAtBilling + TPAY2;
        stot = recorded.net;
        TDUES = recorded.due;
        // The payment handed over, a whole amount, and what of it went back: what the receipt prints.
        txtpay->setText(QString::number(recorded.handed));
        LBL_TOT_AMT_PAID->setText(dues_receipt::paidCaption(TOTPAY, double(recorded.handed)));
        lbldue->setText(dues_receipt::dueText(TDUES));
        lblrefund->setText(dues_receipt::refundText(recorded.refund));
    } else if (!foundBillStands()) {
        return false;
    }
    m_recorded = true;
    txtpay->setEnabled(false);
    return true;
}

// PRINT and PRINT PREVIEW: nothing is recorded or put out without a found
// bill, from a money box that holds no amount, or after a refused save. The
// bill number printed is the found bill's, whatever the bill-number box
// holds; the bill shows what was paid before this payment. A shown preview
// clears the window for the next collection.
void FRMDUECOL::print(bool preview)
{
    Context &c = context();
    if (preview && !takeDate(TXTRDT, date_box::NotCorrect))
        return;
    if (!m_amounts->allTaken())
        return;
    // A reference typed over the found bill's names the bill to collect on:
    // it is found now, and nothing is recorded on the bill found before.
    if (m_found && !boxesNameFoundBill()) {
        const bool byReference = !txtkot->isEnabled() || txtkot->text().trimmed() == QString::number(m_found->number);
        if (byReference)
            findByReference();
        else
            findByNumber();
        return;
    }
    if (m_found && !m_recorded)
        SUNCAL();
    if (!SAVE())
        return;
    c.session.BILL_PRINTED = 0;
    MF2->setEnabled(false);
    bill_printing::BillScreen screen = billScreen();
    screen.billNumber = QString::number(m_found->number);
    screen.paidBefore = TOTPAY;
    screen.collectionCharge = numbers::numberText(m_found->collectionCharge); // in the net printed
    if (!m_printing.duesBill(screen, preview))
        return;
    if (preview)
        CLEAR_FIELDS();
}
