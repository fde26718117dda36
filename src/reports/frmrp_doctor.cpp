// The referring doctor box with its list of doctors, the doctor quick-add,
// and the investigation box, which the settings may make a second doctor picker.
#include "reports/frmrp.h"

#include "billing/doctor_lookup.h"
#include "billing/frmda.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "data/settings.h"
#include "ui/grid_cell_editor.h"
#include "ui/guarded.h"
#include "ui/message_service.h"
#include "ui/type_ahead_picker.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>

namespace {

qsizetype lengthWithoutTrailingBlanks(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' '))
        --n;
    return n;
}

// How the doctor boxes show a doctor found in the table: title, a blank and
// name; a doctor without a title keeps the text that found him.
QString shownDoctor(const doctor_lookup::Doctor &doctor, const QString &asTyped)
{
    return doctor.title.isEmpty() ? asTyped : doctor.text();
}

} // namespace

// The doctor box always shows CUR_DOCTOR, its text and search buffer at once.
void FRMRP::showDoctor()
{
    const QString &doctor = context().session.CUR_DOCTOR;
    if (TXTDR->text() != doctor)
        TXTDR->setText(doctor);
}

void FRMRP::toGrid(int column)
{
    context().session.GRID_COL = result_rows::Value;
    focusByPerson(MF3);
    m_results.editor().setCurrentCell(1, column);
}

bool FRMRP::doctorKey(QWidget *control, QKeyEvent *event)
{
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (control == DLIST) {
        if (enter)
            takeListedDoctor();
        else if (key == Qt::Key_F3)
            addDoctor();
        return enter || key == Qt::Key_F3;
    }
    if (control != TXTDR)
        return false;
    Session &s = context().session;
    if (enter) {
        doctorEntered();
    } else if (key == Qt::Key_Down) {
        DLIST->setCurrentRow(s.TA_INDEX < DLIST->currentRow() ? s.TA_INDEX + 1 : 0);
        DLIST->show();
        focusByPerson(DLIST);
    } else if (key == Qt::Key_F12) {
        s.CUR_DOCTOR.clear();
        showDoctor();
    } else if (key == Qt::Key_Backspace) {
        shortenDoctor();
    } else if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
        typeDoctor(event->text());
    } else {
        return key == Qt::Key_Escape; // no control character joins the search
    }
    return true;
}

// Each key typed in the doctor box starts a new search: the list takes the
// focus on the first doctor whose name begins with it.
void FRMRP::typeDoctor(const QString &character)
{
    Session &s = context().session;
    DLIST->show();
    DLIST->raise();
    if (lengthWithoutTrailingBlanks(s.CUR_DOCTOR) > 0)
        s.CUR_DOCTOR.clear();
    s.CUR_DOCTOR += character;
    showDoctor();
    s.TA_LEN = qint16(lengthWithoutTrailingBlanks(s.CUR_DOCTOR));
    const QString wanted = s.CUR_DOCTOR.left(s.TA_LEN).toLower();
    for (int i = 1; i < DLIST->count(); ++i) {
        QListWidgetItem *entry = DLIST->item(i);
        if (entry->text().left(s.TA_LEN).toLower() != wanted)
            continue;
        DLIST->scrollToItem(entry, QAbstractItemView::PositionAtTop);
        DLIST->setCurrentRow(i);
        s.CUR_DOCTOR_PREFIX = s.CUR_DOCTOR.left(s.TA_LEN);
        s.TA_INDEX = qint16(i);
        focusByPerson(DLIST);
        return;
    }
}

void FRMRP::shortenDoctor()
{
    Session &s = context().session;
    const qsizetype length = s.CUR_DOCTOR.trimmed().size();
    s.CUR_DOCTOR = length > 0 ? s.CUR_DOCTOR.left(length - 1) : QString();
    s.CUR_DOCTOR_PREFIX = s.CUR_DOCTOR;
    DLIST->show();
    showDoctor();
}

