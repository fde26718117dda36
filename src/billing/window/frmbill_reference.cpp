// The reference box: a new bill's reference must be free on the bill's day;
// in the edit windows it names the saved bill to load (which CANCEL can
// cancel), and where Enter loads it, leaving the box refuses a reference
// another bill of the day holds.
#include "billing/window/frmbill.h"

#include "billing/bill/bill_cancel.h"
#include "billing/bill/bill_numbering.h"
#include "common/dates.h"
#include "common/numbers.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "ui/grid_cell_editor.h"
#include "ui/guarded.h"
#include "ui/message_service.h"
#include "ui/window_directory.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

using namespace bill_lines;

// Whatever took the focus away, except a message box or a pop-up over the
// window; the work waits until the focus has settled on its new field.
void FRMBILL::afterLeaving(QFocusEvent *event, void (FRMBILL::*work)())
{
    const Qt::FocusReason reason = event->reason();
    if (!isVisible() || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    QMetaObject::invokeMethod(
        this,
        [this, work, loads = m_loads] {
            if (isVisible() && loads == m_loads)
                (this->*work)();
        },
        Qt::QueuedConnection);
}

void FRMBILL::TXTREF_LostFocus()
{
    using Reference = Design::Reference;
    paintBackground(TXTREF, White);
    if (m_design.reference == Reference::LoadsWhenLeft && m_loadedName == namedBill() && shownBillStands())
        return; // its bill is on the window, with whatever the person changed since
    if (TXTREF->text().isEmpty()) {
        context().messages.inform(QStringLiteral("REF NO SHOULD NOT EMPTY"));
        moveFocus(TXTREF);
        return;
    }
    if (m_design.reference == Reference::LoadsWhenLeft)
        loadReference();
    else
        checkReference();
}

// A free reference (or the loaded bill's own) sends the focus on to the
// mobile number, in the saved-bill windows to the sample source (unless the
// person went back up to a date); a taken one, or one that is no reference
// any window could find the bill by, back.
void FRMBILL::checkReference()
{
    Context &c = context();
    if (const std::optional<QString> refused = bill_numbering::referenceRefusal(TXTREF->text())) {
        c.messages.inform(*refused);
        moveFocus(TXTREF);
        return;
    }
    const qint64 own = newBills() ? 0 : m_savedBill.value_or(0);
    // Enter has just told that no stored bill has it: that is said once.
    const bool told = !newBills() && !m_savedBill && m_toldUnfound == namedBill();
    bool taken = false;
    if (const std::optional<QDate> day = dateIn(TXTRDT); day && !told)
        guarded(c.messages,
                [&] { taken = bill_numbering::referenceTaken(c.databases.main(), TXTREF->text(), day, own); });
    if (taken) {
        c.messages.inform(bill_numbering::referenceTakenMessage());
        moveFocus(TXTREF);
        return;
    }
    messageFollowsReference();
    QWidget *now = focusWidget();
    if (now != TXTRDT && now != TXTMDT)
        moveFocus(billingFields() ? txtmob : TXTSAMP);
}

void FRMBILL::settleReference()
{
    if (m_design.reference == Design::Reference::LoadsWhenLeft && m_loadedName != namedBill()
        && !TXTREF->text().isEmpty())
        loadReference();
}

std::optional<QList<bill_load::Found>> FRMBILL::billsOfReference()
{
    Context &c = context();
    const bool perDay = referencesPerDay();
    const std::optional<QDate> day = dateIn(TXTRDT);
    QList<bill_load::Found> found;
    if (perDay && !day)
        return found;
    if (!guarded(c.messages, [&] {
            found = bill_load::find(c.databases.main(), TXTREF->text(), perDay ? day : std::nullopt);
        }))
        return std::nullopt;
    return found;
}

bool FRMBILL::mayLoadOverTypedBill(bool sameBill)
{
    // Where bills are found by reference and day, the date typed names the
    // bill to load, as the reference does.
    const QLineEdit *namesTheBill = referencesPerDay() ? TXTRDT : nullptr;
    if (!m_shownBill || m_design.action != Design::Action::Save || !holdsUnsavedBill(namesTheBill)
        || context().messages.askUnforeseen(
            sameBill ? QStringLiteral("THE BILL ON THE SCREEN WAS CHANGED SINCE IT WAS LOADED (ON ANOTHER DESK, OR BY "
                                      "A RESTORE OF THE DATA). LOAD IT AGAIN AS IT NOW STANDS AND LEAVE THE CHANGES "
                                      "TYPED ?")
                     : QStringLiteral("THE CHANGES TYPED TO THE BILL ON THE SCREEN ARE NOT SAVED. LOAD THE BILL AND "
                                      "LEAVE THEM ?")))
        return true;
    // The boxes name the bill the window holds, which is never saved over the bill they named.
    TXTREF->setText(m_shownBill->reference);
    if (namesTheBill)
        TXTRDT->setText(dates::toDisplay(m_shownBill->date));
    return false;
}

// The bill of the reference (on the bill date when references count per
// day); when several bills carry it the person chooses one. The window is
// emptied first, so nothing of an earlier bill stays beside it; only the bill
// on the window named on a day no bill holds its reference on stays, its day
// corrected by the save, never moved onto another bill's day. The focus
// goes on to the grid; where the grid is closed (the window only cancels) it
// stays where the person sent it, and a person who went to a button keeps
// it: CANCEL's click asks about the bill loaded, PRINT and PRINT PREVIEW wait
// for the next press. No load puts the focus on a button. Over changes
// typed and not saved it loads only when the person says so; otherwise the
// window stays as typed, under the reference of its bill.
void FRMBILL::loadReference()
{
    const std::optional<QList<bill_load::Found>> found = billsOfReference();
    if (!toldShownBillGone()) {
        if (found && namesShownBillOnFreeDay(*found)) {
            m_loadedName = namedBill(); // the bill stays, to be saved on the day typed
            return;
        }
        if (!mayLoadOverTypedBill(namesShownBill()))
            return;
        clearForLoad();
    }
    if (const std::optional<qint64> chosen = chooseBill(found.value_or(QList<bill_load::Found>{})))
        loadBill(*chosen);
    m_loadedName = namedBill();
    m_grid->setCurrentCell(1, TestName);
    if (MF2->isEnabled() && !qobject_cast<QPushButton *>(focusWidget()))
        moveFocus(MF2);
}

void FRMBILL::loadReferenceOnEnter()
{
    const std::optional<QList<bill_load::Found>> found = billsOfReference();
    if (!found)
        return;
    if (found->isEmpty()) {
        if (!toldShownBillGone())
            context().messages.inform(QStringLiteral("REF NO NOT FOUND"));
        if (!m_savedBill)
            m_toldUnfound = namedBill();
        return;
    }
    const std::optional<qint64> chosen = chooseBill(*found);
    if (!chosen || !mayLoadOverTypedBill(chosen == m_savedBill && !shownBillStands()))
        return;
    clearForLoad();
    if (!loadBill(*chosen))
        return;
    m_grid->setCurrentCell(1, TestName);
    moveFocus(TXTSAMP);
}

bool FRMBILL::toldShownBillGone()
{
    if (!namesShownBill() || !shownBillGone())
        return false;
    context().messages.inform(shown_bill::goneMessage()); // what was typed to it can be stored nowhere
    clearForLoad();
    m_loadedName = namedBill();
    return true;
}

bool FRMBILL::loadBill(qint64 billNumber, CancelledBill cancelled)
{
    std::optional<bill_load::Loaded> loaded;
    if (!guarded(context().messages, [&] { loaded = bill_load::load(context().databases.main(), billNumber); })
        || !loaded)
        return false;
    if (loaded->cancelled && refusesCancelledBills() && cancelled == CancelledBill::Refused) {
        context().messages.inform(bill_cancel::cancelledMessage());
        return false;
    }
    showLoaded(*loaded);
    return true;
}

bool FRMBILL::shownBillGone()
{
    if (!m_shownBill)
        return false;
    bool gone = false;
    guarded(context().messages, [&] { gone = !shown_bill::stored(context().databases.main(), m_shownBill->number); });
    return gone;
}

FRMBILL::NamedBill FRMBILL::nameOf(const QString &reference, const std::optional<QDate> &day) const
{
    return {reference, referencesPerDay() ? day : std::nullopt};
}

FRMBILL::NamedBill FRMBILL::namedBill() const
{
    return nameOf(TXTREF->text(), dateIn(TXTRDT));
}

bool FRMBILL::namesShownBill() const
{
    return m_shownBill && namedBill() == nameOf(m_shownBill->reference, m_shownBill->date);
}

bool FRMBILL::namesShownBillOnFreeDay(const QList<bill_load::Found> &found) const
{
    return found.isEmpty() && m_shownBill && referencesPerDay() && TXTREF->text() == m_shownBill->reference
           && dateIn(TXTRDT);
}

bool FRMBILL::refusesCancelledBills() const
{
    return m_design.action == Design::Action::Save && !newBills();
}

bool FRMBILL::shownBillStands()
{
    if (!m_shownBill)
        return true;
    const bool shownCancelled = m_shownCancelled && !refusesCancelledBills();
    bool stands = true;
    guarded(context().messages, [&] {
        stands = shown_bill::standsAsShown(context().databases.main(), *m_shownBill, shownCancelled);
    });
    return stands;
}

void FRMBILL::clearForLoad()
{
    ++m_loads;
    MF2->setEnabled(m_gridAsOpened);
    for (QLineEdit *box : {txtkot, txtmob, txtname, TXTUHID, txtmr, txtage, txtyfm, TXTINVD})
        box->clear();
    party = PartyTyping{};
    for (QLineEdit *box : {TXTSAMP, TXTINV, TXT_SALES_PER})
        box->clear();
    BILL_TOTAL = 0;
    m_totalTyped = false;
    discountBySetting();
    for (QLineEdit *zero : {LBLTOT, txtdisp, txtpay, TXTCOL_CH})
        zero->setText(QStringLiteral("0"));
    for (QLabel *label : {lbldisamt, LBLDISTOT, LBLCOL_CH, lbldue, lblrefund, LBL_TOT_AMT_PAID})
        label->clear();
    m_grid->setLineCount(Lines);
    m_grid->clearLines();
    forgetStoredBill();
    rememberBillAsStored();
}

void FRMBILL::showLoaded(const bill_load::Loaded &bill)
{
    Context &c = context();
    Session &s = c.session;
    const QSqlRecord &h = bill.header;
    auto text = [&h](const char *column) { return h.value(QString::fromLatin1(column)).toString(); };
    auto number = [&h](const char *column) { return h.value(QString::fromLatin1(column)).toDouble(); };

    for (const auto &[box, column] : {std::pair{TXTRDT, "BILL_DT"}, std::pair{TXTMDT, "M_DT"}}) {
        box->setText(QStringLiteral("  /  /    "));
        if (const std::optional<QDate> date = dates::fromIso(text(column)))
            box->setText(dates::toDisplay(*date));
    }
    const qint64 billNumber = h.value(QStringLiteral("BILL_NO")).toLongLong();
    txtkot->setText(QString::number(billNumber));
    txtmob->setText(text("DMBN"));
    txtname->setText(text("WT_NAME"));
    TXTREF->setText(text("DREF"));
    TXTUHID->setText(text("DUHID"));
    txtmr->setText(text("S_NAME"));
    s.CUR_AGE = text("AGE");
    txtage->setText(s.CUR_AGE);
    s.CUR_AGE_SEX = text("SEX");
    txtyfm->setText(s.CUR_AGE_SEX);
    party.TYPE_TEXT = text("DSAMP");
    TXTSAMP->setText(party.TYPE_TEXT);
    party.CUR_DOCTOR = text("DR_NAME");
    TXTINV->setText(party.CUR_DOCTOR);

    party.LIST_PICKED = false;
    txtdisp->setText(numbers::numberText(number("DISCP")));
    // The cancel window shows the amount paid as money, the others as stored.
    txtpay->setText(byNumber() ? bill_totals::money(number("PAYMENT")) : numbers::numberText(number("PAYMENT")));
    // The charge as the bill counts it, also one stored with paise by an earlier version.
    const qint64 charge = bill_totals::collectionCharge(number("D_COL_CH"));
    TXTCOL_CH->setText(QString::number(charge));
    const QVariant salesPerson = h.value(QStringLiteral("D_SALES_PER"));
    party.SP_TEXT = salesPerson.isNull() ? QStringLiteral(" ") : salesPerson.toString();
    TXT_SALES_PER->setText(party.SP_TEXT);

    takeReceipts(bill.receipts);
    showPaidSoFar(number("PAYMENT"));
    m_storedPaid = numbers::roundHalfEven(number("PAYMENT"));

    // A bill longer than the grid's design makes the grid grow: no line is
    // lost, and the saved-bill windows' "NO" still follows the last one.
    const bool endMark = m_design.fields == Design::Fields::SavedBill;
    const int rows = int(bill.lines.size()) + (endMark ? 1 : 0);
    if (rows > m_grid->lineCount()) {
        m_grid->setLineCount(rows);
        m_grid->numberLines();
    }
    writeLines(bill.lines);
    if (endMark)
        m_grid->setText(int(bill.lines.size()) + 1, TestName, QStringLiteral("NO"));
    party.CUR_DR_CPER = qint16(numbers::roundHalfEven(number("CPER"))); // new lines carry the bill's doctor's percent

    // The total as stored, which stands like a typed one until the grid is
    // summed again; in the cancel window the lines' sum.
    if (byNumber()) {
        showGross(sumLines());
    } else {
        const double total = number("TOT_AMT");
        BILL_TOTAL = numbers::roundHalfEven(total);
        LBLTOT->setText(numbers::numberText(total));
        m_totalTyped = true;
    }
    // The discount read the way the bill gave it, whatever the setting says
    // now, and its money as stored until the box or the total is changed.
    const double discount = number("DISCOUNT");
    m_percentDiscount = bill_discount::givenAsPercent(number("TOT_AMT"), number("DISCP"), discount)
                            .value_or(percentBySetting());
    m_storedDiscount = bill_discount::Stored{txtdisp->text(), BILL_TOTAL, float(discount)};
    // The figures as the bill's save worked them out: the discount, the
    // collection charge in the net, and the due less the receipts since.
    if (m_design.figuresAtLoad)
        SUNCAL();
    showDiscountWay();
    if (!billingFields()) {
        // The loaded doctor stands confirmed in its box.
        SAMPLIST->hide();
        party.FROM_MASTER = true;
    }
    m_savedBill = billNumber;
    m_storedMoney = bill_save::moneyOf(figuresEntry());
    m_shownBill = bill.shown;
    m_shownCancelled = bill.cancelled;
    m_toldUnfound.reset();
    rememberBillAsStored();
}
