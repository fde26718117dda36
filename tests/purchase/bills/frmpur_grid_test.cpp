#include "purchase/bills/item_grid.h"
#include "purchase/bills/purchase_session.h"
#include "support/test_registry.h"
#include "ui/grid_cell_editor.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>

// The item grid under the keyboard: the row check, Enter walking the lines,
// the cell box, the line delete and the total.
class FrmpurGridTest : public QObject
{
    Q_OBJECT

private slots:
    // A name cannot be typed below an empty line: the cursor climbs one line per refused key.
    void aNameIsRefusedBelowAnEmptyLine()
    {
        PurchaseSession s;
        s.open();
        FRMPUR &w = s.window();
        GridCellEditor &cells = w.items().cells();
        for (int row = 1; row <= 3; ++row)
            s.fill(row, {"ALUM", "1", "12.35", "12.35", "KG"});
        s.toCell(5, 1);
        QTest::keyClicks(w.MF2, "b");
        QCOMPARE(s.messages().shown, QStringList{"INVALID SL.NO3"});
        QCOMPARE(cells.currentRow(), 4);
        QVERIFY(!w.TEXT2->isVisible());
        QTest::keyClicks(w.MF2, "b"); // row 4 lies under a filled line
        QCOMPARE(s.messages().shown.size(), 1);
        QVERIFY(w.TEXT2->isVisible());
        QCOMPARE(w.List1->currentItem()->text(), QStringLiteral("BORAX"));

        // Enter and Backspace on a name are keys too; row 1 is never refused.
        QTest::keyClick(w.TEXT2, Qt::Key_Return);
        s.toCell(7, 1);
        QTest::keyClick(w.MF2, Qt::Key_Return);
        QCOMPARE(s.messages().shown.last(), QStringLiteral("INVALID SL.NO5"));
        QCOMPARE(cells.currentRow(), 6);
        const int shown = int(s.messages().shown.size());
        s.toCell(1, 1);
        QTest::keyClicks(w.MF2, "x");
        QCOMPARE(s.messages().shown.size(), shown);
        QVERIFY(w.TEXT2->isVisible());
    }

    // The check is the name column's alone: a quantity may be typed on any line.
    void aQuantityIsTakenOnAnyLine()
    {
        PurchaseSession s;
        s.open();
        FRMPUR &w = s.window();
        s.toCell(6, 2);
        s.enterCell("5");
        QVERIFY(s.messages().shown.isEmpty());
        QCOMPARE(s.cells(6), (QStringList{"", "5", "", "0", ""}));
        QCOMPARE(w.items().cells().currentColumn(), 3);
    }

    void enterWalksTheLine()
    {
        PurchaseSession s;
        s.open();
        FRMPUR &w = s.window();
        GridCellEditor &cells = w.items().cells();
        // On an empty name Enter opens the list on its first entry and the box over the cell.
        s.toCell(1, 1);
        QTest::keyClick(w.MF2, Qt::Key_Return);
        QVERIFY(w.List1->isVisible());
        QCOMPARE(w.List1->currentRow(), 0);
        QVERIFY(w.TEXT2->isVisible());
        QVERIFY(w.TEXT2->hasFocus());
        QCOMPARE(w.TEXT2->geometry().topLeft(),
                 w.MF2->viewport()->mapTo(&w, w.MF2->visualItemRect(w.MF2->item(0, 0)).topLeft()));
        QTest::keyClick(w.TEXT2, Qt::Key_Return); // ACID, the highlighted entry
        QCOMPARE(s.cells(1), (QStringList{"ACID", "1", "8.5", "8.5", "LTR"}));

        // On a filled name Enter goes to the quantity, then column by column without opening the box.
        s.toCell(1, 1);
        QTest::keyClick(w.MF2, Qt::Key_Return);
        QCOMPARE(cells.currentColumn(), 2);
        QVERIFY(!w.TEXT2->isVisible());
        for (int column = 3; column <= 5; ++column) {
            QTest::keyClick(w.MF2, Qt::Key_Return);
            QCOMPARE(cells.currentColumn(), column);
        }
        // Enter in the unit sums the lines and goes to the next line's name.
        w.LBLTOT->clear();
        QTest::keyClick(w.MF2, Qt::Key_Return);
        QCOMPARE(w.LBLTOT->text(), QStringLiteral("8.5"));
        QCOMPARE(cells.currentRow(), 2);
        QCOMPARE(cells.currentColumn(), 1);

        // On the last line it stays on the last line.
        for (int row = 1; row <= 104; ++row)
            s.fill(row, {"ACID", "1", "1", "1", ""});
        s.toCell(104, 5);
        QTest::keyClick(w.MF2, Qt::Key_Return);
        QCOMPARE(cells.currentRow(), 104);
        QCOMPARE(cells.currentColumn(), 1);
        QCOMPARE(w.LBLTOT->text(), QStringLiteral("104"));
    }

