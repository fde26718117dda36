// The purchase window's hidden counter box, counter list and party list:
// no control of the working window shows them.
#include "purchase/bills/frmpur.h"

#include "purchase/bills/purchase_lines.h"
#include "purchase/bills/item_grid.h"
#include "ui/grid_cell_editor.h"
#include "ui/type_ahead_picker.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>

void FRMPUR::setUpCounterBox()
{
    TypeAheadPicker::Options search;
    search.firstSearched = 1;
    search.buffer = &m_counterText;
    search.accepted = &m_counterPrefix;
    search.lastMatch = &m_counterMatch;
    search.downEntry = [this] { return m_counterMatch + 1; };
    search.showsBufferOnFocus = true;
    new TypeAheadPicker(TXTTBL, tlist, context().session, search);
    setArrowTargets(TXTTBL, txtdt, nullptr);
    // The lists keep the entry the search or the Down key chose when they take the focus.
    tlist->setProperty("noFocusPaint", true);
    wlist->setProperty("noFocusPaint", true);
}

// The box always shows the accepted counter text.
void FRMPUR::showCounter(const QString &counter)
{
    m_counterText = counter;
    TXTTBL->setText(counter);
}

// Enter on the counter box and the two lists.
bool FRMPUR::counterKey(QWidget *control)
{
    if (control == TXTTBL) {
        if (!TXTTBL->text().isEmpty()) {
            tlist->hide();
            focusByPerson(txtname);
        } else {
            tlist->show();
            tlist->setCurrentRow(0);
            focusByPerson(tlist);
        }
        return true;
    }
    if (control == tlist) {
        if (const QListWidgetItem *entry = tlist->currentItem())
            showCounter(entry->text());
        tlist->hide();
        focusByPerson(TXTTBL);
        return true;
    }
    if (control == wlist) {
        if (const QListWidgetItem *entry = wlist->currentItem())
            txtname->setText(entry->text());
        wlist->hide();
        TYPE_PICKED = -1;
        items().cells().setCurrentCell(1, purchase_lines::Description);
        focusByPerson(MF2);
        return true;
    }
    return false;
}
