#pragma once
#include "support/test_context.h"
#include "support/typing.h"

#include <QLineEdit>
#include <QString>

class FormBase;

// What the window tests of the administrator's windows share.
namespace admin_fixture {

// Registers the administrator's windows and shows `name` as the active window.
FormBase *open(TestContext &t, const QString &name);

using typing::typeOver;

// A settings column as another connection reads it now.
QVariant storedSetting(const QString &location, const QString &column);

} // namespace admin_fixture
