#pragma once
#include "support/test_context.h"

#include <QLineEdit>
#include <QString>

class FormBase;

// What the window tests of the administrator's windows share.
namespace admin_fixture {

// Registers the program's windows and shows `name` as the active window.
FormBase *open(TestContext &t, const QString &name);

// Types into a box the person has moved to with Tab: what it held is
// selected by the move and the typing replaces it.
void typeOver(QLineEdit *box, const QString &text);

// A settings column as another connection reads it now.
QVariant storedSetting(const QString &location, const QString &column);

} // namespace admin_fixture
