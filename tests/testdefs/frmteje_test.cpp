/*
 * Checks the test editor one behaviour at a time: loading, the Enter path through the header, grid
 * keys, rate boxes and the outcome of a save. Each test builds its own EditorSession, usually
 * seeds it and opens a test by name, then acts on the widgets and reads back focus, grid text,
 * recorded messages and database rows. The session's messages object collects what was shown and
 * asked and gives the prepared answer, so answers are set before the save key. Tests that depend
 * on how data is stored run once for each engine; the others use the default session.
 */
#include "editor_session.h"
#include "common/numbers.h"
#include "support/fitted_size.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "support/typing.h"
#include "ui/grid_cell_editor.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTest>

// The test editor: loading a test, its header fields, the grid's keys and the
// save question.
class FrmtejeTest : public QObject
{
    Q_OBJECT

    static void press(QWidget *control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(control, key, modifiers);
    }

    // Sets the focus without a mouse click, which would also choose a cell. The waiting check lets
    // pending events run before the test goes on.
    static void focusGrid(EditorSession &s)
    {
        s.editor().MF3->setFocus();
        QTRY_VERIFY(s.editor().MF3->hasFocus());
    }

private slots:
    void loadingFillsTheBoxesAndTheGrid_data() { PATHLAB_ENGINE_ROWS() }
    void loadingFillsTheBoxesAndTheGrid()
    {
        QFETCH(QString, engine);
        EditorSession s(engine);
        seedTests(s.db());
        s.open("LIPID PROFILE");
        FRMTEJE &e = s.editor();
        QCOMPARE(e.windowTitle(), QStringLiteral("UTILITY"));
        QCOMPARE(e.TESTDT->text(), QStringLiteral("LIPID PROFILE"));
        // The seeded test has the code 101, which is also the key under which its renamed lines
        // are recorded.
        QCOMPARE(e.TCODE->text(), QStringLiteral("101"));
        QCOMPARE(e.TXTTY->text(), QStringLiteral("Single")); // the lines' type wins over the name's
        QCOMPARE(e.TXTTEST_HD->text(), QStringLiteral("LIPID PROFILE REPORT"));
        QCOMPARE(e.txtpr->text(), QStringLiteral("150.5"));
        QCOMPARE(e.TXTLINE->text(), QStringLiteral("6"));
        QCOMPARE(e.TXTPR_CG->text(), QStringLiteral("0")); // a Null rate
        QCOMPARE(e.TXTPR_LAB->text(), QStringLiteral("100"));
        QCOMPARE(e.txtrpty->text(), QStringLiteral("Descriptive")); // the first line's report type wins
        QCOMPARE(e.txt_test_place->text(), QStringLiteral("IN SIDE"));
        QCOMPARE(e.Txt_u_gp->text(), QStringLiteral("BIOCHEMISTRY"));
        QCOMPARE(e.TXT_GP_CODE->text(), QStringLiteral("2"));
        QCOMPARE(e.TAKEY, QStringLiteral("LIP"));
        QCOMPARE(e.TDV, QStringLiteral(" "));
        QCOMPARE(s.line(1), (QStringList{"01", "S. CHOLESTEROL", "Jaffe's kinetic", "mg/dl", "130-200", "N", "mg/dl",
                                        "SERUM", "150.5", "Chol", "120", " "}));
        // Only the description (column 2) and the price (column 9) of the second line are
        // compared; list positions are one less than grid columns.
        QCOMPARE(s.line(2).mid(1, 1) + s.line(2).mid(8, 1), (QStringList{"HDL CHOLESTEROL", "0"}));
        // END is loaded as an ordinary grid line and carries its own stored texts, with a blank
        // where there is no unit.
        QCOMPARE(s.line(3).mid(1, 4), (QStringList{"END", "Jaffe's kinetic", " ", "130-200"}));
        QCOMPARE(s.line(3).at(8), QStringLiteral(" "));
        QVERIFY(e.grid().lineIsEmpty(4));
        // Column 0 numbers the lines, empty ones included, and row 0 holds the headings.
        QCOMPARE(e.grid().text(7, 0), QStringLiteral(" 7"));
        QCOMPARE(e.grid().text(0, 9), QStringLiteral("PRICE (GEN)"));
        // Three lines are filled, END among them, so the next free line is 4.
        QCOMPARE(s.context.session.TEJE_NUM, 4);
        QVERIFY(s.context.session.PICK_TEXT.isEmpty());
        QCOMPARE(e.List2->count(), 2);
        QCOMPARE(e.list_u_gp->count(), 3);
        // The pick lists and the cell editor start hidden, and a list appears only when its box or
        // option calls for it.
        for (QListWidget *list : {e.List1, e.rptlist, e.List3, e.list_u_gp, e.List2})
            QVERIFY(!list->isVisible());
        QVERIFY(!e.TEXT2->isVisible());
        QVERIFY(e.Option1->isChecked());
        QVERIFY(!e.Option3->isChecked() && !e.Option4->isChecked());
        // The focus may arrive only after pending events are handled, hence the waiting form of
        // the check.
        QTRY_VERIFY(e.TCODE->hasFocus());
        QVERIFY(s.messages().shown.isEmpty());
        QCOMPARE(e.size(), fittedSize(&e, 20500, 10000));
        e.Option2->click(); // "FROM EXISTING TEST" shows the type list
        QVERIFY(e.List1->isVisible());
    }

