#include "reports/shared/report_doctor_picker.h"

#include "billing/pickers/doctor_lookup.h"
#include "data/session.h"
#include "ui/form_base.h"
#include "ui/guarded.h"
#include "ui/message_service.h"
#include "ui/type_ahead_picker.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

namespace {

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// The report windows' search: the typed text at the start of a name, from
// the list's second entry on; a character no name begins with stays, the
// first entry selected; after each character the list takes the focus.
TypeAheadPicker::Options doctorSearch(DoctorTyping &typing, const ReportDoctorPicker::Rules &rules)
{
    TypeAheadPicker::Options search;
    search.firstSearched = 1;
    search.buffer = &typing.CUR_DOCTOR;
    search.accepted = &typing.CUR_DOCTOR_PREFIX;
    search.refusal = TypeAheadPicker::Options::Refusal::Keep;
    search.listTakesFocus = true;
    search.handlesDown = false;
    search.showsBufferOnFocus = true;
    search.oneCharacter = rules.oneCharacter;
    search.refusedStaysInBox = rules.refusedStaysInBox;
    return search;
}

} // namespace

ReportDoctorPicker::ReportDoctorPicker(FormBase &window, DoctorTyping &typing, QLineEdit *box, QListWidget *list,
                                       QLineEdit *investigation, const Rules &rules)
    : DoctorBox(window, box, list, doctorSearch(typing, rules)), m_typing(typing), m_investigation(investigation),
      m_rules(rules)
{
    list->setProperty("noFocusPaint", true); // the entry a search selected stays selected
    list->raise();
    if (rules.keepsDoctorName)
        connect(list->verticalScrollBar(), &QScrollBar::actionTriggered, this, [this, list] {
            if (list->currentItem())
                m_typing.CUR_DR_NAME = list->currentItem()->text();
        });
}

void ReportDoctorPicker::fillList(const QString &first)
{
    list()->clear();
    if (!first.isEmpty())
        list()->addItem(first);
    guarded(context().messages, [&] { list()->addItems(doctor_lookup::names(m_rules.database())); });
}

void ReportDoctorPicker::show(const QString &doctor)
{
    m_typing.CUR_DOCTOR = doctor;
    box()->setText(doctor);
}

bool ReportDoctorPicker::boxKey(QKeyEvent *event)
{
    if (isEnter(event)) {
        enterInBox();
        return true;
    }
    switch (event->key()) {
    case Qt::Key_Down:
        openListAfterLastMatch();
        return true;
    case Qt::Key_F12:
        if (!m_rules.f12Blanks)
            return false;
        show(QString());
        return true;
    case Qt::Key_F3:
        if (m_rules.quickAdd != Rules::QuickAdd::FromBox)
            return false;
        addDoctor(box());
        return true;
    default:
        return false; // typing and Backspace: the type-ahead's
    }
}

bool ReportDoctorPicker::listKey(QKeyEvent *event)
{
    if (isEnter(event)) {
        takeListed();
        return true;
    }
    if (event->key() == Qt::Key_F3 && m_rules.quickAdd == Rules::QuickAdd::FromList) {
        addDoctor(m_investigation);
        return true;
    }
    return false;
}

void ReportDoctorPicker::addDoctor(QWidget *returnTo)
{
    Context &c = context();
    if (m_rules.quickAddForAdministrators && c.session.ADM_TYPE != QLatin1String("ADM")) {
        c.messages.inform(QStringLiteral("You  are not Authorised"));
        return;
    }
    if (m_rules.quickAdd == Rules::QuickAdd::FromList)
        m_typing.FROM_MASTER = true; // the investigation box's next Enter takes the new doctor
    openQuickAdd(returnTo);
}

void ReportDoctorPicker::takeAdded(const FRMDA::AddedDoctor &added)
{
    m_typing.takeDoctor(added.shown, added.name, 0); // a new doctor's percent
    box()->setText(added.shown);
}

bool ReportDoctorPicker::lookUp(const QString &name, std::optional<doctor_lookup::Doctor> &found)
{
    return guarded(context().messages, [&] { found = doctor_lookup::named(m_rules.database(), name); });
}

// The text as typed, with the doctor's title when it is a doctor's exact
// name; a name no doctor has stays as it is.
void ReportDoctorPicker::enterInBox()
{
    DoctorTyping &t = m_typing;
    if (box()->text().isEmpty() && t.CUR_DOCTOR.isEmpty()) {
        list()->hide();
        m_rules.toGrid(Rules::Arrival::FromBox);
        return;
    }
    std::optional<doctor_lookup::Doctor> found;
    if (!lookUp(t.CUR_DOCTOR, found))
        return;
    if (found && found->titled)
        t.CUR_DOCTOR = found->text();
    showAndGoOn(Rules::Arrival::FromBox);
}

// The list's entry, with the doctor's title when a doctor has that name
// (" SELF" and a doctor without a title stay as listed).
void ReportDoctorPicker::takeListed()
{
    DoctorTyping &t = m_typing;
    const QString entry = selectedEntry();
    std::optional<doctor_lookup::Doctor> found;
    if (!lookUp(entry, found))
        return;
    t.CUR_DOCTOR = found && found->titled ? found->text() : entry;
    if (found && m_rules.keepsDoctorName)
        t.CUR_DR_NAME = found->name;
    else if (!found && m_rules.keepsUnlistedName)
        t.CUR_DR_NAME = entry;
    showAndGoOn(Rules::Arrival::FromList);
}

void ReportDoctorPicker::showAndGoOn(Rules::Arrival arrival)
{
    box()->setText(m_typing.CUR_DOCTOR);
    list()->hide();
    m_rules.toGrid(arrival);
}

// The entry after the last match while the selection is below it, else the first.
void ReportDoctorPicker::openListAfterLastMatch()
{
    const int last = search().lastMatch();
    list()->setCurrentRow(last < list()->currentRow() ? last + 1 : 0);
    list()->show();
    window().focusByPerson(list());
}

void ReportDoctorPicker::investigationEntered()
{
    DoctorTyping &t = m_typing;
    if (t.FROM_MASTER) {
        box()->setText(t.CUR_DOCTOR);
        m_rules.toGrid(Rules::Arrival::FromList);
        t.FROM_MASTER = false;
        return;
    }
    list()->show();
    int chosen = 0;
    for (int i = 1; i < list()->count(); ++i)
        if (list()->item(i)->text() == t.CUR_DR_NAME) {
            chosen = i;
            break;
        }
    list()->setCurrentRow(chosen);
    window().focusByPerson(list());
}