// Enter in the doctor box: a doctor of the table gets his title.
void FRMRP::doctorEntered()
{
    Context &c = context();
    Session &s = c.session;
    paintBackground(TXTDR, White);
    if (!TXTDR->text().isEmpty() || !s.CUR_DOCTOR.isEmpty()) {
        std::optional<doctor_lookup::Doctor> found;
        if (!guarded(c.messages, [&] { found = doctor_lookup::named(c.databases.main(), s.CUR_DOCTOR); }))
            return;
        if (found)
            s.CUR_DOCTOR = shownDoctor(*found, s.CUR_DOCTOR);
        showDoctor();
    }
    DLIST->hide();
    toGrid(result_rows::Value);
}

// Enter on the list: the doctor picked, with his title.
void FRMRP::takeListedDoctor()
{
    Context &c = context();
    Session &s = c.session;
    const QString entry = DLIST->currentItem() ? DLIST->currentItem()->text() : QString();
    std::optional<doctor_lookup::Doctor> found;
    if (!guarded(c.messages, [&] { found = doctor_lookup::named(c.databases.main(), entry); }))
        return;
    s.CUR_DOCTOR = found ? shownDoctor(*found, entry) : entry;
    s.CUR_DR_NAME = found ? found->name : entry;
    showDoctor();
    DLIST->hide();
    TEXT2->hide();
    toGrid(result_rows::Method);
}

// F3 on the list: administrators add a doctor through the quick-add window.
void FRMRP::addDoctor()
{
    Context &c = context();
    if (c.session.ADM_TYPE != QLatin1String("ADM")) {
        c.messages.inform(QStringLiteral("You  are not Authorised"));
        return;
    }
    c.session.FROM_MASTER = true;
    FRMDA::openFor(c, [this] { showDoctor(); });
}

bool FRMRP::investigationKey(QKeyEvent *event)
{
    if (context().settings.D_DR_ED <= 0)
        return false;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        investigationEntered();
        return true;
    }
    if (!event->text().isEmpty() && event->text().at(0).isPrint())
        context().session.FROM_MASTER = false; // the picker takes the key next
    return false;
}

// Enter in the investigation box as a doctor picker.
void FRMRP::investigationEntered()
{
    Context &c = context();
    Session &s = c.session;
    paintBackground(TXTINV, White);
    if (!TXTINV->text().isEmpty() && s.FROM_MASTER) {
        toDayList();
        return;
    }
    if (TXTINV->text().isEmpty()) {
        DLIST->show();
        DLIST->setCurrentRow(0);
        s.FROM_MASTER = true;
        s.CUR_DOCTOR = DLIST->item(0)->text();
        s.CUR_DR_NAME = s.CUR_DOCTOR;
        TXTINV->setText(s.CUR_DOCTOR);
        return;
    }
    const QString entry = DLIST->currentItem() ? DLIST->currentItem()->text() : QString();
    std::optional<doctor_lookup::Doctor> found;
    bool fromList = false;
    if (!guarded(c.messages, [&] {
            found = doctor_lookup::named(c.databases.main(), entry);
            fromList = found.has_value();
            if (!found)
                found = doctor_lookup::named(c.databases.main(), s.CUR_DOCTOR);
        }))
        return;
    if (!found)
        return;
    s.CUR_DOCTOR = shownDoctor(*found, s.CUR_DOCTOR);
    TXTINV->setText(s.CUR_DOCTOR);
    s.CUR_DR_NAME = found->name;
    s.CUR_DR_CPER = found->percent;
    if (fromList)
        DLIST->hide();
    toDayList();
}

void FRMRP::toDayList()
{
    if (MF2->rowCount() > 0)
        MF2->setCurrentCell(0, 0);
    focusByPerson(MF2);
}

void FRMRP::setUpPickers()
{
    Session &s = context().session;
    TypeAheadPicker::Options doctors;
    doctors.firstSearched = 0;
    doctors.buffer = &s.CUR_DOCTOR;
    doctors.accepted = &s.CUR_DOCTOR_PREFIX;
    doctors.match = TypeAheadPicker::Options::Match::Anywhere;
    doctors.refusal = TypeAheadPicker::Options::Refusal::DropLastCharacter;
    doctors.handlesDown = false;
    doctors.showsBufferOnChange = false; // the investigation text the bill gives stays
    doctors.showsRefusedCharacter = false;
    doctors.active = [this] { return context().settings.D_DR_ED > 0; };
    new TypeAheadPicker(TXTINV, DLIST, s, doctors);
    setUpSpecimenPicker();
}
