/*
 * Drives the bill form with simulated key events, then checks the grid's cells, cursor, focus,
 * messages and total. Each test builds its own session, applies settings or seeds masters where it
 * needs them, calls open(), and only then takes the form and places the cursor. Keys go to the
 * table MF2 or the entry box TEXT2. Results are read through grid(), which counts rows and columns
 * from 1, and through line(), whose list holds column 1 at index 0. Tests that need ready-made
 * lines write cells directly with fill instead of typing them.
 */
#include "billing/picker_fixture.h"
#include "data/session.h"
#include "support/test_registry.h"
#include "ui/grid_cell_editor.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

// The bill grid under the keyboard: lines entered and walked with Enter, kept
// together, deleted, marked, and the total rebuilt.
class FrmbillGridTest : public QObject
{
    Q_OBJECT

    static void press(QWidget *control, Qt::Key key) { QTest::keyClick(control, key); }

    // Writes a line straight into the cells, with no key press involved. The quantity is 1, so
    // rate and amount can share one value. Column 15 carries the row number it was written on,
    // which lets a test see whether the far columns travel with their line.
    static void fill(FRMBILL &b, int row, const QString &name, const QString &amount)
    {
        b.grid().setText(row, 1, name);
        b.grid().setText(row, 2, "1");
        b.grid().setText(row, 3, amount);
        b.grid().setText(row, 4, amount);
        b.grid().setText(row, 15, QStringLiteral("PLACE %1").arg(row));
    }

private slots:
    void linesAreTypedAndWalkedWithEnter()
    {
        BillingSession s;
        seedMasters(s.db());
        s.open();
        FRMBILL &b = s.bill();
        GridCellEditor &grid = b.grid();
        s.toCell(1, 1);
        press(b.MF2, Qt::Key_Return); // an empty test name opens the entry box
        QVERIFY(b.TEXT2->isVisible());
        QVERIFY(b.TEXT2->hasFocus());
        press(b.TEXT2, Qt::Key_Escape);
        // The box is put away and the cursor set again, so that typeLine starts from the same cell
        // with no entry open.
        b.TEXT2->hide();
        s.toCell(1, 1);
        s.typeLine({"CBC", "1", "300", "300", "101", "01", "Single", "5"});
        QCOMPARE(s.line(1).mid(0, 8), (QStringList{"CBC", "1", "300", "300", "101", "01", "Single", "5"}));
        // Finishing column 8 wraps to the test name of the next line, ready for another entry.
        QCOMPARE(grid.currentRow(), 2);
        QCOMPARE(grid.currentColumn(), 1);
        QCOMPARE(b.BILL_TOTAL, qint64(300));
        QCOMPARE(b.LBLTOT->text(), QStringLiteral("300.00"));
        QCOMPARE(b.TXTINVD->text(), QStringLiteral("CBC,"));

        // Enter on a filled test name goes to its quantity; on from there column by column.
        s.toCell(1, 1);
        press(b.MF2, Qt::Key_Return);
        QCOMPARE(grid.currentColumn(), 2);
        for (int column = 3; column <= 8; ++column) {
            press(b.MF2, Qt::Key_Return);
            QCOMPARE(grid.currentColumn(), column);
        }
        // Column 8 is the last stop of the walk: one more Enter leaves for row 2, column 1, just
        // as it did after typing.
        press(b.MF2, Qt::Key_Return);
        QCOMPARE(grid.currentRow(), 2);
        QCOMPARE(grid.currentColumn(), 1);
        QVERIFY(s.messages().shown.isEmpty());
    }

    // Figures typed on a filled cell replace it, typed as a person types them
    // (nothing selected first); Backspace opens an empty box and puts no
    // control character into a cell.
    void typedFiguresReplaceTheCell_data()
    {
        QTest::addColumn<int>("mode");
        // Both modes run the same key sequence and must give the same figures.
        QTest::newRow("new bill") << int(FRMBILL::Mode::NewBill);
        QTest::newRow("edit mode") << int(FRMBILL::Mode::EditAndCancel);
    }
    void typedFiguresReplaceTheCell()
    {
        QFETCH(int, mode);
        PickerSession s(QStringLiteral("sqlite"), FRMBILL::Mode(mode));
        seedMasters(s.db());
        s.settings().D_EDFM = 1;
        s.open();
        FRMBILL &b = s.bill();
        b.TXTSAMP->setText(QStringLiteral("GENERAL"));
        s.toCell(1, 1);
        pressKeys("CBC{Enter}");
        QCOMPARE(s.line(1).mid(0, 4), (QStringList{"CBC", "1", "300", "300"}));
        // Entering the name moved the cursor off the quantity, so the arrows bring it back to row
        // 1, column 2. The 2 must replace the 1 there; appending would give 12.
        pressKeys("{Up}{Right}2");
        QCOMPARE(b.TEXT2->text(), QStringLiteral("2"));
        pressKeys("{Enter}");
        // The amount follows the quantity: 2 x 300 = 600. The rate typed next works the same way,
        // 2 x 5 = 10, and the bill total moves with it.
        QCOMPARE(s.line(1).mid(1, 3), (QStringList{"2", "300", "600"}));
        QCOMPARE(b.grid().currentColumn(), 3);
        pressKeys("5{Enter}");
        QCOMPARE(s.line(1).mid(1, 3), (QStringList{"2", "5", "10"}));
        QCOMPARE(b.BILL_TOTAL, qint64(10));
        pressKeys("{BS}");
        QVERIFY(b.TEXT2->isVisible());
        QCOMPARE(b.TEXT2->text(), QString());
        // This still lands in the rate, so Enter on a rate leaves the cursor in column 3, unlike
        // Enter on a quantity. The amount becomes 2 x 250 = 500.
        pressKeys("250{Enter}");
        QCOMPARE(s.line(1).mid(1, 3), (QStringList{"2", "250", "500"}));
        // Accepting an emptied box clears the amount cell to an empty string, not to a zero.
        pressKeys("{Right}{BS}{Enter}");
        QCOMPARE(b.grid().text(1, 4), QString());
        QVERIFY(s.messages().shown.isEmpty());
    }

