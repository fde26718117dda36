/*
 * Lists the registered windows as test rows, and opens one of them by name once the main frame has
 * been shown and given time to become active.
 */
#include "every_window.h"

#include "app/window_registry.h"
#include "support/queued_events.h"
#include "ui/form_base.h"

#include <QApplication>
#include <QTest>

namespace every_window {

void addRows()
{
    QTest::addColumn<QString>("name");
    // This context serves only to read the names; each Opened makes its own.
    TestContext t;
    registerWindows(t.windows);
    QStringList names = t.windows.names();
    names.sort();
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

Opened::Opened(const QString &name)
{
    registerWindows(t.windows);
    t.session.LOGIN_TYPE = "SUADM";
    t.session.ADM_USER = "SUPER";
    t.session.ADM_TYPE = "SUADM";
    frame = std::make_unique<FRMMAIN>(*t.context);
    frame->showMaximized();
    QApplication::setActiveWindow(frame.get());
    // A constructor returns nothing, so the outcome is kept for the test to check.
    frameActive = QTest::qWaitForWindowActive(frame.get(), generous_waits::Milliseconds);
    window = t.windows.show(name);
    runQueuedEvents(); // the window's own opening work runs while its context lives
}

} // namespace every_window
