// The pickers of the billing window: tests, patient type, doctor, sales person and test group.
#include "billing/window/frmbill.h"

#include "billing/bill/bill_item_lookup.h"
#include "billing/pickers/doctor_picker.h"
#include "billing/pickers/group_picker.h"
#include "billing/pickers/patient_type_picker.h"
#include "billing/pickers/sales_person_picker.h"
#include "billing/pickers/test_picker.h"

#include <QLineEdit>
#include <QListWidget>

qint16 &FRMBILL::lastMatch()
{
    return I1;
}

// The saved-bill windows' box names a collection centre: the general price.
float FRMBILL::rateOf(const QSqlRecord &test) const
{
    return bill_item_lookup::rateFor(test, billingFields() ? TXTSAMP->text() : QStringLiteral("GENERAL"));
}

void FRMBILL::testTaken(const QSqlRecord &test)
{
    if (!newBills())
        return;
    MSG_IT = bill_item_lookup::shortNameOf(test);
    messageFollowsTests();
}

void FRMBILL::setUpPickers()
{
    // The pick lists keep the entry the typing selected when they take the focus.
    for (QListWidget *list : {List1, SAMPLIST, DLIST, List6})
        list->setProperty("noFocusPaint", true);
    // Made after the grid, so that the test picker sees the grid box's keys first.
    new TestPicker(*this);
    if (!billingFields()) {
        if (!byNumber()) // the cancel window's sample source is a plain box
            new PatientTypePicker(*this, PatientTypePicker::collectionCentres(*this));
        new DoctorPicker(*this, DoctorPicker::Rules{});
        return;
    }
    PatientTypePicker::Rules patientType;
    patientType.newBill = newBills();
    new PatientTypePicker(*this, patientType);
    new GroupPicker(*this);
    DoctorPicker::Rules doctor;
    doctor.newBill = newBills();
    doctor.salesPerson = new SalesPersonPicker(*this);
    doctor.groups = List6;
    new DoctorPicker(*this, doctor);
}