    void aLineCannotBeTypedBelowAnEmptyOne()
    {
        BillingSession s;
        seedMasters(s.db());
        s.open();
        FRMBILL &b = s.bill();
        fill(b, 1, "CBC", "300");
        fill(b, 2, "ESR", "100");
        // Rows 1 and 2 are filled, so row 5 has empty lines above it. Each refused key moves the
        // cursor up one row, 5 to 4 and then 4 to 3, and the number in the message is one less
        // than the row moved to.
        s.toCell(5, 1);
        QTest::keyClicks(b.MF2, "x");
        QCOMPARE(b.grid().currentRow(), 4);
        QCOMPARE(s.messages().shown, QStringList{"INVALID SL.NO3"});
        QVERIFY(!b.TEXT2->isVisible());
        QTest::keyClicks(b.MF2, "x");
        QCOMPARE(b.grid().currentRow(), 3);
        QCOMPARE(s.messages().shown.last(), QStringLiteral("INVALID SL.NO2"));
        QTest::keyClicks(b.MF2, "c"); // the row after the last line takes the key
        QCOMPARE(s.messages().shown.size(), 2);
        QCOMPARE(b.grid().currentRow(), 3);
        QVERIFY(b.TEXT2->isVisible());
        QCOMPARE(b.TEXT2->text(), QStringLiteral("c"));
    }

    void backspaceOnATestNameEmptiesTheSearch()
    {
        BillingSession s;
        s.open();
        FRMBILL &b = s.bill();
        // Both search fields start non-empty, so finding them empty afterwards proves that the key
        // cleared them.
        b.party.TEST_TEXT = "LIP";
        b.party.TEST_PREFIX = "LI";
        s.toCell(1, 1);
        press(b.MF2, Qt::Key_Backspace);
        QVERIFY(b.party.TEST_TEXT.isEmpty());
        QVERIFY(b.party.TEST_PREFIX.isEmpty());
        QVERIFY(!b.TEXT2->isVisible());
    }

    void deletingALineClosesTheGapAndSumsAgain()
    {
        BillingSession s;
        s.open();
        FRMBILL &b = s.bill();
        for (int row = 1; row <= 5; ++row)
            fill(b, row, QStringLiteral("T%1").arg(row), QString::number(row * 100));
        // The trailing zero shows that a quantity is rewritten as a number when its line moves up:
        // 2.50 arrives in row 3 as 2.5.
        b.grid().setText(4, 2, "2.50");
        s.toCell(3, 6);
        press(b.MF2, Qt::Key_F7);
        QCOMPARE(s.line(3).at(0), QStringLiteral("T4"));
        QCOMPARE(s.line(3).at(1), QStringLiteral("2.5"));
        QCOMPARE(s.line(3).at(14), QStringLiteral("PLACE 4"));
        QCOMPARE(s.line(4).at(14), QStringLiteral("PLACE 5"));
        QVERIFY(s.line(5).join("").isEmpty());
        QCOMPARE(b.BILL_TOTAL, qint64(100 + 200 + 400 + 500));
        QCOMPARE(b.LBLTOT->text(), QStringLiteral("1200.00"));
        QCOMPARE(b.grid().currentRow(), 5);
        QCOMPARE(b.grid().currentColumn(), 4);
        QCOMPARE(b.grid().background(5, 4), FormBase::FocusRed);

        // Deleting the only line left shows a total of nothing, not the old one.
        for (int row = 4; row >= 1; --row) {
            // Remaining lines close up after each deletion, so row 1 is the one to delete every
            // time; the loop variable only counts the four lines left.
            b.grid().setCurrentCell(1, 1);
            press(b.MF2, Qt::Key_F7);
        }
        QCOMPARE(b.LBLTOT->text(), QStringLiteral(".00"));
        QCOMPARE(b.BILL_TOTAL, qint64(0));
    }

