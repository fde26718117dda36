#pragma once
#include <QObject>

class FRMBILL;
class QKeyEvent;
class SalesPersonPicker;
namespace doctor_lookup { struct Doctor; }

// The referring doctor box TXTINV over the doctor list DLIST (" SELF" and
// every doctor-table name). The box always shows CUR_DOCTOR; taking a doctor
// also sets CUR_DR_NAME and the doctor's percent CUR_DR_CPER, which every
// bill line added afterwards carries: the percent follows the doctor in the
// box (0 for " SELF", a new doctor or a name the table lacks).
// Typing selects the first entry holding the typed text; Enter takes the
// selected doctor (on an empty box it first offers " SELF"); Escape takes the
// selected entry as it stands; Down moves into the list; F3 opens the doctor
// quick-add. Enter on the list takes its entry for the doctor box, or for the
// sales person box while the list serves that one.
class DoctorPicker : public QObject
{
    Q_OBJECT
public:
    DoctorPicker(FRMBILL &bill, SalesPersonPicker &salesPerson);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool boxKey(QKeyEvent *event);
    bool listKey(QKeyEvent *event);
    void enterInBox();
    void escapeInBox();
    void takeFromList();
    void openQuickAdd();

    // The doctor of a table row; an entry with no row ("SELF", a name the table lacks) as it stands.
    void take(const doctor_lookup::Doctor &doctor);
    void takeAsItStands(const QString &entry, qint16 percent);
    void toGrid();
    QString selectedEntry() const;

    FRMBILL &m_bill;
    SalesPersonPicker &m_salesPerson;
    const bool m_newBill;
};
