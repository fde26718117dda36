// The purchase window's bills: the next number, the save, the load and the delete.
#include "purchase/bills/frmpur.h"

#include "billing/bill/shown_bill.h"
#include "common/dates.h"
#include "common/numbers.h"
#include "data/database_roles.h"
#include "purchase/bills/item_grid.h"
#include "purchase/bills/purchase_bills.h"
#include "ui/date_box.h"
#include "ui/grid_cell_editor.h"
#include "ui/guarded.h"
#include "ui/message_service.h"
#include "ui/new_typing.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include <algorithm>

using namespace purchase_lines;

void FRMPUR::BILLGEON()
{
    Context &c = context();
    if (!guarded(c.messages, [&] { GC = purchase_bills::nextNumber(c.databases.main()); }))
        return;
    KIKAF = 0;
    m_loadedBill.reset();
    m_shownNumber.clear(); // not looked up: another desk may store a bill under it meanwhile
    txtkot->setText(QString::number(GC));
}

// Checks the bill, then stores it whole: in place of the bill it was loaded
// from while that is stored as loaded, or as a new bill under the number in
// the box (the next free one when another desk took it meanwhile). The
// stored figures are those of the stored lines. Nothing is stored from a line
// that has an amount and no item. On success the window is ready for the
// next bill.
bool FRMPUR::SAVE()
{
    Context &c = context();
    const QTime now = QTime::currentTime();
    TM = dates::timeText(now);
    const std::optional<qint64> number = purchase_bills::numberIn(txtkot->text());
    if (!number) {
        c.messages.inform(QStringLiteral("BILL NO IS NOT CORRECT"));
        focusByPerson(txtkot);
        selectForNewTyping(txtkot);
        return false;
    }
    const std::optional<QDate> date = date_box::take(c.messages, txtdt);
    if (!date) {
        focusByPerson(txtdt);
        selectForNewTyping(txtdt);
        return false;
    }
    const QList<Line> lines = m_items->lines();
    for (int row = 1; row <= lines.size(); ++row) {
        if (lacksItem(lines[row - 1])) {
            c.messages.inform(QStringLiteral("NO ITEM ON SL.NO %1: NOTHING IS SAVED").arg(row));
            m_items->cells().setCurrentCell(row, Description);
            focusByPerson(MF2);
            return false;
        }
    }
    const QList<Line> stored = storedLines(lines);
    if (stored.isEmpty()) {
        c.messages.inform(QStringLiteral("NO ITEM WITH AN AMOUNT: NOTHING IS SAVED"));
        return false;
    }
    m_items->sum();
    SUNCAL();
    purchase_bills::Bill bill;
    bill.header = {*date,
                   now,
                   txtname->text(),
                   m_total,
                   m_figures.discountPercent,
                   m_figures.discountPaise,
                   m_figures.gstPercent,
                   m_figures.gst,
                   m_figures.net};
    bill.lines = lines;
    purchase_bills::Saved saved;
    if (!guarded(c.messages, [&] { saved = purchase_bills::save(c.databases.main(), *number, shownBill(*number), bill); }))
        return false;
    if (saved.unknownMaterial) {
        m_items->refuseMaterial(*saved.unknownMaterial);
        return false;
    }
    if (saved.refusal) {
        refuseOnTheShownBill(*saved.refusal);
        return false;
    }
    m_printLines = purchase_bills::printLines(saved.lines);
    if (saved.insteadOf)
        c.messages.inform(QStringLiteral("PURCHASE BILL NO %1 IS ALREADY TAKEN: THE BILL IS SAVED AS BILL NO %2")
                              .arg(*saved.insteadOf)
                              .arg(saved.number));
    else
        c.messages.noteSaved(QStringLiteral("PURCHASE BILL NO %1").arg(saved.number));
    startNextBill();
    return true;
}

// The bill the window loaded under `number`, if it shows one.
std::optional<purchase_bills::Loaded> FRMPUR::shownBill(qint64 number) const
{
    return m_loadedBill && m_loadedBill->stored.number == number ? m_loadedBill : std::nullopt;
}

