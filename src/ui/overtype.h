#pragma once

class QKeyEvent;
class QLineEdit;

namespace overtype {

// While `on`, a typed printable character other than a blank replaces the
// character after the caret of `box` (unless that is a carriage return or
// text is selected): this selects that one character for the key to
// replace. At the end of the text the character is appended.
void replaceNextCharacter(QLineEdit *box, const QKeyEvent *event, bool on);

} // namespace overtype
