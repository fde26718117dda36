#include "app/frmi.h"
#include "app/frmlogin.h"
#include "app/frmmain.h"
#include "app/frmut.h"
#include "app/program.h"
#include "data/database.h"
#include "data/database_roles.h"
#include "display_desk.h"
#include "reports/results/frmrp_d.h"
#include "road_steps.h"
#include "support/test_registry.h"
#include "test_definitions.h"
#include "ui/form_base.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

// On a desk's display a window becomes active only when the window manager
// has shown and focused it, well after its load put the focus in its first
// box. What the person types there as soon as the window shows replaces the
// box's text. The windows are opened from the main screen as a person opens
// them, and the keys go through the X server, as a keyboard's do.
class FirstBoxTypingTest : public QObject, private DisplayDesk
{
    Q_OBJECT

    // Opens the window: a button of the main screen; an entry of the
    // utilities chosen with Enter, or by its key; a test of the descriptive
    // report's chooser.
    void open(const QString &way, const QString &choice)
    {
        FRMI *screen = shown<FRMI>("FRMI");
        QVERIFY(screen);
        if (way == "main screen") {
            auto *button = screen->findChild<QPushButton *>(choice);
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
        if (way == "descriptive report") {
            messages->answer(true);
            QTest::mouseClick(screen->Command2, Qt::LeftButton);
            FRMRP_D *chooser = nullptr;
            QTRY_VERIFY((chooser = shown<FRMRP_D>("FRMRP_D")));
            chooseEntry(chooser->List1, choice);
            return;
        }
        QTest::mouseClick(screen->CMDUT, Qt::LeftButton);
        FRMUT *menu = nullptr;
        QTRY_VERIFY((menu = shown<FRMUT>("FRMUT")));
        if (way == "utilities key")
            QTest::keyClicks(menu->List1, choice);
        else
            chooseEntry(menu->List1, choice);
    }

    static void chooseEntry(QListWidget *list, const QString &entry)
    {
        const auto found = list->findItems(entry, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(entry + " is not listed"));
        list->setCurrentItem(found.first());
        QTest::keyClick(list, Qt::Key_Return);
    }

    // The box is shown in the active window and holds the focus: where the
    // display's keys now go.
    static bool takesKeys(QLineEdit *box)
    {
        return box->isVisible() && box->isActiveWindow() && QApplication::focusWidget() == box;
    }

private slots:
    void initTestCase() { connectKeyboard(); }

    void init()
    {
        QVERIFY(startProgram());
        if (QTest::currentTestFunction() == QByteArrayLiteral("typedOnFromTheLoginIsKept"))
            return; // logs in through the display itself
        logInAskingForDescriptiveReports();
        if (QTest::currentTestFailed())
            return;
        // A descriptive test, the bill edit window on a key of the utilities,
        // and today's bill 1 for the windows that load a bill.
        Database &main = program->app().databases().main();
        defineFnac(main);
        main.exec("INSERT INTO TNMK (TEST_NAME, T_CODE, AKEY) VALUES ('BILL EDIT/MODIFY', 9101, 'E')");
        storeTodaysBill(main, "ADMIN", "1", "ASHA RAO", "Dr. ROY", {{"CBC", "300", "IN SIDE"}}, "300");
    }

    void cleanup() { endProgram(); }

    void typedAtOnceReplacesTheText_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("next"); // takes the focus on Enter; empty: no Enter

        // Masked date boxes holding today's date, full, take no typing unless their text is selected.
        QTest::newRow("billing") << "main screen" << "Command1" << "FRMBILL" << "TXTRDT" << "05032024" << "05/03/2024"
                                 << "TXTREF";
        QTest::newRow("dues collection") << "utilities" << "  DUES COLLECTION" << "FRMDUECOL" << "TXTRDT" << "05032024"
                                         << "05/03/2024" << "";
        QTest::newRow("laboratory report") << "main screen" << "Command2" << "FRMRP" << "TXTRDT" << "05032024"
                                           << "05/03/2024" << "";
        QTest::newRow("general report") << "descriptive report" << "F-FNAC" << "FRMGN" << "TXTRDT" << "05032024"
                                        << "05/03/2024" << "";
        QTest::newRow("sale register") << "utilities" << "2-SALE REGISTER" << "FRMSLR" << "TXTDT1" << "05032024"
                                       << "05/03/2024" << "";
        // A proposed number gives way to the typed one.
        QTest::newRow("purchase") << "utilities" << "  PURCHASE" << "FRMPUR" << "txtkot" << "7" << "7" << "";
        QTest::newRow("bill edit and cancel") << "utilities" << "  BILL EDIT/MODIFY" << "FRMBILLed" << "TXTREF" << "12"
                                              << "12" << "";
        // The windows that load a saved bill by its reference open on an empty box.
        QTest::newRow("bill edit") << "utilities key" << "e" << "FRMBILLE" << "TXTREF" << "12" << "12" << "";
        QTest::newRow("bill delete") << "utilities" << "B-BILL DELETE" << "FRMBILLD" << "TXTREF" << "12" << "12" << "";
        // The user master starts in USER NAME, which turns what is typed to capitals.
        QTest::newRow("user master") << "utilities key" << "u" << "FRMADM" << "Text1" << "admin" << "ADMIN" << "TEXT2";
    }
    void typedAtOnceReplacesTheText()
    {
        QFETCH(QString, way);
        QFETCH(QString, choice);
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, next);

