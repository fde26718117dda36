#pragma once
#include <QEvent>
#include <QString>

class QWindow;

// Keys as the display hands them to a window of the program: spontaneous,
// to the window itself, which sends them on to its control with the focus.
namespace display_keys {

// The press and the release of the key of each character ("\n" is Enter),
// one after the other, nothing run between them, as the display hands over
// the keys typed while the program was busy.
void type(QWindow *window, const QString &text, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The press or the release alone of the key of `c`; `repeated`: marked as
// the display marks a key held, or typed twice at one moment.
void half(QWindow *window, QEvent::Type type, QChar c, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
          bool repeated = false);

} // namespace display_keys
