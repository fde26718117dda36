/*
 * Stores a test whose report type is "Value Based", opens it from the utilities menu, changes the
 * type to "Descriptive" by keyboard and saves with F10. The saved row is then read straight from
 * the database, and the chooser is opened last, since it can list the test as descriptive only
 * after the save.
 */
#include "app/frmut.h"
#include "app/window_registry.h"
#include "data/rows.h"
#include "reports/results/frmrp_d.h"
#include "support/test_context.h"
#include "support/test_registry.h"
#include "testdefs/frmteje.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>

// The histopathology test is a test like any other in the utilities list: it
// opens in the test editor, takes its report type there, and the descriptive
// chooser then lists it.
class HistopathTestRoadTest : public QObject
{
    Q_OBJECT
private slots:
    void theHistopathologyTestIsEditedAndSaved()
    {
        TestContext t;
        registerWindows(t.windows);
        t.session.LOGIN_TYPE = "SADM";
        t.session.ADM_USER = "ADMIN";
        t.session.ADM_TYPE = "SADM";
        // Both tables take these four values in the same order. The inserts name no columns, so a
        // value's position in the list is all that places it.
        const QVariantList stamp{"ADMIN", "", "SADM", "09:00:00"};
        rows::insert(t.main(), "TNMK",
                     QVariantList{"HISTOPATH", 40, "H", " ", " ", "Single", 600.0} + stamp
                         + QVariantList{"HISTOPATHOLOGY", "4", "Value Based"});
        // Gives the test two definition lines, SPECIMEN as number 1 and END as number 2.
        for (const auto &[number, description] : {std::pair{1, "SPECIMEN"}, std::pair{2, "END"}})
            rows::insert(t.main(), "TSDT",
                         QVariantList{"HISTOPATH", description, " ", " ", "N", number, " ", " ", "40", "01", 600.0,
                                      "Single"}
                             + stamp
                             + QVariantList{"HISTOPATHOLOGY REPORT", "HISTOPATHOLOGY", "4", " ", " ", 0.0, 0.0,
                                            "Value Based", "IN SIDE"});

        auto *menu = qobject_cast<FRMUT *>(t.windows.show("FRMUT"));
        const auto entry = menu->List1->findItems("H-HISTOPATH", Qt::MatchExactly);
        QCOMPARE(entry.size(), 1);
        menu->List1->setCurrentItem(entry.first());
        QTest::keyClick(menu->List1, Qt::Key_Return);
        auto *editor = qobject_cast<FRMTEJE *>(t.windows.existing("FRMTEJE"));
        QVERIFY(editor && editor->isVisible());
        // A widget reports focus only while its window is active, so the focus checks below would
        // fail without this activation.
        QApplication::setActiveWindow(editor->window());
        QVERIFY(QTest::qWaitForWindowActive(editor->window(), generous_waits::Milliseconds));
        QCOMPARE(editor->TESTDT->text(), QStringLiteral("HISTOPATH"));
        QCOMPARE(editor->TCODE->text(), QStringLiteral("40"));
        QCOMPARE(editor->txtrpty->text(), QStringLiteral("Value Based"));

        // The report type, chosen from its list.
        editor->txtrpty->setFocus();
        QTRY_VERIFY(editor->txtrpty->hasFocus());
        QTest::keyClick(editor->txtrpty, Qt::Key_End);
        // "Value Based" has 11 characters, so 11 Backspaces from the end of the text empty the
        // box. The Return that follows then leads to the list of report types.
        for (int i = 0; i < 11; ++i)
            QTest::keyClick(editor->txtrpty, Qt::Key_Backspace);
        QTest::keyClick(editor->txtrpty, Qt::Key_Return);
        QVERIFY(editor->rptlist->hasFocus());
        // One step down the list reaches "Descriptive", so this depends on the order of the list's
        // entries.
        QTest::keyClick(editor->rptlist, Qt::Key_Down);
        QTest::keyClick(editor->rptlist, Qt::Key_Return);
        QCOMPARE(editor->txtrpty->text(), QStringLiteral("Descriptive"));
        // Where the test is done, chosen from its list.
        QTest::keyClick(editor->txtrpty, Qt::Key_Return);
        // With the report type filled in, Return moves on to the next box and does not stay with
        // the type list.
        QVERIFY(editor->txt_test_place->hasFocus());
        QTest::keyClick(editor->txt_test_place, Qt::Key_Return);
        QTest::keyClick(editor->List3, Qt::Key_Return);
        QCOMPARE(editor->txt_test_place->text(), QStringLiteral("IN SIDE"));

        editor->MF3->setFocus();
        QTRY_VERIFY(editor->MF3->hasFocus());
        // The answer must be waiting before F10 is pressed, since the save question is asked while
        // that key is handled.
        t.messages.answer(true);
        QTest::keyClick(editor->MF3, Qt::Key_F10);
        QCOMPARE(t.messages.questions, QStringList{"SAVE TEST"});
        QVERIFY2(t.messages.shown.isEmpty(), qPrintable(t.messages.shown.join('|')));
        QVERIFY(!editor->isVisible());
        // Reads the stored row, because the text in the editor's box would look right even if
        // nothing had been saved.
        QCOMPARE(t.main().scalar("SELECT RPT_TYPE FROM TNMK WHERE TEST_NAME = 'HISTOPATH'").toString(),
                 QStringLiteral("Descriptive"));

        auto *chooser = qobject_cast<FRMRP_D *>(t.windows.show("FRMRP_D"));
        QVERIFY(chooser);
        QVERIFY(!chooser->List1->findItems("H-HISTOPATH", Qt::MatchExactly).isEmpty());
    }
};

PATHLAB_TEST(HistopathTestRoadTest)
#include "histopath_test_road_test.moc"
