#include "app/frmi.h"
#include "app/frmlogin.h"
#include "app/frmmain.h"
#include "app/program.h"
#include "program_run.h"
#include "support/queued_events.h"
#include "support/scripted_messages.h"
#include "support/stand_in_window.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The program ends when its last window goes, and the main screen is worked
// with Enter alone.
class ProgramEndTest : public QObject, private ProgramOfATest
{
    Q_OBJECT

    int standInOpenings = 0;

    frmlogin *login() { return program->login(); }

    FRMI *logIn()
    {
        typeAndEnter(login()->TXTUSER, "SUPER");
        typeAndEnter(login()->TXTPASS, "Secret");
        // QVERIFY leaves its function with a bare return, which a function returning a pointer
        // can't have, so it sits in a lambda. A failure is recorded and ends the lambda alone.
        [&] { QVERIFY(login()->Command1->hasFocus()); }();
        QTest::keyClick(login()->Command1, Qt::Key_Return);
        auto *screen = qobject_cast<FRMI *>(program->app().windows().existing("FRMI"));
        [&] { QVERIFY(screen && screen->isVisible()); }();
        return screen;
    }

    // A working window that goes back to the main screen when it is left, as the working windows do.
    void standInFor(const QString &name)
    {
        // The maker runs when the directory needs the window, not here. It keeps a reference to
        // the context for the closed signal, so the context must outlive the window.
        program->app().windows().add(name, WindowDirectory::Kind::TopLevel, [this, name](Context &c) {
            auto *window = new StandInWindow(c, name, &standInOpenings);
            connect(window, &FormBase::closed, window, [&c] { c.windows.show(QStringLiteral("FRMI")); });
            return window;
        });
    }

private slots:
    void init()
    {
        standInOpenings = 0;
        QVERIFY(startProgram());
    }
    void cleanup() { endProgram(); }

    void leavingTheLoginEndsTheProgram_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("CANCEL clicked") << "click";
        QTest::newRow("Enter on CANCEL") << "enter";
        QTest::newRow("close box") << "close";
    }
    void leavingTheLoginEndsTheProgram()
    {
        QFETCH(QString, how);
        typeAndEnter(login()->TXTUSER, "SUPER");
        if (how == "click") {
            QTest::mouseClick(login()->Command2, Qt::LeftButton);
        } else if (how == "enter") {
            login()->Command2->setFocus();
            QTRY_VERIFY(login()->Command2->hasFocus());
            QTest::keyClick(login()->Command2, Qt::Key_Return);
        } else {
            // close() gives false when the window turns the close event down, so a login that hid
            // itself by its own route passes here too.
            QVERIFY(login()->close() || !login()->isVisible());
        }
        QCoreApplication::processEvents();
        QVERIFY(!login()->isVisible());
        QVERIFY(program->ended());
        // No login was completed, so the main frame must not have been made at all.
        QVERIFY(!program->frame());
    }

    void closingTheFrameThenLeavingTheLastWindowEndsTheProgram()
    {
        standInFor("FRMBILL");
        FRMI *screen = logIn();
        QTest::keyClick(screen->Command1, Qt::Key_Return); // BILL
        QCOMPARE(standInOpenings, 1);
        FormBase *bill = program->app().windows().existing("FRMBILL");
        QVERIFY(bill && bill->isVisible());

        program->frame()->close();
        QTRY_VERIFY(!program->frame()->isVisible());
        // An end of the program may still be waiting in the event queue. It is let through first,
        // as otherwise the next check could pass just because it came too early.
        runQueuedEvents();
        QVERIFY(!program->ended()); // the bill is still open

        bill->close(); // its close box: leaving it like QUIT
        QTRY_VERIFY(!bill->isVisible());
        QTRY_VERIFY(program->ended());
    }

    void quitOnTheMainScreenWithAWindowOpenKeepsThatWindow()
    {
        standInFor("FRMBILL");
        FRMI *screen = logIn();
        QTest::keyClick(screen->Command1, Qt::Key_Return);
        FormBase *bill = program->app().windows().existing("FRMBILL");
        // Shows the main screen again without leaving the bill, so that QUIT is pressed while a
        // working window is still open.
        program->app().windows().show("FRMI");
        screen->Command4->setFocus();
        QTest::keyClick(screen->Command4, Qt::Key_Return); // QUIT
        QTRY_VERIFY(!program->frame()->isVisible());
        runQueuedEvents();
        QVERIFY(bill->isVisible());
        QVERIFY(!program->ended());
    }

    void theMainScreenIsWalkedWithEnterAlone()
    {
        standInFor("FRMDRE");
        standInFor("FRMBILL");
        FRMI *screen = logIn();
        QTRY_VERIFY(screen->Command1->hasFocus());
        // Tab to DOCTOR DETAILS, Enter opens it and closes the main screen.
        QTest::keyClick(screen->Command1, Qt::Key_Tab);
        // Each Tab goes to the button that has the focus by then: the first moves from Command1 to
        // Command2, this one on to Command3.
        QTest::keyClick(screen->Command2, Qt::Key_Tab);
        QVERIFY(screen->Command3->hasFocus());
        QTest::keyClick(screen->Command3, Qt::Key_Return);
        QCOMPARE(standInOpenings, 1);
        FormBase *doctors = program->app().windows().existing("FRMDRE");
        QVERIFY(doctors && doctors->isVisible());
        QVERIFY(!screen->isVisible());

        // Leaving it brings the main screen back with the focus on the same button.
        doctors->close();
        QTRY_VERIFY(screen->isVisible());
        QTRY_VERIFY(screen->Command3->hasFocus());
        // No Tab comes before this Enter: the count going from 1 to 2 proves that the returned
        // focus alone is enough to open the window again.
        QTest::keyClick(screen->Command3, Qt::Key_Return);
        QCOMPARE(standInOpenings, 2);
        QVERIFY(!program->ended());
    }
};

PATHLAB_TEST(ProgramEndTest)
#include "program_end_test.moc"
