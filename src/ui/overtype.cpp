/*
 * Makes a line edit overtype by selecting the character after the caret, so that the edit's own
 * insertion replaces it.
 */
#include "ui/overtype.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace overtype {

void replaceNextCharacter(QLineEdit *box, const QKeyEvent *event, bool on)
{
    if (!on || box->hasSelectedText() || event->text().isEmpty())
        return;
    const QChar typed = event->text().at(0);
    // Below 33 lie the blank (32) and the control characters.
    if (typed.unicode() < 33 || !typed.isPrint())
        return;
    const int at = box->cursorPosition();
    if (at < box->text().size() && box->text().at(at) != QLatin1Char('\r'))
        box->setSelection(at, 1);
}

} // namespace overtype
