#pragma once
#include "support/test_context.h"

#include <QLineEdit>
#include <QString>

class FormBase;

// What the window tests of the administrator's windows share.
namespace admin_fixture {

// Registers the administrator's windows and shows `name` as the active window.
FormBase *open(TestContext &t, const QString &name);

// Types over what a box holds as the person does: to its end, Shift+Home to
// take in the text, then the new text.
void typeOver(QLineEdit *box, const QString &text);

// A settings column as another connection reads it now.
QVariant storedSetting(const QString &location, const QString &column);

} // namespace admin_fixture