// Another desk changed the bill under the number since the window showed it:
// the person is told, and leaving the number box next loads it as it now stands.
void FRMPUR::refuseOnTheShownBill(const QString &refusal)
{
    context().messages.inform(refusal);
    m_shownNumber.clear();
    focusByPerson(txtkot);
}

// After a save or a reprint: an empty window with the next number, the focus in the date.
void FRMPUR::startNextBill()
{
    CLEAR_FIELDS();
    TBLREF();
    m_total = 0;
    BILLGEON();
    focusByPerson(txtdt);
}

// Whether the grid holds lines typed for a new bill, which loading a bill would throw away.
bool FRMPUR::typingNewBill() const
{
    if (m_loadedBill)
        return false;
    const QList<Line> lines = m_items->lines();
    return std::any_of(lines.cbegin(), lines.cend(),
                       [](const Line &line) { return !line.description.isEmpty() || isCounted(line); });
}

// Leaving the number box loads the bill stored under its number the first
// time the box is left on that number, the proposed one included (another
// desk may have stored a bill under it since it was proposed). The same
// number again reloads nothing, so lines typed meanwhile are never thrown
// away by a passing focus; the number typed anew over one under which no
// bill was found looks again. A passing focus over the proposed number
// leaves lines typed for a new bill as they are: the save gives the bill the
// next free number. After a save or delete refused on a bill another desk
// changed, leaving the box loads it anew.
void FRMPUR::txtkot_LostFocus()
{
    Context &c = context();
    const std::optional<qint64> number = purchase_bills::numberIn(txtkot->text());
    const bool typed = txtkot->isModified();
    if (!number || (txtkot->text() == m_shownNumber && !(typed && !shownBill(*number))))
        return;
    std::optional<purchase_bills::Loaded> bill;
    if (!guarded(c.messages, [&] { bill = purchase_bills::load(c.databases.main(), *number); }))
        return;
    m_shownNumber = txtkot->text();
    txtkot->setModified(false);
    if (bill && !typed && typingNewBill())
        return;
    m_printLines = purchase_bills::printLines({});
    if (!bill) {
        KIKAF = 0;
        m_loadedBill.reset();
        return;
    }
    KIKAF = 1;
    m_loadedBill = bill;
    m_items->setLines(bill->lines);
    txtdt->setText(purchase_bills::dateText(bill->date));
    txtname->setText(bill->party);
    showCounter(bill->counter);
    TM = bill->time;
    m_printLines = purchase_bills::printLines(bill->lines);
    m_items->sum();
    txtdisp->setText(numbers::numberText(bill->discountPercent));
    if (bill->gstPercent)
        TXTTXP->setText(numbers::numberText(*bill->gstPercent));
    SUNCAL();
}

void FRMPUR::Command5_Click()
{
    Context &c = context();
    const std::optional<qint64> number = purchase_bills::numberIn(txtkot->text());
    if (!number)
        return;
    purchase_bills::Removal removal = purchase_bills::Removal::NotFound;
    if (!guarded(c.messages, [&] { removal = purchase_bills::remove(c.databases.main(), *number, shownBill(*number)); }))
        return;
    if (removal == purchase_bills::Removal::NotAsShown && shownBill(*number)) {
        refuseOnTheShownBill(shown_bill::changedMessage());
        return;
    }
    if (removal == purchase_bills::Removal::NotAsShown) {
        // The window shows no stored bill: the one under the number is another desk's, unseen here.
        c.messages.inform(QStringLiteral("PURCHASE BILL NO %1 WAS SAVED ON ANOTHER DESK AND IS NOT THE ONE ON THE "
                                         "SCREEN: NOTHING WAS DELETED. TYPE ITS NUMBER TO LOAD IT.")
                              .arg(*number));
        focusByPerson(txtkot);
        selectForNewTyping(txtkot);
        return;
    }
    if (removal == purchase_bills::Removal::NotFound) {
        c.messages.inform(QStringLiteral("PURCHASE BILL NO %1 IS NOT FOUND").arg(*number));
        return;
    }
    m_loadedBill.reset();
    c.messages.inform(QStringLiteral("PURCHASE BILL HASBEEN DELETED SUCCESSFULLY"));
}
