// The date box, the day list of that date's bills, and picking a bill from it.
#include "reports/results/frmrp.h"

#include "data/session.h"
#include "ui/date_box.h"

#include <QKeyEvent>
#include <QLineEdit>

// The date box's date; nothing when it holds none.
std::optional<QDate> FRMRP::dayInDateBox() const
{
    return date_box::dateIn(TXTRDT);
}

bool FRMRP::dayListKey(QWidget *control, QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (control == TXTRDT) {
        if (enter) {
            datamf2();
            m_leaveHandled = true;
            focusByPerson(MF2);
            m_leaveHandled = false;
            return true;
        }
        if (event->key() == Qt::Key_F7) {
            context().session.SESSION_START = 0;
            TXTRDT->clear();
            return true;
        }
        return false;
    }
    if (control == MF2 && enter) {
        MF2->handOver(*this, TXTREF);
        return true;
    }
    return false;
}

void FRMRP::datamf2()
{
    MF2->list(context(), dayInDateBox());
}