    void f12MarksAndUnmarksALine()
    {
        BillingSession s;
        s.open();
        FRMBILL &b = s.bill();
        fill(b, 1, "CBC", "300");
        // Starting from 10 shows that only a plain 1 counts as marked: the first F12 turns 10 into
        // 1, the second turns 1 into 0.
        b.grid().setText(1, 9, "10");
        s.toCell(1, 3);
        press(b.MF2, Qt::Key_F12);
        QCOMPARE(b.grid().text(1, 9), QStringLiteral("1"));
        QCOMPARE(b.grid().currentColumn(), 9);
        // The table itself counts from 0, so this is the name in grid row 1, column 1. The pointer
        // is used again after the second F12, which relies on marking restyling the item without
        // replacing it.
        QTableWidgetItem *name = b.MF2->item(0, 0);
        QCOMPARE(name->foreground().color(), FormBase::FocusRed);
        QVERIFY(name->font().bold());
        press(b.MF2, Qt::Key_F12);
        QCOMPARE(b.grid().text(1, 9), QStringLiteral("0"));
        QCOMPARE(name->foreground().color(), QColor(0, 0, 0));
        // Unmarking restores the black colour but leaves the name bold.
        QVERIFY(name->font().bold());
    }

    void f2LeavesTheGrid_data()
    {
        QTest::addColumn<int>("licMode");
        QTest::addColumn<QString>("next");
        QTest::newRow("ordinary") << 0 << "txtdisp";
        QTest::newRow("proposal") << 1 << "TXT_SALES_PER";
    }
    void f2LeavesTheGrid()
    {
        QFETCH(int, licMode);
        QFETCH(QString, next);
        BillingSession s;
        s.settings().D_LIC_MOD = qint16(licMode);
        s.open();
        FRMBILL &b = s.bill();
        // Set beforehand so that the later check proves F2 resets it.
        s.session().SP_PICKED = true;
        s.toCell(1, 2);
        press(b.MF2, Qt::Key_F2);
        QCOMPARE(QApplication::focusWidget()->objectName(), next);
        // TXT_SALES_PER is painted red in both cases, even when the focus goes to txtdisp.
        QCOMPARE(backgroundOf(b.TXT_SALES_PER), FormBase::FocusRed);
        QVERIFY(!s.session().SP_PICKED);
        // The cell that was left is remembered in the session as row 1, column 2, and its
        // background turns pale yellow.
        QCOMPARE(s.session().GRID_ROW, 1);
        QCOMPARE(s.session().GRID_COL, 2);
        QCOMPARE(b.grid().background(1, 2), FormBase::PaleYellow);
    }

    void escapeInTheGridOnlyAsks()
    {
        BillingSession s;
        s.open();
        FRMBILL &b = s.bill();
        s.toCell(2, 3);
        // The refusal has to be in place before Escape is pressed, because the question is
        // answered during that key press.
        s.messages().answer(false);
        press(b.MF2, Qt::Key_Escape);
        QCOMPARE(s.messages().questions, QStringList{"DO WANT TO QUIT "});
        QVERIFY(!b.TEXT2->isVisible());
        QVERIFY(b.grid().text(2, 3).isEmpty());
        QVERIFY(b.isVisible());
    }

    void aKeyOnANoLineGoesToTheTotalBox()
    {
        BillingSession s;
        s.open();
        FRMBILL &b = s.bill();
        b.grid().setText(1, 1, "NO");
        s.toCell(1, 1);
        press(b.MF2, Qt::Key_Return);
        QCOMPARE(s.messages().shown, QStringList{"MF2 KEYPRESS"});
        QVERIFY(b.LBLTOT->hasFocus());
        QCOMPARE(b.grid().currentColumn(), 2);
    }

    void aFullGridTakesNoFurtherLine()
    {
        BillingSession s;
        s.open();
        FRMBILL &b = s.bill();
        for (int row = 1; row <= 104; ++row)
            fill(b, row, QStringLiteral("T%1").arg(row), "10");
        // Enter on column 8 would normally open the next row. On row 104 it returns to column 1 of
        // the same row and shows the message, while the total stands at 104 x 10 = 1040.
        s.toCell(104, 8);
        press(b.MF2, Qt::Key_Return);
        QCOMPARE(s.messages().shown, QStringList{"THE BILL IS FULL: IT TAKES NO MORE THAN 104 TESTS"});
        QCOMPARE(b.grid().currentRow(), 104);
        QCOMPARE(b.grid().currentColumn(), 1);
        QCOMPARE(b.BILL_TOTAL, qint64(1040));
    }
};

// The moc include after this is needed because the Q_OBJECT class is defined in a .cpp file; Qt
// Test finds the private slots through that generated meta-object.
PATHLAB_TEST(FrmbillGridTest)
#include "frmbill_grid_test.moc"
