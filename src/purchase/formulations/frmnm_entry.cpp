// The formulation window's product and unit entry: Enter in the product box
// or list loads the product's stored formulation or starts a new one; Enter
// in the unit box or list takes the unit.
#include "purchase/formulations/frmnm.h"

#include "data/database_roles.h"
#include "data/session.h"
#include "purchase/formulations/formulations.h"
#include "purchase/bills/item_grid.h"
#include "ui/grid_cell_editor.h"
#include "ui/guarded.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>

using namespace purchase_lines;

namespace {

QString currentEntry(const QListWidget *list)
{
    const QListWidgetItem *entry = list->currentItem();
    return entry ? entry->text() : QString();
}

} // namespace

// The product's stored formulation; `read` false when the database failed (the person has been told).
std::optional<formulations::Formulation> FRMNM::lookUp(const QString &product, bool &read)
{
    Context &c = context();
    std::optional<formulations::Formulation> found;
    read = guarded(c.messages, [&] { found = formulations::load(c.databases.main(), product); });
    return found;
}

// Enter in the product box. The first Enter on an empty box, once in the
// window's life, only shows the list on its first entry. Otherwise the list's
// entry is looked up, then the name as typed (which then joins the list);
// with neither stored a new formulation starts under the list's entry.
void FRMNM::productBoxEntered()
{
    paintBackground(txtname, White);
    if (txtname->text().isEmpty() && !m_productListOffered) {
        wlist->show();
        if (wlist->count() > 0)
            wlist->setCurrentRow(0);
        m_productListOffered = true;
        return;
    }
    const QString entry = currentEntry(wlist);
    bool read = false;
    if (const auto byEntry = lookUp(entry, read)) {
        showFormulation(*byEntry);
        return;
    }
    if (!read)
        return;
    if (const auto byName = lookUp(NM_NAME, read)) {
        showFormulation(*byName);
        wlist->addItem(NM_NAME);
        return;
    }
    if (read)
        startFormulation(entry);
}

// Enter in the product list: its entry is the product.
void FRMNM::productListEntered()
{
    NM_NAME = currentEntry(wlist);
    txtname->setText(NM_NAME);
    wlist->hide();
    bool read = false;
    if (const auto found = lookUp(NM_NAME, read))
        showFormulation(*found);
    else if (read)
        startFormulation(NM_NAME);
    I1 = 0;
}

void FRMNM::showFormulation(const formulations::Formulation &formulation)
{
    wlist->hide();
    CLEAR_FIELDS1();
    NM_NAME = formulation.product;
    txtname->setText(NM_NAME);
    TXTQTY->setText(cellNumber(formulation.qty));
    UNIT_TEXT = formulation.unit;
    TXTUN->setText(formulation.unit);
    m_items->setLines(formulation.lines);
    m_items->sum();
    I1 = 0;
    focusByPerson(TXTQTY);
}

// A product without a stored formulation: empty boxes and lines for it; the
// total shown stays until the lines are next totalled.
void FRMNM::startFormulation(const QString &product)
{
    txtname->setText(product);
    NM_NAME = product;
    wlist->hide();
    CLEAR_FIELDS1();
    focusByPerson(TXTQTY);
}

// Enter in the unit box: an empty box shows the units on the first; any
// text leads on to the first line's raw material.
void FRMNM::unitBoxEntered()
{
    if (TXTUN->text().isEmpty()) {
        List2->show();
        if (List2->count() > 0)
            List2->setCurrentRow(0);
        return;
    }
    m_items->cells().setCurrentCell(1, Description);
    focusByPerson(MF2);
}

// Enter in the unit list: its entry is the unit, which the box shows on taking the focus.
void FRMNM::unitListEntered()
{
    UNIT_TEXT = currentEntry(List2);
    List2->hide();
    focusByPerson(TXTUN);
}
