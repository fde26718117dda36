#include "app/frmi.h"
#include "app/program.h"
#include "data/database.h"
#include "data/database_roles.h"
#include "display_desk.h"
#include "reports/results/frmrp_d.h"
#include "support/test_registry.h"
#include "test_definitions.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

// The descriptive report's chooser types from nothing each time it opens,
// whatever test was picked before, in a menu or in the chooser itself: its
// letters, Down and Enter, typed through the X server as a keyboard types
// them, open the window of the entry the letters find.
class ChooserTypingTest : public QObject, private DisplayDesk
{
    Q_OBJECT

    // The chooser opened by the main screen's REPORT, its box taking the keys.
    FRMRP_D *openChooser()
    {
        FRMRP_D *chooser = nullptr;
        [&] {
            FRMI *screen = shown<FRMI>("FRMI");
            QVERIFY(screen);
            messages->answer(true); // a descriptive report
            QTest::mouseClick(screen->Command2, Qt::LeftButton);
            QTRY_VERIFY((chooser = shown<FRMRP_D>("FRMRP_D")));
            QTRY_VERIFY2(chooser->Text1->isActiveWindow() && QApplication::focusWidget() == chooser->Text1,
                         qPrintable("the focus is on " + focusName()));
        }();
        return QTest::currentTestFailed() ? nullptr : chooser;
    }

    // Types `keys` into the chooser's box: the window `name` opens in front,
    // and the box shows what was typed.
    void typeAndOpen(const QString &keys, const QString &name)
    {
        FRMRP_D *chooser = openChooser();
        QVERIFY(chooser);
        QCOMPARE(chooser->Text1->text(), QString());
        QVERIFY(keyboard->type(keys + "{Down}\n"));
        FormBase *opened = nullptr;
        QTRY_VERIFY2((opened = shown<FormBase>(name)) && opened->isActiveWindow(),
                     qPrintable(name + " is not in front; the focus is on " + focusName()));
        QCOMPARE(chooser->Text1->text(), keys);
    }

private slots:
    void initTestCase() { connectKeyboard(); }

    void init()
    {
        QVERIFY(startProgram());
        logInAskingForDescriptiveReports();
        if (QTest::currentTestFailed())
            return;
        // FNAC first, then the chooser's keyword entries.
        Database &main = program->app().databases().main();
        defineFnac(main);
        main.exec("INSERT INTO TNMK (TEST_NAME, T_CODE, AKEY, RPT_TYPE) VALUES ('HISTOPATH', 301, 'H', 'Descriptive')");
        main.exec("INSERT INTO TNMK (TEST_NAME, T_CODE, AKEY, RPT_TYPE) VALUES ('GENERAL', 302, 'G', 'Descriptive')");
    }

    void cleanup() { endProgram(); }

    void lettersFindTheirEntryAfterAPickElsewhere_data()
    {
        QTest::addColumn<QString>("entry"); // picked first, in the utilities or (a test) in the chooser
        QTest::addColumn<QString>("window"); // what the pick opened
        QTest::newRow("an entry of the utilities") << "D-DOCTOR DETAILS" << "FRMDRE";
        QTest::newRow("a test chosen in the utilities") << "F-FNAC" << "FRMTEJE";
        QTest::newRow("a descriptive report opened through the chooser") << "F-FNAC" << "FRMGN";
    }
    void lettersFindTheirEntryAfterAPickElsewhere()
    {
        QFETCH(QString, entry);
        QFETCH(QString, window);
        if (window != "FRMGN") {
            QVERIFY(openFromUtilities(entry, window));
        } else {
            FRMRP_D *chooser = openChooser();
            QVERIFY(chooser);
            const auto found = chooser->List1->findItems(entry, Qt::MatchExactly);
            QCOMPARE(found.size(), 1);
            chooser->List1->setCurrentItem(found.first());
            chooser->List1->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(chooser->List1->hasFocus());
            QVERIFY(keyboard->type("\n"));
            QTRY_VERIFY(shown<FormBase>(window) && shown<FormBase>(window)->isActiveWindow());
        }
        typeAndOpen("g", "FRMGN");
        QVERIFY(!shown<FormBase>("FRMHIST"));
        typeAndOpen("h", "FRMHIST");
        typeAndOpen("g", "FRMGN");
    }
};

PATHLAB_DISPLAY_TEST(ChooserTypingTest)
#include "chooser_typing_test.moc"
