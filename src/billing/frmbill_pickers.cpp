// The pickers of the billing window: tests, patient type, doctor, sales person and test group.
#include "billing/frmbill.h"

#include "billing/doctor_picker.h"
#include "billing/group_picker.h"
#include "billing/patient_type_picker.h"
#include "billing/sales_person_picker.h"
#include "billing/test_picker.h"
#include "data/session.h"

#include <QListWidget>

qint16 &FRMBILL::lastMatch()
{
    return m_mode == Mode::NewBill ? I1 : context().session.TA_INDEX;
}

// Made after the grid, so that the test picker sees the grid box's keys first.
void FRMBILL::setUpPickers()
{
    // The pick lists keep the entry the typing selected when they take the focus.
    for (QListWidget *list : {List1, SAMPLIST, DLIST, List6})
        list->setProperty("noFocusPaint", true);
    new TestPicker(*this);
    new PatientTypePicker(*this);
    new GroupPicker(*this);
    new DoctorPicker(*this, *new SalesPersonPicker(*this));
}
