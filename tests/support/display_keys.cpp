/*
 * Passes key events to qt_handleKeyEvent, Qt's entry for window-system keys in tests, instead of
 * sending them to a widget.
 */
#include "support/display_keys.h"

#include <QTest>

namespace display_keys {

void type(QWindow *window, const QString &text, Qt::KeyboardModifiers modifiers)
{
    for (const QChar c : text)
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            half(window, type, c, modifiers);
}

void half(QWindow *window, QEvent::Type type, QChar c, Qt::KeyboardModifiers modifiers, bool repeated)
{
    const bool enter = c == QLatin1Char('\n');
    // Qt's key codes for letters are those of the capitals: 'a' gives Qt::Key_A, while the typed
    // text stays "a".
    const int key = enter ? int(Qt::Key_Return) : int(c.toUpper().unicode());
    const QString typed = enter ? QStringLiteral("\r") : QString(c);
    qt_handleKeyEvent(window, type, key, modifiers, typed, repeated);
}

} // namespace display_keys
