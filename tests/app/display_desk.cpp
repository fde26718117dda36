/*
 * Takes the program through its windows for tests on a real X display: checks that display and
 * keyboard are there, logs in, and opens windows by mouse and key, waiting at each step until the
 * next window is up. A failed check marks the current test failed, and a false or null result
 * tells the caller to stop. The void login steps return nothing, so their callers have to ask
 * QTest::currentTestFailed() afterwards.
 */
#include "display_desk.h"

#include "app/frmi.h"
#include "app/frmlogin.h"
#include "app/frmmain.h"
#include "app/frmut.h"
#include "billing/window/frmbill.h"
#include "road_steps.h"
#include "support/queued_events.h"
#include "ui/form_base.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

bool DisplayDesk::connectKeyboard()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        QTest::qSkip("no X display: DISPLAY is not set (the test command starts one, scripts/x-test-server.sh)",
                     __FILE__, __LINE__);
        return false;
    }
    // On another Qt platform the windows would not be on this X server, and keys pressed there
    // would not reach them.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        QTest::qFail("the windows are not on the X display (QT_QPA_PLATFORM is not xcb)", __FILE__, __LINE__);
        return false;
    }
    keyboard = std::make_unique<XKeyboard>();
    if (!keyboard->connected()) {
        QTest::qFail("the X display named by DISPLAY presses no keys (no XTEST)", __FILE__, __LINE__);
        return false;
    }
    return true;
}

bool DisplayDesk::connectKeyboardOnABusyDesk(int spinning)
{
    if (!connectKeyboard())
        return false;
    busy = std::make_unique<BusyProcesses>(spinning);
    if (busy->running() != spinning) {
        QTest::qFail("the busy processes beside the program did not start", __FILE__, __LINE__);
        return false;
    }
    return true;
}

void DisplayDesk::logIn()
{
    typeAndEnter(program->login()->TXTUSER, "ADMIN");
    typeAndEnter(program->login()->TXTPASS, "Secret");
    // Enter in the password box has to bring the focus to the button; Return is sent only once it
    // is there.
    QTRY_VERIFY(program->login()->Command1->hasFocus());
    QTest::keyClick(program->login()->Command1, Qt::Key_Return);
    QTRY_VERIFY(shown<FRMI>("FRMI") && program->frame()->isActiveWindow());
    runQueuedEvents();
}

void DisplayDesk::logInAskingForDescriptiveReports()
{
    // Written before the login, so that whatever reads the setting from then on finds 1.
    program->app().databases().program().exec("UPDATE RPTSS SET D_RPT_SINGLE = 1");
    logIn();
}

bool DisplayDesk::startWithQuestionsOnScreen()
{
    // QVERIFY leaves its function with a plain return, which a bool function cannot have; the
    // lambda takes that return, and the failure is asked for afterwards.
    [&] { QVERIFY(startProgram(Messages::OnScreen)); }();
    if (QTest::currentTestFailed())
        return false;
    logIn();
    if (QTest::currentTestFailed())
        return false;
    priceCbcAndEsr(program->app().databases().main());
    return true;
}

FormBase *DisplayDesk::openFromUtilities(const QString &entry, const QString &name)
{
    FRMI *screen = shown<FRMI>("FRMI");
    FormBase *window = nullptr;
    [&] {
        QVERIFY(screen);
        QTest::mouseClick(screen->CMDUT, Qt::LeftButton);
        FRMUT *menu = nullptr;
        QTRY_VERIFY((menu = shown<FRMUT>("FRMUT")));
        const auto found = menu->List1->findItems(entry, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(entry + " is not listed"));
        menu->List1->setCurrentItem(found.first());
        QTest::keyClick(menu->List1, Qt::Key_Return);
        QTRY_VERIFY((window = shown<FormBase>(name)));
        QTRY_VERIFY(window->isActiveWindow());
    }();
    // Null also when the window was found but did not become active: `window` is already set by
    // then.
    return QTest::currentTestFailed() ? nullptr : window;
}

FRMBILL *DisplayDesk::openBilling()
{
    FRMI *screen = shown<FRMI>("FRMI");
    FRMBILL *bill = nullptr;
    [&] {
        QVERIFY(screen);
        QTest::mouseClick(screen->Command1, Qt::LeftButton);
        QTRY_VERIFY((bill = shown<FRMBILL>("FRMBILL")));
        QTRY_VERIFY(bill->isActiveWindow() && bill->TXTRDT->hasFocus());
    }();
    return QTest::currentTestFailed() ? nullptr : bill;
}

QString DisplayDesk::focusName()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}
