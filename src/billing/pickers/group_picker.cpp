/*
 * Lets a test group be chosen in the box TXTGP or on its list List6, and replaces the entries of
 * the test list List1 with that group's tests. Both ways copy the selected entry into GROUP_TEXT,
 * which is also the type-ahead's buffer, then into the box, and end in loadGroup(). Once the tests
 * are read, the focus goes to the grid MF2.
 */
#include "billing/pickers/group_picker.h"

#include "billing/bill/bill_item_lookup.h"
#include "billing/window/frmbill.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "ui/guarded.h"
#include "ui/type_ahead_picker.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>

GroupPicker::GroupPicker(FRMBILL &bill) : QObject(&bill), m_bill(bill)
{
    bill.TXTGP->setProperty("noFocusPaint", true); // the group box stays white
    TypeAheadPicker::Options search;
    search.firstSearched = 0;
    search.buffer = &bill.party.GROUP_TEXT;
    search.accepted = &bill.party.GROUP_PREFIX;
    search.refusal = TypeAheadPicker::Options::Refusal::DropLastCharacter;
    search.lastMatch = &bill.lastMatch();
    // Evaluated at the time of the call, not when the picker is made: a last match of 3 gives
    // entry 4. The doctor search uses the same lastMatch() counter.
    search.downEntry = [&bill] { return bill.lastMatch() + 1; };
    search.showsBufferOnFocus = true;
    new TypeAheadPicker(bill.TXTGP, bill.List6, bill.context().session, search);
    // Qt runs the filter installed last first, so Enter and Escape are handled here before any
    // filter the type-ahead has put on the box.
    bill.TXTGP->installEventFilter(this);
    bill.List6->installEventFilter(this);
}

bool GroupPicker::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == m_bill.TXTGP) {
        if (enter) {
            enterInBox();
            return true;
        }
        if (key == Qt::Key_Escape) { // a character no group continues: it only opens the list
            m_bill.List6->show();
            return true;
        }
    } else if (watched == m_bill.List6 && enter) {
        takeFromList();
        return true;
    }
    return false;
}

// The first Enter on an empty box only opens the list on its first group;
// so does an Enter while no group is selected, rather than load no tests.
void GroupPicker::enterInBox()
{
    PartyTyping &p = m_bill.party;
    paintBackground(m_bill.TXTGP, FormBase::White);
    // LIST_PICKED lets the second Enter on a still empty box take the group selected by the first.
    // With no groups in the list, row 0 selects nothing and each Enter ends here.
    if ((m_bill.TXTGP->text().isEmpty() && !p.LIST_PICKED) || !m_bill.List6->currentItem()) {
        m_bill.List6->show();
        m_bill.List6->setCurrentRow(0);
        p.LIST_PICKED = true;
        return;
    }
    p.GROUP_TEXT = selectedGroup();
    m_bill.TXTGP->setText(p.GROUP_TEXT);
    // The list stays visible when the group has no tests or the read failed, so another group can
    // be picked at once.
    if (loadGroup(p.GROUP_TEXT))
        m_bill.List6->hide();
}

void GroupPicker::takeFromList()
{
    PartyTyping &p = m_bill.party;
    p.GROUP_TEXT = selectedGroup();
    m_bill.TXTGP->setText(p.GROUP_TEXT);
    m_bill.List6->hide();
    loadGroup(p.GROUP_TEXT);
}

QString GroupPicker::selectedGroup() const
{
    const QListWidgetItem *selected = m_bill.List6->currentItem();
    return selected ? selected->text() : QString();
}

// A failed read leaves the test list as it was.
bool GroupPicker::loadGroup(const QString &group)
{
    QStringList tests;
    if (!guarded(m_bill.context().messages,
                 [&] { tests = bill_item_lookup::testsOfGroup(m_bill.context().databases.main(), group); }))
        return false;
    m_bill.List1->clear();
    m_bill.List1->addItems(tests);
    m_bill.focusByPerson(m_bill.MF2);
    // False covers two cases: a failed read, which returned earlier, and a group without tests,
    // which has emptied List1 and moved the focus all the same.
    return !tests.isEmpty();
}