    // A name without stored data must not inherit anything from the test that was open before it.
    void aNewTestStartsFromEmptyBoxes()
    {
        EditorSession s;
        seedTests(s.db());
        s.open("LIPID PROFILE");
        // The same session opens LIPID PROFILE first, so a box or grid line that was not reset
        // would show that test's values here.
        s.editor().quitForm();
        s.open("NEW TEST");
        FRMTEJE &e = s.editor();
        QCOMPARE(e.TESTDT->text(), QStringLiteral("NEW TEST"));
        // TESTDT is left out because it holds the name the editor was opened with. The box name is
        // given as the failure text, since the loop would not tell which box failed.
        for (QLineEdit *box : {e.TCODE, e.TXTTY, e.txtpr, e.TXTTEST_HD, e.Txt_u_gp, e.TXT_GP_CODE, e.txt_test_place})
            QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
        QVERIFY(e.TAKEY.isEmpty());
        QVERIFY(!e.TSL.has_value());
        QCOMPARE(e.grid().lastFilledLine(), 0);
        // With no filled line the next free one is 1, by the same rule that gives 4 for three
        // filled lines.
        QCOMPARE(s.context.session.TEJE_NUM, 1);
    }

    // Follows the focus from the code to the group. A box with a pick list needs Return twice once
    // the list is open: one takes the entry and returns to the box, the next leaves the box.
    void enterWalksTheHeaderFieldsAndThePickLists()
    {
        EditorSession s;
        s.open("NEW TEST");
        FRMTEJE &e = s.editor();
        QTRY_VERIFY(e.TCODE->hasFocus());
        // Red marks the box that has just received the focus; the first typing turns it white
        // again.
        QCOMPARE(backgroundOf(e.TCODE), FormBase::FocusRed);
        QTest::keyClicks(e.TCODE, "21");
        QCOMPARE(backgroundOf(e.TCODE), FormBase::White);
        press(e.TCODE, Qt::Key_Return);
        QVERIFY(e.TESTDT->hasFocus());
        press(e.TESTDT, Qt::Key_Return);
        QVERIFY(e.TXTTY->hasFocus());

        QTest::keyClicks(e.TXTTY, "S"); // any typed character opens the type list
        QVERIFY(e.List1->isVisible());
        QVERIFY(e.List1->hasFocus());
        QCOMPARE(e.List1->currentRow(), 0);
        // Row 0 is Single. Taking it hides the list and gives the focus back to the type box, not
        // to the next field.
        press(e.List1, Qt::Key_Return);
        QCOMPARE(e.TXTTY->text(), QStringLiteral("Single"));
        QVERIFY(!e.List1->isVisible());
        QVERIFY(e.TXTTY->hasFocus());
        press(e.TXTTY, Qt::Key_Return);
        QVERIFY(e.txtpr->hasFocus());
        // All four boxes are empty here, and Return still passes through them, so none of these
        // fields is compulsory at this point.
        for (QLineEdit *box : {e.txtpr, e.TXTPR_CG, e.TXTPR_LAB, e.TXTLINE})
            press(box, Qt::Key_Return);
        QVERIFY(e.txtrpty->hasFocus());

        press(e.txtrpty, Qt::Key_Return); // empty: the report-type list opens
        QVERIFY(e.rptlist->hasFocus());
        QCOMPARE(e.rptlist->currentItem()->text(), QStringLiteral("Value Based"));
        // Down moves from Value Based to Descriptive, and the Escape that follows neither closes
        // the list nor loses that choice.
        press(e.rptlist, Qt::Key_Down);
        press(e.rptlist, Qt::Key_Escape); // the list stays open until Enter
        QVERIFY(e.rptlist->isVisible());
        press(e.rptlist, Qt::Key_Return);
        QCOMPARE(e.txtrpty->text(), QStringLiteral("Descriptive"));
        QVERIFY(e.txtrpty->hasFocus());
        // The same key that opened the list on an empty box now moves on, because the box is
        // filled.
        press(e.txtrpty, Qt::Key_Return);
        QVERIFY(e.txt_test_place->hasFocus());

        press(e.txt_test_place, Qt::Key_Return);
        QVERIFY(e.List3->hasFocus());
        press(e.List3, Qt::Key_Return);
        QCOMPARE(e.txt_test_place->text(), QStringLiteral("IN SIDE"));
        press(e.txt_test_place, Qt::Key_Return);
        QVERIFY(e.Txt_u_gp->hasFocus());
    }