        open(way, choice);
        if (QTest::currentTestFailed())
            return;
        FormBase *opened = nullptr;
        QTRY_VERIFY2((opened = this->shown<FormBase>(window)), qPrintable(window + " is not shown"));
        auto *first = opened->findChild<QLineEdit *>(box);
        QVERIFY(first);
        QTRY_VERIFY2(takesKeys(first), qPrintable(window + ": the focus is on " + focusName()));

        QVERIFY(keyboard->type(typed));
        QTRY_COMPARE(first->text(), shown);
        if (next.isEmpty())
            return;
        QVERIFY(keyboard->type("\n"));
        QTRY_COMPARE(focusName(), next);
        QCOMPARE(first->text(), shown);
    }

    // Keys typed at once after the key that opens the window reach the
    // display before the window is shown: the window they were typed in
    // holds the display's focus when they come, and they are all there
    // before the program reads the first, so no key waits for the window.
    // A window chosen from the utilities brings the main screen back first.
    void typedBeforeTheWindowShowsIsKept_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("opening"); // the key that opens the window
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("next");

        QTest::newRow("billing") << "main screen" << "Command1" << "\n" << "FRMBILL" << "TXTRDT" << "05032024\n"
                                 << "05/03/2024" << "TXTREF";
        QTest::newRow("laboratory report") << "main screen" << "Command2" << "\n" << "FRMRP" << "TXTRDT" << "05032024"
                                           << "05/03/2024" << "TXTRDT";
        QTest::newRow("dues collection") << "utilities" << "  DUES COLLECTION" << "\n" << "FRMDUECOL" << "TXTRDT"
                                         << "05032024" << "05/03/2024" << "TXTRDT";
        // The reference and its Enter, which loads today's bill 1 and goes on
        // to its sample source (never to DELETE): the entry chosen with
        // Enter, by its key, or the utilities opened and the entry chosen by
        // its key in the same burst.
        QTest::newRow("bill delete") << "utilities" << "B-BILL DELETE" << "\n" << "FRMBILLD" << "TXTREF" << "1\n"
                                     << "1" << "TXTSAMP";
        QTest::newRow("bill delete by its key") << "utilities" << "B-BILL DELETE" << "b" << "FRMBILLD" << "TXTREF"
                                                << "1\n" << "1" << "TXTSAMP";
        QTest::newRow("bill delete through the utilities") << "main screen" << "CMDUT" << "\nb" << "FRMBILLD"
                                                           << "TXTREF" << "1\n" << "1" << "TXTSAMP";
        QTest::newRow("user master by its key") << "utilities" << "U-USER MASTER" << "u" << "FRMADM" << "Text1"
                                                << "admin\n" << "ADMIN" << "TEXT2";
    }
    void typedBeforeTheWindowShowsIsKept()
    {
        QFETCH(QString, way);
        QFETCH(QString, choice);
        QFETCH(QString, opening);
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, next);

        FRMI *screen = this->shown<FRMI>("FRMI");
        QVERIFY(screen);
        QWidget *opener = screen->findChild<QPushButton *>(choice);
        if (way == "utilities") {
            QTest::mouseClick(screen->CMDUT, Qt::LeftButton);
            FRMUT *menu = nullptr;
            QTRY_VERIFY((menu = this->shown<FRMUT>("FRMUT")));
            const auto found = menu->List1->findItems(choice, Qt::MatchExactly);
            QVERIFY2(!found.isEmpty(), qPrintable(choice + " is not listed"));
            menu->List1->setCurrentItem(found.first());
            opener = menu->List1;
        }
        QVERIFY(opener);
        opener->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(opener->hasFocus() && program->frame()->isActiveWindow());

        QVERIFY(keyboard->type(opening + typed));
        FormBase *opened = nullptr;
        QTRY_VERIFY2((opened = this->shown<FormBase>(window)), qPrintable(window + " is not shown"));
        auto *first = opened->findChild<QLineEdit *>(box);
        QVERIFY(first);
        QTRY_COMPARE(first->text(), shown);
        QTRY_COMPARE(focusName(), next);
        QVERIFY(opened->isActiveWindow());
    }

    // A person who logs in and goes straight on to BILL and the bill's date,
    // typing through the main screen as it comes up and the billing window
    // as it opens.
    void typedOnFromTheLoginIsKept()
    {
        QTRY_VERIFY(program->login()->TXTUSER->hasFocus() && program->login()->isActiveWindow());
        QVERIFY(keyboard->type("ADMIN\nSecret\n\n\n05032024\n"));
        FormBase *bill = nullptr;
        QTRY_VERIFY((bill = this->shown<FormBase>("FRMBILL")));
        auto *date = bill->findChild<QLineEdit *>("TXTRDT");
        QVERIFY(date);
        QTRY_COMPARE(date->text(), QStringLiteral("05/03/2024"));
        QTRY_COMPARE(focusName(), QStringLiteral("TXTREF"));
    }
};

PATHLAB_DISPLAY_TEST(FirstBoxTypingTest)
#include "first_box_typing_test.moc"