    // A quantity, rate or amount is read as the money boxes read theirs:
    // well-grouped digits whole, written as the figure read. Anything else
    // (no amount as a whole, a negative, beyond the amounts' range) is refused
    // with a message naming the cell: the cell and the total keep what they
    // had, and the box keeps the text for the person to mend.
    void figuresAreReadOneWay_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // empty: taken
        QTest::addColumn<QStringList>("line");
        const QStringList kept{"ALUM", "2", "12.35", "25", "KG"};
        QTest::newRow("twenty-digit quantity") << 2 << "12345678901234567890" << "QUANTITY IS NOT CORRECT" << kept;
        QTest::newRow("quantity too large for a number") << 2 << "1e999" << "QUANTITY IS NOT CORRECT" << kept;
        QTest::newRow("quantity whose amount is too large")
            << 2 << "100000000000" << "QUANTITY IS NOT CORRECT" << kept;
        QTest::newRow("twenty-digit rate") << 3 << "99999999999999999999" << "RATE IS NOT CORRECT" << kept;
        QTest::newRow("rate whose amount is too large") << 3 << "-600000000000" << "RATE IS NOT CORRECT" << kept;
        QTest::newRow("fourteen-digit amount") << 4 << "12345678901234" << "AMOUNT IS NOT CORRECT" << kept;
        QTest::newRow("large quantity in range")
            << 2 << "10000" << "" << QStringList{"ALUM", "10000", "12.35", "123500", "KG"};
        // Once read by the number they begin with: "10abc" as 10, "1,000" as 1.
        QTest::newRow("a word after the rate") << 3 << "10abc" << "RATE IS NOT CORRECT" << kept;
        QTest::newRow("letters for a quantity") << 2 << "abc" << "QUANTITY IS NOT CORRECT" << kept;
        QTest::newRow("a comma that groups nothing") << 2 << "1,5" << "QUANTITY IS NOT CORRECT" << kept;
        QTest::newRow("a negative quantity") << 2 << "-3" << "QUANTITY IS NOT CORRECT" << kept;
        QTest::newRow("a negative rate") << 3 << "-250" << "RATE IS NOT CORRECT" << kept;
        QTest::newRow("a group of two") << 3 << "5,00" << "RATE IS NOT CORRECT" << kept;
        QTest::newRow("letter O for a nought") << 4 << "5O" << "AMOUNT IS NOT CORRECT" << kept;
        QTest::newRow("a rate in thousands") << 3 << "1,000" << "" << QStringList{"ALUM", "2", "1000", "2000", "KG"};
        QTest::newRow("a rate with decimals")
            << 3 << "2,500.50" << "" << QStringList{"ALUM", "2", "2500.5", "5001", "KG"};
        QTest::newRow("an amount the Indian way")
            << 4 << "1,00,000" << "" << QStringList{"ALUM", "2", "12.35", "100000", "KG"};
    }
    void figuresAreReadOneWay()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QStringList, line);
        PurchaseSession s;
        s.open();
        FRMPUR &w = s.window();
        s.toCell(1, 1);
        s.pick("al");
        s.enterCell("2");
        QCOMPARE(w.LBLTOT->text(), QStringLiteral("25"));
        s.toCell(1, column);
        s.enterCell(typed);
        QCOMPARE(s.cells(1), line);
        if (message.isEmpty()) {
            QVERIFY(s.messages().shown.isEmpty());
            QVERIFY(!w.TEXT2->isVisible());
            return;
        }
        QCOMPARE(s.messages().shown, QStringList{message});
        QCOMPARE(w.LBLTOT->text(), QStringLiteral("25"));
        QVERIFY(w.TEXT2->isVisible());
        QCOMPARE(w.TEXT2->text(), typed);
        QCOMPARE(w.items().cells().currentColumn(), column);
    }

    // A character on the quantity opens the box showing it, the caret after it.
    void aCharacterOpensTheBox()
    {
        PurchaseSession s;
        s.open();
        FRMPUR &w = s.window();
        s.toCell(1, 2);
        QTest::keyClicks(w.MF2, "5");
        QVERIFY(w.TEXT2->isVisible());
        QCOMPARE(w.TEXT2->text(), QStringLiteral("5"));
        QCOMPARE(w.TEXT2->cursorPosition(), 1);
        QVERIFY(!w.List1->isVisible());
    }

    // Quantities and rates work the amount out (plus 0.1, rounded); a typed amount stays.
    void amountsFollowQuantityAndRate()
    {
        PurchaseSession s;
        s.open();
        FRMPUR &w = s.window();
        GridCellEditor &cells = w.items().cells();
        s.toCell(1, 1);
        s.pick("al");
        s.enterCell("2.5");
        QCOMPARE(cells.currentColumn(), 3);
        s.enterCell("3");
        QCOMPARE(s.cells(1), (QStringList{"ALUM", "2.5", "3", "8", "KG"}));
        QCOMPARE(w.LBLTOT->text(), QStringLiteral("8"));
        QCOMPARE(cells.currentColumn(), 4);
        s.enterCell("500");
        QCOMPARE(s.cells(1).at(3), QStringLiteral("500"));
        QCOMPARE(w.LBLTOT->text(), QStringLiteral("8")); // a typed amount is not summed until the line ends
        QCOMPARE(cells.currentColumn(), 5);

        // An empty quantity counts as 0 at the rate (a quantity that is no
        // amount is refused: figuresAreReadOneWay).
        s.fill(2, {"ACID", "", "", "", ""});
        s.toCell(2, 3);
        s.enterCell("40");
        QCOMPARE(s.cells(2), (QStringList{"ACID", "", "40", "0", ""}));
    }

    // Typing searches the whole list by the first letters.
    void theNameSearch()
    {
        PurchaseSession s;
        s.open();
        FRMPUR &w = s.window();
        s.toCell(1, 1);
        QTest::keyClicks(w.MF2, "A");
        QCOMPARE(w.List1->currentItem()->text(), QStringLiteral("ACID")); // the first entry too
        QTest::keyClicks(w.TEXT2, "L");
        QCOMPARE(w.List1->currentItem()->text(), QStringLiteral("ALUM"));
        QTest::keyClicks(w.TEXT2, "C");
        QCOMPARE(w.items().searchText(), QStringLiteral("AL"));
        QCOMPARE(w.List1->currentItem()->text(), QStringLiteral("ALUM"));
        QCOMPARE(w.TEXT2->text(), QStringLiteral("ALC"));
        QCOMPARE(w.TEXT2->cursorPosition(), 2);
        QTest::keyClicks(w.TEXT2, "U ");
        QCOMPARE(w.items().searchText(), QStringLiteral("ALU "));
        QCOMPARE(w.List1->currentItem()->text(), QStringLiteral("ALUM"));

        // Down goes into the list on the entry after the last match; Enter there takes it.
        QTest::keyClick(w.TEXT2, Qt::Key_Down);
        QVERIFY(w.List1->hasFocus());
        QCOMPARE(w.List1->currentItem()->text(), QStringLiteral("BORAX"));
        QTest::keyClick(w.List1, Qt::Key_Return);
        QCOMPARE(s.cells(1), (QStringList{"BORAX", "1", "0", "0", ""}));
        QVERIFY(!w.List1->isVisible());
        QVERIFY(!w.TEXT2->isVisible());
        QVERIFY(w.MF2->hasFocus());
        QCOMPARE(w.items().cells().currentColumn(), 2);
        QVERIFY(w.items().searchText().isEmpty());

        // Backspace on the grid's name shortens the search without opening anything.
        s.toCell(2, 1);
        QTest::keyClicks(w.MF2, "b");
        QTest::keyClick(w.TEXT2, Qt::Key_Escape);
        w.TEXT2->hide();
        s.toCell(2, 1);
        QTest::keyClick(w.MF2, Qt::Key_Backspace);
        QVERIFY(w.items().searchText().isEmpty());
        QVERIFY(!w.TEXT2->isVisible());
        QTest::keyClick(w.MF2, Qt::Key_Backspace);
        QVERIFY(w.items().searchText().isEmpty());
    }

    // Enter fills the line with the raw material typed: a name typed in full or
    // in part, in any letters; a typed name that matches nothing fills nothing.
    void theRawMaterialTypedFillsTheLine_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("line");
        QTest::newRow("acid") << "acid" << QStringList{"ACID", "1", "8.5", "8.5", "LTR"};
        QTest::newRow("ALUM") << "ALUM" << QStringList{"ALUM", "1", "12.35", "12.35", "KG"};
        QTest::newRow("bo") << "bo" << QStringList{"BORAX", "1", "0", "0", ""};
        QTest::newRow("acx") << "acx" << QStringList(5, QString());
        QTest::newRow("x") << "x" << QStringList(5, QString());
    }
    void theRawMaterialTypedFillsTheLine()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, line);
        PurchaseSession s;
        s.open();
        s.toCell(1, 1);
        s.pick(typed);
        QCOMPARE(s.cells(1), line);
        QCOMPARE(s.messages().shown,
                 line.first().isEmpty() ? QStringList{"BARCODE NOT FOUND"} : QStringList());
    }

    // A raw material without price or unit gives 0 and nothing, never the line before's.
    void aMaterialWithoutPriceOrUnit()
    {
        PurchaseSession s;
        s.open();
        FRMPUR &w = s.window();
        s.toCell(1, 1);
        s.pick("al");
        QCOMPARE(s.cells(1), (QStringList{"ALUM", "1", "12.35", "12.35", "KG"}));
        QCOMPARE(w.LBLTOT->text(), QString()); // a pick does not sum
        s.toCell(2, 1);
        s.pick("b");
        QCOMPARE(s.cells(2), (QStringList{"BORAX", "1", "0", "0", ""}));
    }

    // A name gone from the master, or found by its code from the list.
    void namesNotFoundAndFoundByCode()
    {
        PurchaseSession s;
        s.open();
        FRMPUR &w = s.window();
        GridCellEditor &cells = w.items().cells();
        s.db().exec("UPDATE SCHEEMR SET SG_NAME = 'ALUMINA', SG_CODE = 'ALUM' WHERE SG_CODE = '2'");
        s.db().exec("DELETE FROM SCHEEMR WHERE SG_NAME = 'BORAX'");
        s.toCell(1, 1);
        s.pick("b");
        QCOMPARE(s.messages().shown, QStringList{"BARCODE NOT FOUND"});
        QCOMPARE(s.cells(1), QStringList(5, QString()));
        // The name stays in its box to be put right.
        QCOMPARE(cells.currentRow(), 1);
        QCOMPARE(cells.currentColumn(), 1);
        QVERIFY(w.TEXT2->hasFocus());
        QCOMPARE(w.TEXT2->text(), QStringLiteral("b"));
        QCOMPARE(w.items().searchText(), QStringLiteral("b")); // the search stays as it was
        QTest::keyClick(w.TEXT2, Qt::Key_Escape);
        w.TEXT2->hide();

        // In the list a name that is no longer stored falls back to the codes.
        s.toCell(1, 1);
        QTest::keyClick(w.MF2, Qt::Key_Backspace);
        QTest::keyClicks(w.MF2, "a");
        QTest::keyClick(w.TEXT2, Qt::Key_Down);
        w.List1->setCurrentRow(1);
        QTest::keyClick(w.List1, Qt::Key_Return);
        QCOMPARE(s.cells(1), (QStringList{"ALUMINA", "1", "12.35", "12.35", "KG"}));

        // Neither name nor code: the box stays open over the name.
        s.toCell(2, 1);
        QTest::keyClicks(w.MF2, "b");
        QTest::keyClick(w.TEXT2, Qt::Key_Down);
        w.List1->setCurrentRow(2);
        QTest::keyClick(w.List1, Qt::Key_Return);
        QCOMPARE(s.messages().shown.last(), QStringLiteral("BARCODE NOT FOUND"));
        QVERIFY(!w.List1->isVisible());
        QVERIFY(w.TEXT2->isVisible());
        QVERIFY(w.TEXT2->hasFocus());
        QCOMPARE(s.cells(2), QStringList(5, QString()));
    }

    // F7: the lines below move up with their units, the last one's row is emptied.
    void f7DeletesALine()
    {
        PurchaseSession s;
        s.open();
        FRMPUR &w = s.window();
        GridCellEditor &cells = w.items().cells();
        for (int row = 1; row <= 5; ++row)
            s.fill(row, {QStringLiteral("ITEM %1").arg(row), "1", "10", QString::number(row * 10), QStringLiteral("U%1").arg(row)});
        s.fill(4, {"ITEM 4", "2.50", "10", "40", "U4"});
        s.fill(5, {"ITEM 5", "abc", "10", "50", "U5"});
        s.toCell(3, 2);
        QTest::keyClick(w.MF2, Qt::Key_F7);
        QCOMPARE(s.cells(3), (QStringList{"ITEM 4", "2.5", "10", "40", "U4"}));
        QCOMPARE(s.cells(4), (QStringList{"ITEM 5", "0", "10", "50", "U5"}));
        QCOMPARE(s.cells(5), QStringList(5, QString()));
        QCOMPARE(w.LBLTOT->text(), QStringLiteral("120"));
        QCOMPARE(cells.currentRow(), 5);
        QCOMPARE(cells.currentColumn(), 4);

        // The last line of a full grid: only its row is emptied.
        for (int row = 1; row <= 104; ++row)
            s.fill(row, {"ACID", "1", "1", "1", ""});
        s.toCell(104, 1);
        QTest::keyClick(w.MF2, Qt::Key_F7);
        QCOMPARE(s.cells(104), QStringList(5, QString()));
        QCOMPARE(s.cells(103).first(), QStringLiteral("ACID"));
        QCOMPARE(w.LBLTOT->text(), QStringLiteral("103"));
    }

    // F2 goes on to "Disc %"; the cell left keeps the colour of a cell the cursor left.
    void f2LeavesForTheDiscount()
    {
        PurchaseSession s;
        s.open();
        FRMPUR &w = s.window();
        s.toCell(3, 4);
        QCOMPARE(w.items().cells().background(3, 4), FormBase::FocusRed);
        QTest::keyClick(w.MF2, Qt::Key_F2);
        QVERIFY(w.txtdisp->hasFocus());
        QCOMPARE(w.items().cells().background(3, 4), FormBase::PaleYellow);
    }
};

PATHLAB_TEST(FrmpurGridTest)
#include "frmpur_grid_test.moc"
