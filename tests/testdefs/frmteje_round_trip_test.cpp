/*
 * Drives the test editor through simulated clicks and key presses, once for the engine of each
 * data row, to define KIDNEY PANEL, save it, and open it again in the same session. The helpers
 * share one EditorSession and run in a fixed order: header, group, grid lines, copied lines,
 * notes, save. Each step relies on the focus and grid position left by the one before, so moving
 * one changes where later keys land. The stored rows are counted first, then the reopened boxes,
 * grid and notes are compared with what was entered.
 */
#include "data/rows.h"
#include "editor_session.h"
#include "support/fixtures.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "testdefs/frmnt.h"
#include "ui/grid_cell_editor.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

// A test defined in the editor the way a person does it, saved, and opened again.
class FrmtejeRoundTripTest : public QObject
{
    Q_OBJECT

    static void keys(QWidget *control, const QString &text)
    {
        // The events go straight to the given control whether or not it has the focus, so only the
        // hasFocus() checks prove that the focus moved.
        QTest::keyClicks(control, text);
    }
    static void press(QWidget *control, Qt::Key key, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(control, key);
    }

    // The header, typed and picked field by field.
    static void typeTheHeader(EditorSession &s)
    {
        // A QVERIFY or QCOMPARE that fails in a helper returns from that helper alone; the test is
        // marked failed, but its calling function carries on.
        FRMTEJE &e = s.editor();
        s.click(e.TXTTY);
        keys(e.TXTTY, "M"); // opens the type list
        QVERIFY(e.List1->hasFocus());
        // The list opens on its first entry, Single, so one Down reaches Multi.
        press(e.List1, Qt::Key_Down);
        press(e.List1, Qt::Key_Return);
        QCOMPARE(e.TXTTY->text(), QStringLiteral("Multi"));
        // Return in the type box would lead a Multi test to the grid, so the rate box is clicked
        // instead.
        s.click(e.txtpr);
        keys(e.txtpr, "450");
        press(e.txtpr, Qt::Key_Return);
        keys(e.TXTPR_CG, "360");
        press(e.TXTPR_CG, Qt::Key_Return);
        keys(e.TXTPR_LAB, "240");
        press(e.TXTPR_LAB, Qt::Key_Return);
        keys(e.TXTLINE, "3");
        press(e.TXTLINE, Qt::Key_Return);
        // On an empty box Return opens the list, the second Return takes its first entry, Value
        // Based, and the third, on the filled box, moves on to the place. The place box below
        // works the same way, with one Down to reach OUTSIDE.
        press(e.txtrpty, Qt::Key_Return);
        press(e.rptlist, Qt::Key_Return);
        press(e.txtrpty, Qt::Key_Return);
        press(e.txt_test_place, Qt::Key_Return);
        press(e.List3, Qt::Key_Down);
        press(e.List3, Qt::Key_Return);
        QCOMPARE(e.txt_test_place->text(), QStringLiteral("OUTSIDE"));
        press(e.txt_test_place, Qt::Key_Return);
        QVERIFY(e.Txt_u_gp->hasFocus());
        // Cleared first, because typed keys are added to whatever text the box already holds.
        e.TXTTEST_HD->clear();
        keys(e.TXTTEST_HD, "KIDNEY FUNCTION REPORT");
    }

    // Replaces the group by typing the beginning of its name in either case: "bi" gives
    // BIOCHEMISTRY, "bl" gives BLOOD BANK. Return then leaves the focus on the grid.
    static void pickGroup(EditorSession &s, const QString &typed)
    {
        FRMTEJE &e = s.editor();
        s.click(e.Txt_u_gp);
        // One press more than the length of tgn, so at least one Backspace is sent even when tgn
        // is empty.
        press(e.Txt_u_gp, Qt::Key_Backspace, int(e.tgn.size()) + 1);
        keys(e.Txt_u_gp, typed);
        press(e.Txt_u_gp, Qt::Key_Return);
    }

    // Copies the lines of another test into the grid, found by the beginning of its name. Lines
    // already typed stay, and the copied ones follow them.
    static void copyFrom(EditorSession &s, const QString &typed)
    {
        FRMTEJE &e = s.editor();
        s.click(e.TXTF);
        press(e.TXTF, Qt::Key_Backspace, int(e.TXTF->text().size()));
        keys(e.TXTF, typed);
        press(e.TXTF, Qt::Key_Return);
    }

