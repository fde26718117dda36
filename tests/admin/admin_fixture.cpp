#include "admin_fixture.h"

#include "app/window_registry.h"
#include "data/database.h"
#include "ui/form_base.h"

#include <QApplication>
#include <QTest>

namespace admin_fixture {

FormBase *open(TestContext &t, const QString &name)
{
    if (!t.windows.has(name))
        registerWindows(t.windows);
    FormBase *window = t.windows.show(name);
    if (window)
        QApplication::setActiveWindow(window);
    return window;
}

void typeOver(QLineEdit *box, const QString &text)
{
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box, text);
}

QVariant storedSetting(const QString &location, const QString &column)
{
    Database other(location, QStringLiteral("other desk"));
    return other.scalar(QStringLiteral("SELECT %1 FROM RPTSS").arg(column));
}

} // namespace admin_fixture
