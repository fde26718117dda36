#include "registers/sales/party_pickers.h"

#include "billing/pickers/doctor_lookup.h"
#include "billing/pickers/frmda.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "registers/sales/frmslr.h"
#include "ui/guarded.h"
#include "ui/type_ahead_picker.h"
#include "ui/window_frames.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

namespace {

const QString SaleMode = QStringLiteral("SALE");

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

bool isTyped(const QKeyEvent *event)
{
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

} // namespace

PartyPickers::PartyPickers(FRMSLR &window) : QObject(&window), m_window(window)
{
    Session &s = window.context().session;
    PartyTyping &p = window.party;
    auto doctor = TypeAheadPicker::Options::containing(p.CUR_DOCTOR, p.CUR_DOCTOR_PREFIX);
    doctor.downEntry = [this] { return m_doctorSearch->lastMatch() + 1; };
    m_doctorSearch = new TypeAheadPicker(window.TXTINV, window.DLIST, s, doctor);

    auto salesPerson = TypeAheadPicker::Options::containing(p.SP_TEXT, p.SP_PREFIX);
    salesPerson.downEntry = [this] {
        const int last = m_salesPersonSearch->lastMatch();
        return last > 0 ? last + 1 : 0;
    };
    m_salesPersonSearch = new TypeAheadPicker(window.TXT_SALES_PER, window.DLIST, s, salesPerson);

    for (QWidget *control : std::initializer_list<QWidget *>{window.TXTINV, window.TXT_SALES_PER, window.DLIST})
        control->installEventFilter(this);
}

bool PartyPickers::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (watched == m_window.TXTINV)
        return doctorKey(key);
    if (watched == m_window.TXT_SALES_PER)
        return salesPersonKey(key);
    if (watched == m_window.DLIST)
        return listKey(key);
    return false;
}

bool PartyPickers::doctorKey(QKeyEvent *event)
{
    PartyTyping &p = m_window.party;
    if (isEnter(event)) {
        doctorEnter();
        return true;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        // A key no entry holds: it only opens the list.
        p.FROM_MASTER = false;
        m_window.DLIST->show();
        return true;
    case Qt::Key_Down:
        p.DLIST_MODE = QStringLiteral("DOCTOR");
        return false; // the type-ahead selects the entry after the last match
    default:
        if (isTyped(event))
            p.FROM_MASTER = false; // being typed: the next Enter looks the doctor up
        return false;
    }
}

bool PartyPickers::salesPersonKey(QKeyEvent *event)
{
    if (isEnter(event)) {
        salesPersonEnter();
        return true;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        m_window.DLIST->show();
        return true;
    case Qt::Key_Down:
        m_window.party.DLIST_MODE = SaleMode;
        m_window.DLIST->show();
        return false; // the type-ahead selects the entry and moves into the list
    default:
        return false;
    }
}

bool PartyPickers::listKey(QKeyEvent *event)
{
    if (isEnter(event)) {
        listEnter();
        return true;
    }
    if (event->key() == Qt::Key_F3) {
        m_window.party.FROM_MASTER = true;
        // A doctor added there comes back into the doctor box.
        QPointer<FRMSLR> window = &m_window;
        FRMDA::openFor(m_window.context(), [window](const FRMDA::AddedDoctor &added) {
            if (!window)
                return;
            window->party.takeDoctor(added.shown, added.name, 0); // a new doctor's percent
            window->TXTINV->setText(added.shown);
            window_frames::activate(window);
            window->focusByPerson(window->TXTINV);
        });
        return true;
    }
    return false;
}

// An empty box takes the list's empty first entry; a doctor accepted before
// (F3, or an empty box) goes on as it stands; otherwise the doctor the typing
// selected, or of the typed text. A text that names no doctor stays.
void PartyPickers::doctorEnter()
{
    PartyTyping &p = m_window.party;
    QLineEdit *box = m_window.TXTINV;
    paintBackground(box, FormBase::White);
    if (!box->text().isEmpty() && p.FROM_MASTER) {
        m_window.focusByPerson(m_window.TXT_SALES_PER);
        return;
    }
    if (box->text().isEmpty()) {
        m_window.DLIST->show();
        m_window.DLIST->setCurrentRow(0);
        p.FROM_MASTER = true;
        p.CUR_DOCTOR = p.CUR_DR_NAME = selectedEntry();
        box->setText(p.CUR_DOCTOR);
        m_window.focusByPerson(m_window.TXT_SALES_PER);
        return;
    }
    takeNamed(p.CUR_DOCTOR, [this](const doctor_lookup::Doctor &doctor) { takeDoctor(doctor); }, m_window.TXT_SALES_PER);
}

// An empty box takes the list's empty first entry; otherwise the sales person
// the typing selected, or of the typed text.
void PartyPickers::salesPersonEnter()
{
    PartyTyping &p = m_window.party;
    QLineEdit *box = m_window.TXT_SALES_PER;
    paintBackground(box, FormBase::White);
    if (box->text().isEmpty()) {
        m_window.DLIST->setCurrentRow(0);
        takeSalesPerson(selectedEntry());
        m_window.DLIST->hide();
        m_window.focusByPerson(m_window.Command6);
        return;
    }
    takeNamed(p.SP_TEXT, [this](const doctor_lookup::Doctor &person) { takeSalesPerson(person.text()); },
              m_window.Command6);
}

// The list's entry for the box it serves: a sales person (mode "SALE"),
// otherwise a doctor. A name the doctor table lacks is taken as it stands by
// the doctor box only.
void PartyPickers::listEnter()
{
    PartyTyping &p = m_window.party;
    const QString entry = selectedEntry();
    const auto found = named(entry);
    const bool sale = p.DLIST_MODE == SaleMode;
    if (!found) {
        if (!sale)
            p.CUR_DOCTOR = p.CUR_DR_NAME = entry;
        return;
    }
    if (sale) {
        takeSalesPerson(found->text());
    } else {
        takeDoctor(*found);
        m_window.DLIST->hide();
    }
    m_window.focusByPerson(m_window.Command6);
}

void PartyPickers::takeNamed(const QString &typed, const std::function<void(const doctor_lookup::Doctor &)> &take,
                             QWidget *next)
{
    if (const auto listed = named(selectedEntry())) {
        take(*listed);
        m_window.DLIST->hide();
    } else if (const auto typedOne = named(typed)) {
        take(*typedOne);
    } else {
        return;
    }
    m_window.focusByPerson(next);
}

std::optional<doctor_lookup::Doctor> PartyPickers::named(const QString &name)
{
    Context &c = m_window.context();
    std::optional<doctor_lookup::Doctor> doctor;
    guarded(c.messages, [&] { doctor = doctor_lookup::named(c.databases.main(), name); });
    return doctor;
}

QString PartyPickers::selectedEntry() const
{
    const QListWidgetItem *selected = m_window.DLIST->currentItem();
    return selected ? selected->text() : QString();
}

void PartyPickers::takeDoctor(const doctor_lookup::Doctor &doctor)
{
    m_window.party.takeDoctor(doctor.text(), doctor.name, doctor.percent);
    m_window.TXTINV->setText(doctor.text());
}

void PartyPickers::takeSalesPerson(const QString &text)
{
    m_window.party.SP_TEXT = text;
    m_window.TXT_SALES_PER->setText(text);
}
