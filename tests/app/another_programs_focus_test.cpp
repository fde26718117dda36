#include "app/frmi.h"
#include "app/frmmain.h"
#include "billing/window/frmbill.h"
#include "display_desk.h"
#include "other_x_program.h"
#include "question_desk.h"
#include "reports/results/frmrp.h"
#include "support/captured_log.h"
#include "support/test_registry.h"
#include "x_screen.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>

// The program moves the display's focus between its own windows only while
// one of them has it, and never takes it from another program. With the
// billing window in front and the program busy, the person types the keys
// that close the window and go on to REPORT on the main screen, then
// switches to another program and types there, and again a moment later:
// every key typed to the other program reaches it, and it keeps the focus;
// the main screen the close brought back waits without it, and the keys
// typed for the program, which no window of it took in time, are dropped.
// Once the person comes back to the program, the main screen has the focus
// on the button that opened the billing window, and Enter there opens it
// again. The keys go through the X server, as a keyboard's do. The class
// runs on a display with a window manager and on one without.
class AnotherProgramsFocusTest : public QObject, private DisplayDesk
{
    Q_OBJECT

    std::unique_ptr<XScreen> screen;

private slots:
    void initTestCase()
    {
        if (connectKeyboard())
            screen = std::make_unique<XScreen>(*keyboard);
    }

    void init() { QVERIFY(startWithQuestionsOnScreen()); }

    void cleanup() { endProgram(); }

    void theProgramLeavesTheFocusWithAnotherProgram()
    {
        OtherXProgram other;
        QTRY_VERIFY(other.shown());
        // The program in front again, as the person brings it back after
        // the other program came up.
        screen->giveFocus(program->frame()->winId());
        QTRY_VERIFY(program->frame()->isActiveWindow());
        FRMBILL *bill = openBilling();
        QVERIFY(bill);
        QTRY_VERIFY(keyboard->focusIn(bill->winId()));
        CapturedLog log;
        QuestionDesk desk(*keyboard);

        // The program busy: it reads nothing while the person types to it,
        // switches to the other program and types there.
        QVERIFY(keyboard->type("\x1by\t\n"));
        screen->giveFocus(other.window());
        QVERIFY(keyboard->type("hello\n"));
        QThread::msleep(300);
        QTest::qWait(1500);
        QVERIFY(keyboard->type("world\n"));
        // The keys wait 3 s for a window of the program to take the focus; a
        // busy desk may take longer to run that out.
        QTRY_VERIFY_WITH_TIMEOUT(log.text().contains("keys typed ahead were dropped"), 20000);
        QTRY_COMPARE(other.typed(), QStringLiteral("hello\nworld\n"));
        QVERIFY(keyboard->focusIn(other.window()));
        QVERIFY(!QGuiApplication::focusWindow());
        QCOMPARE(desk.shown, QStringList{"DO WANT TO QUIT "});
        QVERIFY(!bill->isVisible());
        QVERIFY(!shown<FRMRP>("FRMRP"));
        FRMI *mainScreen = shown<FRMI>("FRMI");
        QVERIFY(mainScreen);

        // The person comes back to the program.
        screen->giveFocus(program->frame()->winId());
        QTRY_VERIFY2(program->frame()->isActiveWindow() && QApplication::focusWidget() == mainScreen->Command1,
                     qPrintable("the focus is on " + focusName()));
        QVERIFY(keyboard->type("\n"));
        QTRY_VERIFY2((bill = shown<FRMBILL>("FRMBILL")) && bill->isActiveWindow() && bill->TXTRDT->hasFocus(),
                     qPrintable("the focus is on " + focusName()));
        QCOMPARE(other.typed(), QStringLiteral("hello\nworld\n"));
    }
};

PATHLAB_DISPLAY_TEST(AnotherProgramsFocusTest)
#include "another_programs_focus_test.moc"
