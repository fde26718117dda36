// The patient header: title, name, age and the age-unit and sex text, with
// their three small lists.
#include "reports/results/frmrp.h"

#include "data/session.h"
#include "ui/overtype.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

namespace {

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// A key that types a character into a box.
bool typesCharacter(const QKeyEvent *event)
{
    const QString text = event->text();
    return !text.isEmpty() && (text.at(0).isPrint() || event->key() == Qt::Key_Backspace)
           && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

QString selectedText(const QListWidget *list)
{
    return list->currentItem() ? list->currentItem()->text() : QString();
}

} // namespace

// Shows a list on its first entry and gives it the focus; the key that
// opened it still lands in the box, and the pick replaces the box's text.
void FRMRP::openList(QListWidget *list)
{
    list->show();
    list->raise();
    list->setCurrentRow(0);
    focusByPerson(list);
}

bool FRMRP::headerKey(QWidget *control, QKeyEvent *event)
{
    Session &s = context().session;
    const bool enter = isEnter(event);
    if (control == txtmr) {
        if (enter) {
            focusByPerson(txtname);
            return true;
        }
        if (typesCharacter(event))
            openList(List1);
        return false;
    }
    if (control == txtyfm) {
        if (enter) {
            s.CUR_AGE_SEX = txtyfm->text();
            focusByPerson(TXTSPECI);
            return true;
        }
        if (typesCharacter(event))
            openList(List2);
        return false;
    }
    if (control == txtname && event->key() == Qt::Key_F6) {
        s.CUR_NAME.clear();
        txtname->clear();
        return true;
    }
    if ((control == txtname || control == txtage) && !enter) {
        overtype::replaceNextCharacter(static_cast<QLineEdit *>(control), event, s.OVERTYPE);
        return false;
    }
    if (control == List1 && enter) {
        takeTitle();
        return true;
    }
    if (control == List2) {
        if (enter) {
            takeAgeUnit();
            return true;
        }
        if (event->key() == Qt::Key_Up) {
            focusByPerson(txtyfm);
            return true;
        }
    }
    if (control == List3) {
        if (enter) {
            takeSex();
            return true;
        }
        if (event->key() == Qt::Key_Up) {
            openList(List2);
            return true;
        }
    }
    return false;
}

void FRMRP::takeTitle()
{
    const QString title = selectedText(List1);
    context().session.CUR_TITLE = title;
    txtmr->setText(title);
    List1->hide();
    focusByPerson(txtname);
}

void FRMRP::takeAgeUnit()
{
    m_ageUnitPicked = selectedText(List2);
    List2->hide();
    openList(List3);
}

// The age/sex text: the unit and the sex, each without blanks around it.
void FRMRP::takeSex()
{
    txtyfm->setText(m_ageUnitPicked.trimmed() + selectedText(List3).trimmed());
    context().session.CUR_AGE_SEX = txtyfm->text();
    patientCorrected();
    List3->hide();
    focusByPerson(TXTSPECI);
}
