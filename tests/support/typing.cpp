/*
 * Replaces a line edit's text through key events; an empty text sends none, leaving the old text
 * selected.
 */
#include "support/typing.h"

#include <QLineEdit>
#include <QTest>

namespace typing {

void typeOver(QLineEdit *box, const QString &text)
{
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClicks(box, text);
}

} // namespace typing
