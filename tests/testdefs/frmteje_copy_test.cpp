/*
 * Checks how the editor copies report lines found through its search box. Typing in TXTF selects
 * an entry of List2, and Enter there or in the list adds the lines belonging to it after the last
 * line in use, along with their group. Option3 lists the names of the old data file and Option4
 * adds those of the main database. The tests read the result from the grid, the header boxes and
 * the session's TEJE_NUM, which after a copy is one past the last line added.
 */
#include "editor_session.h"
#include "support/fixtures.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "ui/grid_cell_editor.h"

#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

// Copying report lines into the editor's grid from another test of the main
// database or of the old data.
class FrmtejeCopyTest : public QObject
{
    Q_OBJECT

    static QStringList entries(const QListWidget *list)
    {
        // Keeps the list's own order, so one comparison checks the names, their number and their
        // sequence.
        QStringList all;
        for (int i = 0; i < list->count(); ++i)
            all << list->item(i)->text();
        return all;
    }

private slots:
    // Qt Test runs the slot with the _data suffix first and then the test once for each row it
    // adds; here a row names the engine to use.
    void linesOfAnotherTestAreAddedAfterTheLastLineInUse_data() { PATHLAB_ENGINE_ROWS() }
    void linesOfAnotherTestAreAddedAfterTheLastLineInUse()
    {
        QFETCH(QString, engine);
        EditorSession s(engine);
        seedTests(s.db());
        s.open("LIPID PROFILE");
        FRMTEJE &e = s.editor();
        e.grid().setText(5, 2, "TYPED BY HAND"); // below the loaded lines, above where the copy goes
        s.click(e.TXTF);
        QTest::keyClicks(e.TXTF, "se");
        QVERIFY(e.List2->isVisible());
        QCOMPARE(e.List2->currentItem()->text(), QStringLiteral("SERUM CREATININE"));
        QTest::keyClick(e.TXTF, Qt::Key_Return);

        QCOMPARE(e.grid().text(5, 2), QStringLiteral("TYPED BY HAND"));
        QCOMPARE(s.line(6), (QStringList{"01", "S. CREATININE", "Jaffe's kinetic", "mg/dl", "130-200", "N", "mg/dl",
                                        "SERUM", "150", "Chol", "120", " "}));
        QCOMPARE(e.grid().text(7, 2), QStringLiteral("END"));
        QVERIFY(e.grid().lineIsEmpty(8));
        QCOMPARE(e.grid().text(1, 2), QStringLiteral("S. CHOLESTEROL")); // the loaded lines stay
        QCOMPARE(s.context.session.TEJE_NUM, 8);
        // The open test was Multi; the copy takes over the type of the test it came from.
        QCOMPARE(e.TXTTY->text(), QStringLiteral("Single"));
        QCOMPARE(e.Txt_u_gp->text(), QStringLiteral("BIOCHEMISTRY"));
        QVERIFY(!e.List2->isVisible());
        QVERIFY(e.MF3->hasFocus());
        QVERIFY(s.messages().shown.isEmpty());
    }

    void aNameThatIsNoTestBringsTheLinesSoDescribed()
    {
        EditorSession s;
        seedTests(s.db());
        // Gives the lines of LIPID PROFILE a group other than their seeded BIOCHEMISTRY, so the
        // group checked below can only come from the line that was found.
        s.db().exec("UPDATE TSDT SET TEST_GROUP = 'HAEMATOLOGY', TEST_GROUP_CODE = '1' WHERE TEST_NAME = 'LIPID PROFILE'");
        s.open("NEW TEST");
        FRMTEJE &e = s.editor();
        s.click(e.TXTF);
        QTest::keyClicks(e.TXTF, "s");
        QTest::keyClick(e.TXTF, Qt::Key_Down); // into the list, on the entry after the last match
        QVERIFY(e.List2->hasFocus());
        QTest::keyClick(e.List2, Qt::Key_Up); // the first entry is reached in the list itself
        QCOMPARE(e.List2->currentItem()->text(), QStringLiteral("S. CHOLESTEROL"));
        QTest::keyClick(e.List2, Qt::Key_Return);
        QCOMPARE(e.grid().text(1, 2), QStringLiteral("S. CHOLESTEROL"));
        // Picking a description brings just the one line that carries it, without the END line
        // that a whole test brings.
        QVERIFY(e.grid().lineIsEmpty(2));
        QCOMPARE(e.TXT_GP_CODE->text(), QStringLiteral("1"));
        QCOMPARE(e.tgn, QStringLiteral("HAEMATOLOGY"));
    }