    static void writeNotes(EditorSession &s)
    {
        s.editor().CMDNT->click();
        FRMNT *notes = s.notes();
        QVERIFY(notes && notes->isVisible());
        // The notes are a window of their own, which must be active before its boxes can take the
        // focus from a click.
        QApplication::setActiveWindow(notes);
        QVERIFY(QTest::qWaitForWindowActive(notes, generous_waits::Milliseconds));
        s.click(notes->TXTNT[1]);
        keys(notes->TXTNT[1], "Fasting 12 hours");
        press(notes->TXTNT[1], Qt::Key_Return);
        // Passed over without typing; after the save this note reads back as a single blank.
        press(notes->TXTNT[2], Qt::Key_Return);
        keys(notes->TXTNT[3], "Patient's own sample");
        // Return goes through boxes 3 to 10, eight presses, and the last one closes the notes.
        for (size_t k = 3; k <= 10; ++k)
            press(notes->TXTNT[k], Qt::Key_Return);
        QVERIFY(!notes->isVisible());
    }

private slots:
    void aTestDefinedSavedAndOpenedAgain_data() { PATHLAB_ENGINE_ROWS() }
    void aTestDefinedSavedAndOpenedAgain()
    {
        // The copy made with Option3 further down takes its lines from the old Jet data, so the
        // fixture is asked for before anything else is set up.
        PATHLAB_REQUIRE_FIXTURE("OLABSTOR.mdb");
        QFETCH(QString, engine);
        EditorSession s(engine);
        seedTests(s.db());
        s.provideOldData();
        // The test-name master has written the new test's name row.
        rows::insert(s.db(), "TNMK", {"KIDNEY PANEL", 30, "KID", " ", " ", " ", 0.0, "ADMIN", "", "SADM", "09:00:00",
                                      " ", "0", " "});
        s.open("KIDNEY PANEL");
        FRMTEJE &e = s.editor();
        QCOMPARE(e.TCODE->text(), QStringLiteral("30"));
        typeTheHeader(s);
        pickGroup(s, "bi");
        QCOMPARE(e.TXT_GP_CODE->text(), QStringLiteral("2"));
        QVERIFY(e.MF3->hasFocus());

        // Line 1 typed cell by cell from column 1.
        press(e.MF3, Qt::Key_Left, 2);
        // The grid takes its first focus in column 3, so two steps left end in column 1.
        QCOMPARE(e.grid().currentColumn(), 1);
        for (const char *cell : {"01", "S. UREA", "Berthelot's", "mg/dl", "15-40", "N", "0", "SERUM", "150.50",
                                    "Urea", "120", "90"})
            s.typeCell(cell);
        QCOMPARE(e.grid().currentRow(), 2);

        // Lines of another test of this database; its end line taken out again.
        copyFrom(s, "se");
        QCOMPARE(e.grid().text(3, 2), QStringLiteral("END"));
        press(e.MF3, Qt::Key_Down, 2);
        press(e.MF3, Qt::Key_F9);
        QVERIFY(e.grid().lineIsEmpty(3));

        // Lines of a test of the old Jet data, with its end line.
        e.Option3->click();
        copyFrom(s, "co");
        // Eleven lines now fill 3 to 13, with END on 14.
        QCOMPARE(e.grid().text(14, 2), QStringLiteral("END"));
        // A copy brings lines only; the type chosen in the header stays.
        QCOMPARE(e.TXTTY->text(), QStringLiteral("Multi"));

        pickGroup(s, "bl");
        QCOMPARE(e.Txt_u_gp->text(), QStringLiteral("BLOOD BANK"));
        writeNotes(s);
        QCOMPARE(e.grid().currentRow(), 1);
        QCOMPARE(e.grid().currentColumn(), 3);

        // The answer is set beforehand because the question comes up while the F10 press is still
        // being handled.
        s.messages().answer(true);
        press(e.MF3, Qt::Key_F10);
        QCOMPARE(s.messages().questions, QStringList{"SAVE TEST"});
        QVERIFY2(s.messages().shown.isEmpty(), qPrintable(s.messages().shown.join("|")));
        QCOMPARE(s.mainScreenShown, 1);
        QVERIFY(!e.isVisible());

        Database &db = s.db();
        // Thirteen report lines and the END line, which is stored as a row too but has no price
        // row in BNMK.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM TSDT WHERE TEST_NAME = 'KIDNEY PANEL'").toInt(), 14);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM BNMK WHERE TS_CODE = '30'").toInt(), 13); // every priced line
        // The save must take over the name row inserted above, not add a second one.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM TNMK WHERE TEST_NAME = 'KIDNEY PANEL'").toInt(), 1);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM BNMK WHERE USER_PASS <> ''").toInt()
                     + db.scalar("SELECT COUNT(*) FROM TSDT WHERE USER_PASS <> ''").toInt()
                     + db.scalar("SELECT COUNT(*) FROM TNMK WHERE USER_PASS <> ''").toInt(),
                 0);

