/*
 * Rewrites a box's text in capitals after each user edit; setText emits no textEdited, so the
 * handler never recurses.
 */
#include "ui/upper_case_typing.h"

#include <QLineEdit>

void upperCaseTyping(QLineEdit *box)
{
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString &text) {
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        const int caret = box->cursorPosition();
        box->setText(upper);
        box->setCursorPosition(caret);
    });
}
