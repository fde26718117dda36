// The referring doctor box with its list of doctors, the doctor quick-add,
// and the investigation box, which the settings may make a second doctor picker.
#include "reports/results/frmrp.h"

#include "billing/pickers/doctor_lookup.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "data/settings.h"
#include "ui/grid_cell_editor.h"
#include "ui/guarded.h"
#include "ui/type_ahead_picker.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>

namespace {

// How the doctor boxes show a doctor found in the table: title, a blank and
// name; a doctor without a title keeps the text that found him.
QString shownDoctor(const doctor_lookup::Doctor &doctor, const QString &asTyped)
{
    return doctor.title.isEmpty() ? asTyped : doctor.text();
}

} // namespace

void FRMRP::toGrid(int column)
{
    context().session.GRID_COL = result_rows::Value;
    focusByPerson(MF3);
    m_results.editor().setCurrentCell(1, column);
}

// The doctor box on the report windows' doctor picker: each key typed starts
// a new search, which leaves the focus in the box when no doctor begins
// with it; F12 empties the doctor; F3 on the list lets administrators add
// one; the doctor taken from the list is kept as the report's doctor name.
void FRMRP::setUpDoctorPicker()
{
    ReportDoctorPicker::Rules rules;
    rules.f12Blanks = true;
    rules.quickAdd = ReportDoctorPicker::Rules::QuickAdd::FromList;
    rules.quickAddForAdministrators = true;
    rules.keepsDoctorName = true;
    rules.keepsUnlistedName = true;
    rules.oneCharacter = true;
    rules.refusedStaysInBox = true;
    rules.database = [this]() -> Database & { return context().databases.main(); };
    rules.toGrid = [this](ReportDoctorPicker::Rules::Arrival arrival) { doctorToGrid(arrival); };
    m_doctor = new ReportDoctorPicker(*this, m_doctorTyping, TXTDR, DLIST, TXTINV, rules);
}

// A doctor typed goes on to the result on the grid's first line, one taken
// from the list to its method.
void FRMRP::doctorToGrid(ReportDoctorPicker::Rules::Arrival arrival)
{
    if (arrival == ReportDoctorPicker::Rules::Arrival::FromBox) {
        toGrid(result_rows::Value);
        return;
    }
    TEXT2->hide();
    toGrid(result_rows::Method);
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
        m_doctorTyping.FROM_MASTER = false; // the picker takes the key next
    return false;
}

// Enter in the investigation box as a doctor picker.
void FRMRP::investigationEntered()
{
    Context &c = context();
    DoctorTyping &t = m_doctorTyping;
    paintBackground(TXTINV, White);
    if (!TXTINV->text().isEmpty() && t.FROM_MASTER) {
        toDayList();
        return;
    }
    if (TXTINV->text().isEmpty()) {
        DLIST->show();
        DLIST->setCurrentRow(0);
        t.FROM_MASTER = true;
        t.CUR_DOCTOR = DLIST->item(0)->text();
        t.CUR_DR_NAME = t.CUR_DOCTOR;
        TXTINV->setText(t.CUR_DOCTOR);
        return;
    }
    const QString entry = DLIST->currentItem() ? DLIST->currentItem()->text() : QString();
    std::optional<doctor_lookup::Doctor> found;
    bool fromList = false;
    if (!guarded(c.messages, [&] {
            found = doctor_lookup::named(c.databases.main(), entry);
            fromList = found.has_value();
            if (!found)
                found = doctor_lookup::named(c.databases.main(), t.CUR_DOCTOR);
        }))
        return;
    if (!found)
        return;
    t.CUR_DOCTOR = shownDoctor(*found, t.CUR_DOCTOR);
    TXTINV->setText(t.CUR_DOCTOR);
    t.CUR_DR_NAME = found->name;
    t.CUR_DR_CPER = found->percent;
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
    TypeAheadPicker::Options doctors;
    doctors.firstSearched = 0;
    doctors.buffer = &m_doctorTyping.CUR_DOCTOR;
    doctors.accepted = &m_doctorTyping.CUR_DOCTOR_PREFIX;
    doctors.match = TypeAheadPicker::Options::Match::Anywhere;
    doctors.refusal = TypeAheadPicker::Options::Refusal::DropLastCharacter;
    doctors.handlesDown = false;
    doctors.showsBufferOnChange = false; // the investigation text the bill gives stays
    doctors.showsRefusedCharacter = false;
    doctors.active = [this] { return context().settings.D_DR_ED > 0; };
    new TypeAheadPicker(TXTINV, DLIST, context().session, doctors);
    setUpSpecimenPicker();
}
