#pragma once
#include <QString>

class QLineEdit;

namespace typing {

// Types over what a box holds as the person does: to its end, Shift+Home to
// take in the text, then the new text.
void typeOver(QLineEdit *box, const QString &text);

} // namespace typing