    void linesOfTheOldJetDataAreCopied()
    {
        PATHLAB_REQUIRE_FIXTURE("OLABSTOR.mdb");
        EditorSession s;
        seedTests(s.db());
        // The file has to be in the data folder before Option3 is clicked, because that click is
        // what looks for it.
        s.provideOldData();
        s.open("LIPID PROFILE");
        FRMTEJE &e = s.editor();
        e.Option3->click();
        QCOMPARE(entries(e.List2), (QStringList{"BLOOD SUGAR FASTING", "COMPLETE BLOOD COUNT", "LIPID PROFILE",
                                                "LIVER FUNCTION TEST", "SERUM CREATININE"}));
        // Choosing a source fills the list but leaves it hidden until something is typed.
        QVERIFY(!e.List2->isVisible());
        s.click(e.TXTF);
        QTest::keyClicks(e.TXTF, "co");
        QCOMPARE(e.List2->currentItem()->text(), QStringLiteral("COMPLETE BLOOD COUNT"));
        QTest::keyClick(e.TXTF, Qt::Key_Return);

        QVERIFY2(s.messages().shown.isEmpty(), qPrintable(s.messages().shown.join("|")));
        QCOMPARE(e.grid().text(4, 2), QStringLiteral("HAEMOGLOBIN"));
        // The micro sign lies outside ASCII, so this fails if the old file's text is decoded
        // wrongly.
        QCOMPARE(e.grid().text(5, 4), QString("million/\u00B5l"));
        QCOMPARE(e.grid().text(5, 10), QString("Hb, TLC, DLC, platelets (per \u00B5l)"));
        QCOMPARE(e.grid().text(5, 11), QStringLiteral("127.5"));
        QCOMPARE(e.grid().text(15, 2), QStringLiteral("END"));
        QCOMPARE(e.grid().text(15, 4), QStringLiteral(" ")); // a Null value
        QCOMPARE(s.context.session.TEJE_NUM, 16);
        QCOMPARE(e.TXTTY->text(), QStringLiteral("Multi"));
        QCOMPARE(e.Txt_u_gp->text(), QStringLiteral("HAEMATOLOGY"));
        QCOMPARE(e.TXT_GP_CODE->text(), QStringLiteral("HM"));

        e.Option4->click(); // the current names are added after the old ones
        QCOMPARE(e.List2->count(), 7);
        // Five old names take indexes 0 to 4, so index 5 is the first of the two current ones.
        QCOMPARE(e.List2->item(5)->text(), QStringLiteral("S. CHOLESTEROL"));
    }

    void missingOldDataIsToldAndNothingIsListed()
    {
        EditorSession s;
        seedTests(s.db());
        s.open("LIPID PROFILE");
        FRMTEJE &e = s.editor();
        e.Option3->click();
        // provideOldData() was not called, so the click finds no file: one message naming it, and
        // an empty list.
        QCOMPARE(s.messages().shown.size(), 1);
        QVERIFY(s.messages().shown.first().contains("OLABSTOR.mdb"));
        QCOMPARE(e.List2->count(), 0);
        QCOMPARE(e.txtpr->text(), QStringLiteral("150.5")); // the test's own rate is left alone
    }

    void enterOnAnEmptySearchBoxOnlyGoesToTheGrid()
    {
        EditorSession s;
        seedTests(s.db());
        s.open("LIPID PROFILE");
        FRMTEJE &e = s.editor();
        s.click(e.TXTF);
        // Nothing is typed, so the list is shown by hand; otherwise the check that Enter hides it
        // would prove nothing.
        e.List2->show();
        QTest::keyClick(e.TXTF, Qt::Key_Return);
        QVERIFY(!e.List2->isVisible());
        QVERIFY(e.MF3->hasFocus());
        // Still the three loaded lines: an empty search text must not match some entry and copy
        // it.
        QCOMPARE(e.grid().lastFilledLine(), 3);
    }

    void aCopyThatDoesNotFitIsRefusedWhole()
    {
        EditorSession s;
        seedTests(s.db());
        s.open("NEW TEST");
        FRMTEJE &e = s.editor();
        // Only the very last line is left free, while SERUM CREATININE brings two, its own line
        // and END.
        e.grid().setText(report_lines::Lines - 1, 2, "NEAR THE END");
        s.click(e.TXTF);
        QTest::keyClicks(e.TXTF, "se");
        QTest::keyClick(e.TXTF, Qt::Key_Return); // two lines, room for one
        QCOMPARE(s.messages().shown.size(), 1);
        QVERIFY(s.messages().shown.first().contains("ROOM FOR 1 MORE"));
        // The first copied line would have fitted here; its absence, with the type box still
        // empty, shows that the room is checked before anything is written.
        QVERIFY(e.grid().lineIsEmpty(report_lines::Lines));
        QVERIFY(e.TXTTY->text().isEmpty());
        QCOMPARE(s.context.session.TEJE_NUM, 1);
    }
};

PATHLAB_TEST(FrmtejeCopyTest)
#include "frmteje_copy_test.moc"
