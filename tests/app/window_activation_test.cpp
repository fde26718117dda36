/*
 * Starts the program, logs in through the login window and opens other windows by key, click or
 * the utilities list, then has verifyInFront judge the one expected. Windows are looked up by name
 * in the program's WindowDirectory. init and cleanup start and end the program around each row, so
 * no row inherits open windows from another. Each test calls logIn first, because the main screen
 * it returns carries the buttons the test goes on to press.
 */
#include "app/frmi.h"
#include "app/frmut.h"
#include "app/program.h"
#include "app/frmlogin.h"
#include "app/frmmain.h"
#include "program_run.h"
#include "support/queued_events.h"
#include "support/scripted_messages.h"
#include "support/test_registry.h"
#include "ui/form_base.h"

#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// A window that is opened comes to the front as the active window, with the
// focus inside it, whichever way it was opened; nothing that runs after it
// (the main screen coming back, its focus, the main frame's activation)
// takes that away.
class WindowActivationTest : public QObject, private ProgramOfATest
{
    Q_OBJECT


    WindowDirectory &windows() { return program->app().windows(); }

    // Fills in the name and password, presses the button with Enter and returns the main screen,
    // with the events queued by its opening already run.
    FRMI *logIn(const QString &user)
    {
        typeAndEnter(program->login()->TXTUSER, user);
        typeAndEnter(program->login()->TXTPASS, "Secret");
        QTest::keyClick(program->login()->Command1, Qt::Key_Return);
        auto *screen = qobject_cast<FRMI *>(windows().existing("FRMI"));
        // QVERIFY returns without a value when it fails, which a function returning a pointer
        // cannot do, so it sits in a lambda. A failure is recorded against the test, and logIn
        // itself carries on.
        [&] { QVERIFY(screen && screen->isVisible()); }();
        settle();
        return screen;
    }

    // Lets what was queued behind the opening run: timers, activation and focus events.
    static void settle()
    {
        runQueuedEvents();
    }

    // The window named `name` is shown, in front and active, and holds the focus.
    void verifyInFront(const QString &name)
    {
        // Whatever was queued behind the opening runs first, so a late activation of another
        // window is caught here instead of being missed.
        settle();
        FormBase *window = windows().existing(name);
        QVERIFY2(window && window->isVisible(), qPrintable(name + " is not shown"));
        // A window shown inside the main frame has a QMdiSubWindow as its parent; for one that
        // stands on its own the cast gives null and the other branch applies.
        auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget());
        QWidget *active = QApplication::activeWindow();
        if (sub) {
            // For a window inside the frame, Qt's active window is the frame itself, so being in
            // front is then judged within the document area.
            QCOMPARE(active, static_cast<QWidget *>(program->frame()));
            QMdiSubWindow *activeSub = program->frame()->documentArea()->activeSubWindow();
            QVERIFY2(activeSub == sub, qPrintable(name + " is behind " + (activeSub ? activeSub->widget()->objectName() : "nothing")));
            // StackingOrder lists the subwindows from the bottom up, so the last is the topmost.
            // Being active and being on top are checked separately.
            QCOMPARE(program->frame()->documentArea()->subWindowList(QMdiArea::StackingOrder).last(), sub);
        } else {
            QVERIFY2(active == window, qPrintable(name + " is behind " + (active ? active->objectName() : "nothing")));
        }
        QWidget *focused = QApplication::focusWidget();
        // isAncestorOf is false for the window itself and for a widget in another top-level
        // window, so the focus has to be on a widget inside this very window.
        QVERIFY2(focused && window->isAncestorOf(focused),
                 qPrintable(name + ": the focus is on " + (focused ? focused->objectName() : "nothing")));
    }

    // Chooses an entry as a person would, by selecting it and pressing Enter. The text must match
    // whole, leading blanks included, as in "  PURCHASE". A failed check returns from this helper
    // only, so the caller has to ask whether the test has failed.
    void chooseFromUtilities(FRMUT *menu, const QString &entry)
    {
        const auto found = menu->List1->findItems(entry, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(entry + " is not listed"));
        menu->List1->setCurrentItem(found.first());
        QTest::keyClick(menu->List1, Qt::Key_Return);
    }

