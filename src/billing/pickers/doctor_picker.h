#pragma once
#include "billing/pickers/doctor_box.h"

class BillWindow;
class QListWidget;
class QKeyEvent;
class SalesPersonPicker;
namespace doctor_lookup { struct Doctor; }

// The referring doctor box TXTINV over the doctor list DLIST (" SELF" and
// every doctor-table name). The box always shows its window's CUR_DOCTOR;
// taking a doctor also sets the window's CUR_DR_NAME and the doctor's percent
// CUR_DR_CPER, which every bill line the window adds afterwards carries: the
// percent follows the doctor in the box (0 for " SELF", a new doctor or a
// name the table lacks).
// Typing selects the first entry holding the typed text; Enter takes the
// selected doctor (on an empty box it first offers " SELF"); Escape takes the
// selected entry as it stands; Down moves into the list; F3 opens the doctor
// quick-add. Enter on the list takes its entry for the doctor box, or for the
// sales person box while the list serves that one.
class DoctorPicker : public DoctorBox
{
    Q_OBJECT
public:
    // The window's rules for the picker.
    struct Rules
    {
        // New bills: " SELF" is taken as it stands and goes straight to the grid.
        bool newBill = false;
        // The sales person box that the doctor list also serves; none: the list serves the doctor alone.
        SalesPersonPicker *salesPerson = nullptr;
        // The group list that a taken doctor hands on to when TGP says so; none: the grid.
        QListWidget *groups = nullptr;
    };

    DoctorPicker(BillWindow &bill, const Rules &rules);

protected:
    bool boxKey(QKeyEvent *event) override;
    bool listKey(QKeyEvent *event) override;
    void takeAdded(const FRMDA::AddedDoctor &added) override;

private:
    void enterInBox();
    void escapeInBox();
    void takeFromList();
    void openQuickAdd();

    // The doctor of a table row; an entry with no row ("SELF", a name the table lacks) as it stands.
    void take(const doctor_lookup::Doctor &doctor);
    void takeAsItStands(const QString &entry, qint16 percent);
    // The doctor shown in the box, with his bare name and percent.
    void show(const QString &shown, const QString &name, qint16 percent);
    void toGrid();
    // The grid, or while it is closed to typing the window's next field.
    QWidget *gridOrNext() const;

    BillWindow &m_bill;
    const Rules m_rules;
};