    void theTestTypeLeadsOn_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("focused"); // empty: the grid
        // The blanks around the word show that the type is compared without them, while the third
        // row shows that capitals count.
        QTest::newRow("Single goes to the rate") << " Single " << "txtpr";
        QTest::newRow("Multi goes to the grid") << "Multi" << "";
        QTest::newRow("single in lower case moves nowhere") << "single" << "TXTTY";
    }
    void theTestTypeLeadsOn()
    {
        QFETCH(QString, type);
        QFETCH(QString, focused);
        EditorSession s;
        s.open("NEW TEST");
        FRMTEJE &e = s.editor();
        e.TXTTY->setText(type);
        // Setting the text does not move the focus, so the box is clicked before Return is pressed
        // in it.
        s.click(e.TXTTY);
        press(e.TXTTY, Qt::Key_Return);
        if (focused.isEmpty()) {
            QVERIFY(e.MF3->hasFocus());
            QCOMPARE(e.grid().currentRow(), 1);
            QCOMPARE(e.grid().currentColumn(), 1);
            // The cell where the cursor lands gets the same red as a focused box.
            QCOMPARE(e.grid().background(1, 1), FormBase::FocusRed);
        } else {
            // Compares object names, so the texts in the data rows must match the names given to
            // the controls.
            QCOMPARE(QApplication::focusWidget()->objectName(), focused);
        }
    }

    // While the type is empty, a movement key and a letter are both turned away with the same
    // message, and the focus goes to the type box.
    void everyGridKeyWaitsForATestType()
    {
        EditorSession s;
        s.open("NEW TEST");
        FRMTEJE &e = s.editor();
        focusGrid(s);
        QCOMPARE(e.grid().currentColumn(), 3); // the grid's first focus: line 1, Method
        press(e.MF3, Qt::Key_Down);
        QCOMPARE(s.messages().shown, QStringList{"Test Type Must be Single or Multi"});
        QVERIFY(e.TXTTY->hasFocus());
        QCOMPARE(e.grid().currentRow(), 1);
        // The refusal took the focus away, so the grid needs it again before the second key.
        focusGrid(s);
        QTest::keyClicks(e.MF3, "a");
        QVERIFY(!e.grid().isEditing());
        // Messages add up over the session: one for Down and one for the letter.
        QCOMPARE(s.messages().shown.size(), 2);
    }

    // The report-line grid extends a cell's text with what is typed on it;
    // Backspace opens the editor on the text and puts nothing into the cell.
    void typingOnAFilledCellExtendsItsText()
    {
        EditorSession s;
        seedTests(s.db());
        s.open("LIPID PROFILE");
        FRMTEJE &e = s.editor();
        focusGrid(s);
        // Column 11 holds a short number, which makes extending and replacing easy to tell apart:
        // 120 and a typed 5 give 1205, where replacing would give 5.
        e.grid().setCurrentCell(1, 11);
        QCOMPARE(e.grid().text(1, 11), QStringLiteral("120"));
        QTest::keyClicks(e.MF3, "5");
        QCOMPARE(e.TEXT2->text(), QStringLiteral("1205"));
        press(e.TEXT2, Qt::Key_Return);
        QCOMPARE(e.grid().text(1, 11), QStringLiteral("1205"));
        // Return moved the cursor on, so it is put back on the same cell.
        e.grid().setCurrentCell(1, 11);
        press(e.MF3, Qt::Key_Backspace);
        // The text is still whole: the Backspace that opens the editor does not rub out its last
        // character.
        QCOMPARE(e.TEXT2->text(), QStringLiteral("1205"));
        press(e.TEXT2, Qt::Key_Return);
        QCOMPARE(e.grid().text(1, 11), QStringLiteral("1205"));
    }

    // Inserts, deletes and clears on the seeded lines S. CHOLESTEROL, HDL CHOLESTEROL and END,
    // then tries to insert into a grid whose last line is taken.
    void theLineKeys()
    {
        EditorSession s;
        seedTests(s.db());
        s.open("LIPID PROFILE");
        FRMTEJE &e = s.editor();
        focusGrid(s);
        e.grid().setCurrentCell(2, 5);
        press(e.MF3, Qt::Key_F5, Qt::ShiftModifier);
        QVERIFY(e.grid().lineIsEmpty(2));
        QCOMPARE(e.grid().text(3, 2), QStringLiteral("HDL CHOLESTEROL"));
        QCOMPARE(e.grid().currentColumn(), 1);
        press(e.MF3, Qt::Key_F9);
        QCOMPARE(e.grid().text(2, 2), QStringLiteral("HDL CHOLESTEROL"));
        QCOMPARE(e.grid().currentRow(), 2);
        QCOMPARE(e.grid().currentColumn(), 2);
        // F6 empties the current cell only; the line stays where it is.
        press(e.MF3, Qt::Key_F6);
        QCOMPARE(e.grid().text(2, 2), QString());
        QVERIFY(s.messages().shown.isEmpty());

        // With text on the very last line, an insertion would push that text out of the grid.
        e.grid().setText(report_lines::Lines, 2, "LAST LINE");
        e.grid().setCurrentCell(1, 2);
        press(e.MF3, Qt::Key_F5);
        QCOMPARE(s.messages().shown.size(), 1);
        QVERIFY(s.messages().shown.first().contains("DELETE A LINE BEFORE INSERTING"));
        // A refused insertion leaves the grid untouched: the first line has not moved and the last
        // one is still there.
        QCOMPARE(e.grid().text(1, 2), QStringLiteral("S. CHOLESTEROL"));
        QCOMPARE(e.grid().text(report_lines::Lines, 2), QStringLiteral("LAST LINE"));
    }

    // A save records the lines it renamed, and only those: a description
    // typed over anew is a rename; a line deleted (F9), the one below moving
    // up into its place, is none, nor is a line inserted (F5) there.
    void aSaveRecordsTheLinesItRenamed_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("key"); // pressed on the first line's description: F6 (clear) to type over, F9, F5
        QTest::addColumn<QStringList>("renamed");
        for (const QString &engine : test_databases::engines()) {
            // A rename is expected as test code, old description and new description, joined by
            // bars.
            QTest::addRow("%s, typed over", qPrintable(engine))
                << engine << int(Qt::Key_F6) << QStringList{"101|S. CHOLESTEROL|TOTAL CHOLESTEROL"};
            QTest::addRow("%s, deleted", qPrintable(engine)) << engine << int(Qt::Key_F9) << QStringList();
            QTest::addRow("%s, a line inserted", qPrintable(engine)) << engine << int(Qt::Key_F5) << QStringList();
        }
    }
    void aSaveRecordsTheLinesItRenamed()
    {
        QFETCH(QString, engine);
        QFETCH(int, key);
        EditorSession s(engine);
        seedTests(s.db());
        s.open("LIPID PROFILE");
        FRMTEJE &e = s.editor();
        focusGrid(s);
        e.grid().setCurrentCell(1, 2);
        press(e.MF3, Qt::Key(key));
        // Nothing is typed after F9. The other two keys need an empty cell to type into: F6 has
        // cleared the old text, F5 has made a new line. On a filled cell the text would have been
        // added to S. CHOLESTEROL.
        if (key != Qt::Key_F9) {
            // Set again because inserting a line moves the cursor to column 1.
            e.grid().setCurrentCell(1, 2);
            s.typeCell("TOTAL CHOLESTEROL");
            QCOMPARE(e.grid().text(1, 2), QStringLiteral("TOTAL CHOLESTEROL"));
        }
        s.messages().answer(true);
        press(e.MF3, Qt::Key_F10);
        QCOMPARE(s.messages().questions, QStringList{"SAVE TEST"});
        QStringList renamed;
        for (const QSqlRecord &row : s.db().rows("SELECT TS_CODE, DESCRIPTION, NEW_DESCRIPTION FROM RENAMED_LINES"))
            renamed << QStringLiteral("%1|%2|%3").arg(row.value(0).toString(), row.value(1).toString(),
                                                      row.value(2).toString());
        QTEST(renamed, "renamed");
    }

    void theSaveQuestion_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<int>("mainScreen");
        QTest::addColumn<int>("menu");
        // The answer is Yes, yet nothing is saved: an empty place is refused before the question
        // is asked.
        QTest::newRow("place empty") << "" << int(Qt::Key_F10) << true << "TEST DONE IN IS FIELD IS EMPTY" << false
                                     << 0 << 0;
        QTest::newRow("No leaves for the menu") << "IN SIDE" << int(Qt::Key_F10) << false << "" << false << 0 << 1;
        QTest::newRow("Yes saves and leaves for the main screen")
            << "IN SIDE" << int(Qt::Key_F10) << true << "" << true << 1 << 0;
        // The place is a single blank here and passes, so the refusal applies to a box with no
        // character at all.
        QTest::newRow("F2 like F10") << " " << int(Qt::Key_F2) << true << "" << true << 1 << 0;
    }
    void theSaveQuestion()
    {
        QFETCH(QString, place);
        QFETCH(int, key);
        QFETCH(bool, yes);
        QFETCH(QString, shown);
        QFETCH(bool, saved);
        QFETCH(int, mainScreen);
        QFETCH(int, menu);
        EditorSession s;
        seedTests(s.db());
        s.open("LIPID PROFILE");
        FRMTEJE &e = s.editor();
        e.txt_test_place->setText(place);
        focusGrid(s);
        // A description found nowhere in the seeded data, so counting it in TSDT afterwards tells
        // whether the save took place.
        e.grid().setText(1, 2, "CHANGED");
        s.messages().answer(yes);
        press(e.MF3, Qt::Key(key));
        QCOMPARE(s.messages().shown, shown.isEmpty() ? QStringList{} : QStringList{shown});
        // Either a refusal or the question appears, but not both.
        QCOMPARE(s.messages().questions, shown.isEmpty() ? QStringList{"SAVE TEST"} : QStringList{});
        QCOMPARE(s.mainScreenShown, mainScreen);
        QCOMPARE(s.menuShown, menu);
        // The editor closes on either answer and stays open only after a refusal, when neither
        // screen was called up.
        QCOMPARE(e.isVisible(), mainScreen + menu == 0);
        if (!shown.isEmpty())
            QVERIFY(e.txt_test_place->hasFocus());
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM TSDT WHERE DESCRIPTION = 'CHANGED'").toInt(), saved ? 1 : 0);
    }

    // The three rate boxes read as every money box reads: digits grouped in
    // thousands, the Indian way or not at all; an empty box is 0.
    void theRatesReadAsEveryMoneyBox_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QStringList>("typed");  // general, CGS, laboratory
        QTest::addColumn<QStringList>("stored"); // BNMK PRICE, PRICE_CGS, PRICE_LAB
        for (const QString &engine : test_databases::engines()) {
            // 1,00,000 is grouped the Indian way and gives 100000; 1,250.50 loses its comma and
            // trailing zero and gives 1250.5.
            QTest::addRow("%s, grouped", qPrintable(engine))
                << engine << QStringList{"1,000", "1,250.50", "1,00,000"} << QStringList{"1000", "1250.5", "100000"};
            QTest::addRow("%s, plain and empty", qPrintable(engine))
                << engine << QStringList{" 160 ", "", "0"} << QStringList{"160", "0", "0"};
        }
    }
    void theRatesReadAsEveryMoneyBox()
    {
        QFETCH(QString, engine);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, stored);
        EditorSession s(engine);
        seedTests(s.db());
        s.open("SERUM CREATININE");
        FRMTEJE &e = s.editor();
        QLineEdit *const rates[] = {e.txtpr, e.TXTPR_CG, e.TXTPR_LAB};
        for (int i = 0; i < 3; ++i) {
            s.click(rates[i]);
            typing::typeOver(rates[i], typed.at(i));
            // Typing an empty text sends no keys, so the loaded rate would stay in the box without
            // this Backspace.
            if (typed.at(i).isEmpty())
                press(rates[i], Qt::Key_Backspace); // the rate taken in, rubbed out
            QCOMPARE(rates[i]->text(), typed.at(i));
            press(rates[i], Qt::Key_Return);
        }
        // Each Return accepted its rate and moved on, so after the laboratory rate the focus is on
        // the box that follows.
        QVERIFY(e.TXTLINE->hasFocus());
        // A save with an empty place would be refused before it reached the rates.
        e.txt_test_place->setText("IN SIDE");
        focusGrid(s);
        s.messages().answer(true);
        press(e.MF3, Qt::Key_F10);
        QCOMPARE(s.messages().shown, QStringList());
        QCOMPARE(s.mainScreenShown, 1);
        const auto row = s.db().firstRow("SELECT PRICE, PRICE_CGS, PRICE_LAB FROM BNMK WHERE TEST_NAME = 'SERUM CREATININE'");
        QVERIFY(row);
        // Turns every stored value into the same kind of text, so that the way an engine returns
        // numbers does not matter to the comparison.
        auto figure = [](const QVariant &value) { return numbers::numberText(value.toDouble()); };
        QCOMPARE((QStringList{figure(row->value(0)), figure(row->value(1)), figure(row->value(2))}), stored);
        // The general rate is kept in the name row as well, and both places must agree.
        QCOMPARE(figure(s.db().scalar("SELECT PRICE FROM TNMK WHERE TEST_NAME = 'SERUM CREATININE'")), stored.first());
    }

    // A rate that is no amount is refused at its box, naming it, on Enter and
    // whenever the person leaves it for another box or the grid: the focus
    // and the text stay, and nothing can be saved from it.
    void aRateThatIsNoAmountIsRefused_data()
    {
        // An index into the three rate boxes: 0 general, 1 CGS, 2 laboratory.
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        // 1e3 would pass an ordinary conversion to a number, so this row holds only if the box
        // accepts plain amounts alone.
        QTest::newRow("general, an exponent") << 0 << "1e3" << "RATE (GEN) IS NOT CORRECT";
        // Four digits after the comma fit neither grouping by thousands nor the Indian one.
        QTest::newRow("CGS, grouped wrong") << 1 << "1,0000" << "RATE (CGS) IS NOT CORRECT";
        QTest::newRow("laboratory, a letter O") << 2 << "1O0" << "RATE (LAB) IS NOT CORRECT";
        QTest::newRow("general, negative") << 0 << "-150" << "RATE (GEN) IS NOT CORRECT";
    }
    void aRateThatIsNoAmountIsRefused()
    {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        EditorSession s;
        seedTests(s.db());
        s.open("SERUM CREATININE");
        FRMTEJE &e = s.editor();
        QLineEdit *const rates[] = {e.txtpr, e.TXTPR_CG, e.TXTPR_LAB};
        s.click(rates[box]);
        typing::typeOver(rates[box], typed);
        press(rates[box], Qt::Key_Return);
        QCOMPARE(s.messages().shown, QStringList{refusal});
        QVERIFY(rates[box]->hasFocus());
        QCOMPARE(rates[box]->text(), typed);

        press(rates[box], Qt::Key_Tab);
        // The list keeps earlier messages, so it must now hold the same refusal twice, and three
        // times after the click on the grid. The check waits because leaving a box may be dealt
        // with after the key event.
        QTRY_COMPARE(s.messages().shown, QStringList(2, refusal));
        QVERIFY(rates[box]->hasFocus());
        // A table widget receives its mouse events through its viewport, so the click goes there.
        QTest::mouseClick(e.MF3->viewport(), Qt::LeftButton);
        QTRY_COMPARE(s.messages().shown, QStringList(3, refusal));
        QVERIFY(rates[box]->hasFocus());
        QCOMPARE(rates[box]->text(), typed);
        QCOMPARE(s.messages().questions, QStringList());
        // The seeded rate of 150 is unchanged.
        QCOMPARE(s.db().scalar("SELECT PRICE FROM BNMK WHERE TEST_NAME = 'SERUM CREATININE'").toDouble(), 150.0);
    }

    // Whether the code is refused or the database fails midway, the typed lines must stay on
    // screen and the stored test must remain as it was.
    void aRefusedOrFailedSaveKeepsTheEditorAndItsLines_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("failing");
        QTest::addColumn<QString>("shown");
        for (const QString &engine : test_databases::engines()) {
            QTest::addRow("%s, code 0", qPrintable(engine))
                << engine << "0" << false << "TEST CODE MUST BE GREATER THAN ZERO";
            QTest::addRow("%s, another test's code", qPrintable(engine))
                << engine << "104" << false << " THIS TEST CODE IS ALREADY FOR OTHER TEST";
            // 101 is the test's own code and passes the checks, so this row gets as far as the
            // database. The wording of the failure is left open, and only the number of messages
            // is checked.
            QTest::addRow("%s, database failure", qPrintable(engine)) << engine << "101" << true << "";
        }
    }
    void aRefusedOrFailedSaveKeepsTheEditorAndItsLines()
    {
        QFETCH(QString, engine);
        QFETCH(QString, code);
        QFETCH(bool, failing);
        QFETCH(QString, shown);
        EditorSession s(engine);
        seedTests(s.db());
        s.open("LIPID PROFILE");
        FRMTEJE &e = s.editor();
        // Counted before the save so that the comparison at the end does not depend on how many
        // tests are seeded.
        const int testNames = s.db().scalar("SELECT COUNT(*) FROM TNMK").toInt();
        // Without this table the save cannot be completed, though its other tables are still there
        // and could be written.
        if (failing)
            s.db().exec("DROP TABLE DNOTE");
        e.TCODE->setText(code);
        focusGrid(s);
        s.typeCell("TYPED ON SCREEN");
        s.messages().answer(true);
        press(e.MF3, Qt::Key_F10);
        QCOMPARE(s.messages().shown.size(), 1);
        if (!shown.isEmpty())
            QCOMPARE(s.messages().shown.first(), shown);
        QVERIFY(e.isVisible());
        QCOMPARE(s.mainScreenShown, 0);
        QCOMPARE(e.grid().text(1, 3), QStringLiteral("Jaffe's kinetic") + "TYPED ON SCREEN");
        // The three seeded lines are all there. A save that had removed or added some before
        // failing would leave another count.
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM TSDT WHERE TEST_NAME = 'LIPID PROFILE'").toInt(), 3);
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM TNMK").toInt(), testNames);
    }
};

PATHLAB_TEST(FrmtejeTest)
#include "frmteje_test.moc"