private slots:
    void init()
    {
        // When this check fails, Qt Test does not go on to the test function, so the tests can use
        // program without checking it.
        QVERIFY(startProgram());
    }
    void cleanup() { endProgram(); }

    void mainScreenButtons_data()
    {
        // The button is given by its object name, which findChild looks for, and the window by its
        // name in the directory; the row names carry the captions.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("window");
        QTest::newRow("BILL") << "Command1" << "FRMBILL";
        QTest::newRow("REPORT") << "Command2" << "FRMRP";
        QTest::newRow("DOCTOR DETAILS") << "Command3" << "FRMDRE";
        QTest::newRow("ADD TEST") << "Command5" << "FRMTADD";
        QTest::newRow("SEARCH") << "Command6" << "FRMRPL";
        QTest::newRow("BULK SMS") << "Command7" << "FRMSMS";
        QTest::newRow("UTILITY") << "CMDUT" << "FRMUT";
    }
    void mainScreenButtons()
    {
        QFETCH(QString, button);
        QFETCH(QString, window);
        FRMI *screen = logIn("ADMIN");
        auto *pressed = screen->findChild<QPushButton *>(button);
        pressed->setFocus();
        // The button must hold the focus before the key is sent, so the opened window really has
        // to take it away from the main screen.
        QTRY_VERIFY(pressed->hasFocus());
        QTest::keyClick(pressed, Qt::Key_Return);
        verifyInFront(window);
    }

    void utilitiesEntries_data()
    {
        // The user matters because the rows log in as ADMIN for some entries and as SUPER for
        // others.
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("window");
        QTest::newRow("bill edit") << "ADMIN" << "  BILL EDIT/MODIFY" << "FRMBILLed";
        QTest::newRow("dues collection") << "ADMIN" << "  DUES COLLECTION" << "FRMDUECOL";
        QTest::newRow("doctor details") << "ADMIN" << "D-DOCTOR DETAILS" << "FRMDRE";
        QTest::newRow("pathologist details") << "ADMIN" << "P-PATHOLOGIST DETAILS" << "FRMDR";
        QTest::newRow("specimen") << "ADMIN" << " -SPECI MEN" << "FRMSPD";
        QTest::newRow("gender") << "ADMIN" << " -GENDER ADD" << "FRM_GNAD";
        QTest::newRow("test group") << "ADMIN" << " -TEST GROUP ADD" << "FRM_GPAD";
        QTest::newRow("user master") << "ADMIN" << "U-USER MASTER" << "FRMADM";
        // FRMRPL is also what the main screen's SEARCH opens; here it is reached through the list
        // instead.
        QTest::newRow("user check list") << "ADMIN" << "3-USER CHECK LIST" << "FRMRPL";
        QTest::newRow("add test name") << "ADMIN" << "A-ADD TEST NAME" << "FRMTADD";
        QTest::newRow("sale register") << "ADMIN" << "2-SALE REGISTER" << "FRMSLR";
        QTest::newRow("purchase") << "ADMIN" << "  PURCHASE" << "FRMPUR";
        QTest::newRow("product master") << "ADMIN" << "  PRODUCT MASTER" << "FRMRMA";
        // Windows reached through the test-name rows a new laboratory starts with.
        QTest::newRow("bill delete") << "ADMIN" << "B-BILL DELETE" << "FRMBILLD";
        QTest::newRow("formulation") << "ADMIN" << "F-FORMULATION" << "FRMNM";
        QTest::newRow("stock") << "ADMIN" << "S-STOCK" << "FRMSTOCK";
        QTest::newRow("dues list") << "ADMIN" << "L-DUES LIST" << "FRMDULIST";
        QTest::newRow("delete records") << "ADMIN" << "R-DELETE RECORDS" << "FRMDELREC";
        QTest::newRow("collection center") << "ADMIN" << "C-COLLECTION CENTER" << "frmuna";
        // The character in front does not identify an entry: both 6-PRINTER SETUP and 6-BACKUP
        // DATA start with 6, so the rows give the whole text.
        QTest::newRow("printer setup") << "SUPER" << "6-PRINTER SETUP" << "FRMPRINTER";
        QTest::newRow("configuration") << "SUPER" << "5-CONFIGURATION" << "FRM_CONFO";
        QTest::newRow("backup") << "SUPER" << "6-BACKUP DATA" << "FRMBCP";
        QTest::newRow("restore") << "SUPER" << "7-RESTORE DATA" << "FRMRCP";
        QTest::newRow("super admin settings") << "SUPER" << "8-SUPER ADMIN SETTINGS" << "FRMSADM";
    }
    void utilitiesEntries()
    {
        QFETCH(QString, user);
        QFETCH(QString, entry);
        QFETCH(QString, window);
        FRMI *screen = logIn(user);
        QTest::keyClick(screen->CMDUT, Qt::Key_Return);
        // The list is itself an opened window and has to pass the same check before an entry is
        // chosen from it.
        verifyInFront("FRMUT");
        chooseFromUtilities(qobject_cast<FRMUT *>(windows().existing("FRMUT")), entry);
        // Stops when the list was not in front or the entry was not found; checking the target
        // window would only add a second, misleading failure.
        if (QTest::currentTestFailed())
            return;
        verifyInFront(window);
    }

    // A test of the list opens the test editor over the main screen the list's closing brought back.
    void aTestOpensTheEditorInFront()
    {
        FRMI *screen = logIn("ADMIN");
        // The row goes in before the utilities list is opened, so that the list can show it. Its
        // entry reads as AKEY, a hyphen and TEST_NAME: "L" and "LIPID PROFILE" give "L-LIPID
        // PROFILE".
        program->app().databases().main().exec(
            "INSERT INTO TNMK (TEST_NAME, T_CODE, AKEY) VALUES ('LIPID PROFILE', 1, 'L')");
        QTest::keyClick(screen->CMDUT, Qt::Key_Return);
        verifyInFront("FRMUT");
        chooseFromUtilities(qobject_cast<FRMUT *>(windows().existing("FRMUT")), "L-LIPID PROFILE");
        verifyInFront("FRMTEJE");
    }

    // The billing window's REPORT closes the bill and opens the report window.
    void theBillsReportButtonBringsTheReportWindowInFront()
    {
        FRMI *screen = logIn("ADMIN");
        QTest::keyClick(screen->Command1, Qt::Key_Return);
        verifyInFront("FRMBILL");
        // The directory returns the window as a FormBase, so the button is found by its object
        // name and checked before it is clicked.
        auto *report = windows().existing("FRMBILL")->findChild<QPushButton *>("Command4");
        QVERIFY(report);
        QTest::mouseClick(report, Qt::LeftButton);
        verifyInFront("FRMRP");
    }

    // A master window's QUIT goes back to the utilities list, which comes in front.
    void aMastersQuitBringsTheUtilitiesInFront()
    {
        FRMI *screen = logIn("ADMIN");
        QTest::keyClick(screen->Command3, Qt::Key_Return); // DOCTOR DETAILS closes the main screen
        verifyInFront("FRMDRE");
        auto *quit = windows().existing("FRMDRE")->findChild<QPushButton *>("Command2");
        QVERIFY(quit);
        // The main screen was closed on the way here, so QUIT has to bring up the utilities list
        // although this test never opened it.
        QTest::mouseClick(quit, Qt::LeftButton);
        verifyInFront("FRMUT");
    }
};

PATHLAB_TEST(WindowActivationTest)
#include "window_activation_test.moc"
