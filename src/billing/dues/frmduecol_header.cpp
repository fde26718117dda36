// The dues window's patient header: title, name, age and sex, and the
// password that unlocks the bill number.
#include "billing/dues/frmduecol.h"

#include "data/session.h"
#include "data/settings.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

namespace {

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// Enter carries a control character, which is not printable, so it does not count as typing. Ctrl
// and Alt combinations are turned away by their modifiers, while Backspace counts by its key code
// alone.
bool typesCharacter(const QKeyEvent *event)
{
    const QString text = event->text();
    return event->key() == Qt::Key_Backspace
           || (!text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)));
}

} // namespace

// Returns true once a key has been dealt with here, and false when the box should still get it.
// Repainting a box or opening its list does not by itself use up the key.
bool FRMDUECOL::headerKey(QWidget *control, QKeyEvent *event)
{
    const bool enter = isEnter(event);
    if (control == TXTRDT && enter) {
        // With D_LIC_MOD at 1 or more, Enter still returns true but this branch leaves the focus
        // where it is.
        if (context().settings.D_LIC_MOD < 1)
            moveFocus(TXTREF);
        return true;
    }
    if (control == TXTREF && enter) {
        findByReference();
        return true;
    }
    if (control == txtkot && enter) {
        findByNumber();
        return true;
    }
    if (control == txtmr) {
        paintBackground(txtmr, White);
        if (enter) {
            titleEntered();
            return true;
        }
        if (typesCharacter(event)) {
            showList(List4);
            moveFocus(List4);
        }
        return false;
    }
    if (control == List4 && enter) {
        takeTitle();
        return true;
    }
    if (control == txtname) {
        paintBackground(txtname, White);
        if (event->key() == Qt::Key_Escape) {
            leaveFromName();
            return true;
        }
        if (event->key() == Qt::Key_F10) {
            openPasswordBox();
            return true;
        }
        if (enter) {
            moveFocus(txtage);
            return true;
        }
        // Small letters go in as capitals: for "a" the code inserts "A" and returns true. Digits
        // and letters already in capitals fail the test and fall through to false.
        const QString text = event->text();
        if (!text.isEmpty() && text.at(0).isLetter() && text != text.toUpper()) {
            txtname->insert(text.toUpper());
            return true;
        }
        return false;
    }
    if (control == TXTPASS || control == txtage || control == List2)
        return ageOrPasswordKey(control, event);
    if (control == txtyfm) {
        if (enter) {
            // Stored before the focus moves, so whatever the focus change sets off already finds
            // the new value.
            context().session.CUR_AGE_SEX = txtyfm->text();
            moveFocus(TXTINV);
            return true;
        }
        if (typesCharacter(event)) {
            showList(List2);
            moveFocus(List2);
        }
        return false;
    }
    if (control == TXTINV)
        overtype(TXTINV, event);
    return false;
}

void FRMDUECOL::titleEntered()
{
    markSexOfTitle(txtmr->text());
    moveFocus(txtname);
}

// Does for a title picked from the list what titleEntered does for a typed one; the pick comes
// first because the sex is marked from it.
void FRMDUECOL::takeTitle()
{
    const QString title = takeListedTitle();
    markSexOfTitle(title);
    moveFocus(txtname);
}
