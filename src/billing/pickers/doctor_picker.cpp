#include "billing/pickers/doctor_picker.h"

#include "billing/pickers/doctor_lookup.h"
#include "billing/window/bill_window.h"
#include "billing/pickers/sales_person_picker.h"
#include "data/database_roles.h"
#include "data/settings.h"
#include "ui/grid_cell_editor.h"
#include "ui/guarded.h"
#include "ui/type_ahead_picker.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>

namespace {

bool isSelf(const QString &entry)
{
    return entry.trimmed() == QLatin1String("SELF");
}

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

namespace {

// The billing windows' search: the typed text anywhere in a name, from
// " SELF" on, a character no name holds dropped; Down goes past the last match.
TypeAheadPicker::Options doctorSearch(BillWindow &bill)
{
    TypeAheadPicker::Options search;
    search.firstSearched = 0;
    search.buffer = &bill.party.CUR_DOCTOR;
    search.accepted = &bill.party.CUR_DOCTOR_PREFIX;
    search.refusal = TypeAheadPicker::Options::Refusal::DropLastCharacter;
    search.match = TypeAheadPicker::Options::Match::Anywhere;
    search.lastMatch = &bill.lastMatch();
    search.downEntry = [&bill] { return bill.lastMatch() + 1; };
    search.showsBufferOnFocus = true;
    return search;
}

} // namespace

DoctorPicker::DoctorPicker(BillWindow &bill, const Rules &rules)
    : DoctorBox(bill, bill.TXTINV, bill.DLIST, doctorSearch(bill)), m_bill(bill), m_rules(rules)
{
}

bool DoctorPicker::boxKey(QKeyEvent *event)
{
    if (isEnter(event)) {
        enterInBox();
        return true;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        escapeInBox();
        return true;
    case Qt::Key_F3:
        openQuickAdd();
        return true;
    case Qt::Key_Down:
        m_bill.party.DLIST_MODE = QStringLiteral("DOCTOR");
        list()->show();
        return false; // the type-ahead selects the entry after the last match
    case Qt::Key_Backspace:
        m_bill.party.CUR_DR_CPER = 0; // the box no longer names the doctor taken
        return false;
    default:
        break;
    }
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        m_bill.party.FROM_MASTER = false; // being typed: the next Enter looks the doctor up
        m_bill.party.CUR_DR_CPER = 0;
    }
    return false;
}

bool DoctorPicker::listKey(QKeyEvent *event)
{
    if (isEnter(event)) {
        takeFromList();
        return true;
    }
    if (event->key() == Qt::Key_F3) {
        openQuickAdd();
        return true;
    }
    return false; // Escape: the window's quit question
}

// A doctor accepted before goes on to the grid; an empty box offers " SELF";
// a typed text takes the doctor the typing selected, or else the doctor of
// exactly that text. A text that names no doctor stays in the box (so does
// one that selected " SELF", which no doctor row holds).
void DoctorPicker::enterInBox()
{
    Context &c = context();
    PartyTyping &p = m_bill.party;
    paintBackground(box(), FormBase::White);
    const QString text = box()->text();
    if (!text.isEmpty() && p.FROM_MASTER) {
        toGrid();
        m_bill.grid().setBackground(1, 1, FormBase::FocusRed);
        return;
    }
    if (text.isEmpty()) {
        list()->show();
        list()->setCurrentRow(0);
        p.FROM_MASTER = true;
        takeAsItStands(selectedEntry(), 0);
        return;
    }
    const QString entry = selectedEntry();
    std::optional<doctor_lookup::Doctor> doctor;
    Database &db = c.databases.main();
    if (!guarded(c.messages, [&] {
            doctor = doctor_lookup::named(db, entry);
            if (!doctor)
                doctor = doctor_lookup::named(db, p.CUR_DOCTOR);
        }))
        return;
    if (!doctor) {
        p.CUR_DR_CPER = 0;
        return;
    }
    take(*doctor);
    list()->hide();
    toGrid();
}

// The selected entry as it stands, with its doctor's percent, and on to the grid.
void DoctorPicker::escapeInBox()
{
    Context &c = context();
    const QString entry = selectedEntry();
    qint16 percent = 0;
    if (!entry.trimmed().isEmpty() && !isSelf(entry)
        && !guarded(c.messages, [&] { percent = doctor_lookup::percentOf(c.databases.main(), entry); }))
        return;
    takeAsItStands(entry, percent);
    list()->hide();
    m_bill.party.FROM_MASTER = true;
    toGrid();
}

// Enter on the list: for the sales person box while the list serves it,
// otherwise the doctor of the entry (" SELF" or a name the table lacks as it
// stands), then the grid, or the group list first when TGP says so.
void DoctorPicker::takeFromList()
{
    Context &c = context();
    const QString entry = selectedEntry();
    if (m_rules.salesPerson && m_bill.party.DLIST_MODE == QLatin1String("SALE")) {
        m_rules.salesPerson->takeFromList(entry);
        return;
    }
    std::optional<doctor_lookup::Doctor> doctor;
    if (!guarded(c.messages, [&] { doctor = doctor_lookup::named(c.databases.main(), entry); }))
        return;
    if (doctor && (!isSelf(entry) || !m_rules.newBill))
        take(*doctor);
    else
        takeAsItStands(entry, 0);
    list()->hide();
    // New bills go on to the group list only after a doctor of the table.
    const bool toGroups = doctor || !m_rules.newBill;
    m_bill.grid().setCurrentCell(1, 1);
    if (!toGroups) {
        toGrid();
        return;
    }
    m_bill.grid().setBackground(1, 1, FormBase::FocusRed);
    m_bill.TEXT2->hide();
    if (m_rules.groups && c.settings.TGP > 0) {
        m_rules.groups->show();
        m_rules.groups->setCurrentRow(0);
        m_bill.focusByPerson(m_rules.groups);
    } else {
        m_bill.focusByPerson(gridOrNext());
    }
}

// The new doctor comes back into the box, which goes on to the grid with the next Enter.
void DoctorPicker::openQuickAdd()
{
    m_bill.party.FROM_MASTER = true;
    DoctorBox::openQuickAdd(box());
}

void DoctorPicker::take(const doctor_lookup::Doctor &doctor)
{
    show(doctor.text(), doctor.name, doctor.percent);
}

void DoctorPicker::takeAsItStands(const QString &entry, qint16 percent)
{
    show(entry, entry, percent);
}

// A doctor just added is new to the table: the percent 0.
void DoctorPicker::takeAdded(const FRMDA::AddedDoctor &added)
{
    show(added.shown, added.name, 0);
}

void DoctorPicker::show(const QString &shown, const QString &name, qint16 percent)
{
    m_bill.party.takeDoctor(shown, name, percent);
    box()->setText(shown);
}

void DoctorPicker::toGrid()
{
    m_bill.grid().setCurrentCell(1, 1);
    m_bill.focusByPerson(gridOrNext());
}

QWidget *DoctorPicker::gridOrNext() const
{
    QWidget *next = m_bill.afterDoctor();
    return m_bill.MF2->isEnabled() || !next ? static_cast<QWidget *>(m_bill.MF2) : next;
}