        // Opened again: everything as saved.
        s.open("KIDNEY PANEL");
        QCOMPARE(e.TCODE->text(), QStringLiteral("30"));
        QCOMPARE(e.TXTTY->text(), QStringLiteral("Multi"));
        QCOMPARE(e.txtpr->text(), QStringLiteral("150.5")); // a Multi test shows its first priced line's rates
        QCOMPARE(e.TXTPR_CG->text(), QStringLiteral("120"));
        QCOMPARE(e.TXTPR_LAB->text(), QStringLiteral("90"));
        QCOMPARE(e.TXTLINE->text(), QStringLiteral("3"));
        QCOMPARE(e.txtrpty->text(), QStringLiteral("Value Based"));
        QCOMPARE(e.txt_test_place->text(), QStringLiteral("OUTSIDE"));
        QCOMPARE(e.Txt_u_gp->text(), QStringLiteral("BLOOD BANK"));
        QCOMPARE(e.TXT_GP_CODE->text(), QStringLiteral("3"));
        QCOMPARE(db.scalar("SELECT DISTINCT TEST_HEADING FROM TSDT WHERE TEST_NAME = 'KIDNEY PANEL'").toString(),
                 QStringLiteral("KIDNEY FUNCTION REPORT"));
        QCOMPARE(db.scalar("SELECT PRICE FROM TNMK WHERE TEST_NAME = 'KIDNEY PANEL'").toDouble(), 450.0);

        // The price was typed as 150.50 and comes back as a number, without its trailing zero.
        QCOMPARE(s.line(1), (QStringList{"01", "S. UREA", "Berthelot's", "mg/dl", "15-40", "N", "0", "SERUM", "150.5",
                                        "Urea", "120", "90"}));
        QCOMPARE(s.line(2), (QStringList{"01", "S. CREATININE", "Jaffe's kinetic", "mg/dl", "130-200", "N", "mg/dl",
                                        "SERUM", "150", "Chol", "120", "0"}));
        QCOMPARE(s.line(3), (QStringList{"02", "HAEMOGLOBIN", "CYANMETHAEMOGLOBIN", "gm%", "M 13-17 F 12-15", "N",
                                        "0.0", "EDTA BLOOD", "250", QString("Hb, TLC, DLC, platelets (per \u00B5l)"),
                                        "127.5", "90"}));
        QCOMPARE(s.line(4).at(3), QString("million/\u00B5l"));
        // The list from line() counts from 0 and the grid from column 1, so mid(1, 4) covers
        // columns 2 to 5.
        QCOMPARE(s.line(7).mid(1, 4), (QStringList{"DIFFERENTIAL COUNT", " ", " ", " "})); // empty cells stored as a blank
        QCOMPARE(e.grid().text(14, 2), QStringLiteral("END"));
        QVERIFY(e.grid().lineIsEmpty(15));
        // One past the last filled line: END is on 14.
        QCOMPARE(s.context.session.TEJE_NUM, 15);

        e.CMDNT->click();
        QCOMPARE(s.notes()->TXTNT[1]->text(), QStringLiteral("Fasting 12 hours"));
        QCOMPARE(s.notes()->TXTNT[2]->text(), QStringLiteral(" "));
        QCOMPARE(s.notes()->TXTNT[3]->text(), QStringLiteral("Patient's own sample"));
    }
};

// The Q_OBJECT class is defined in this source file, so moc's output has to be included below it.
PATHLAB_TEST(FrmtejeRoundTripTest)
#include "frmteje_round_trip_test.moc"
