#include "purchase/formulation_session.h"
#include "support/test_registry.h"

#include <QLabel>
#include <QListWidget>

// The formulation's grid under the keyboard: its amounts (to two decimals
// after typing, as they come from the list), the row check, the total and
// the line delete.
class FrmnmGridTest : public QObject
{
    Q_OBJECT

private slots:
    // A raw material taken by Enter in its cell, then a quantity or rate
    // typed. One that is no amount is refused in its cell, which keeps what
    // it held: it once counted by the number it began with.
    void amountsOfTypedLines_data()
    {
        QTest::addColumn<QString>("letters");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal"); // empty: taken
        QTest::addColumn<QStringList>("line");
        const QStringList alum{"ALUM", "1", "12.5", "12.5", "KG"};
        QTest::newRow("ALUM, QTY 2") << "al" << 2 << "2" << "" << QStringList{"ALUM", "2", "12.5", "25", "KG"};
        QTest::newRow("REAGENT, QTY 1") << "r" << 2 << "1" << "" << QStringList{"REAGENT", "1", "0.333", "0.33", "ML"};
        QTest::newRow("REAGENT, QTY 3") << "r" << 2 << "3" << "" << QStringList{"REAGENT", "3", "0.333", "1", "ML"};
        QTest::newRow("a typed AMOUNT") << "al" << 4 << "40" << "" << QStringList{"ALUM", "1", "12.5", "40", "KG"};
        QTest::newRow("a QTY in thousands")
            << "al" << 2 << "1,000" << "" << QStringList{"ALUM", "1000", "12.5", "12500", "KG"};
        QTest::newRow("QTY of letters") << "al" << 2 << "abc" << "QUANTITY IS NOT CORRECT" << alum;
        QTest::newRow("RATE 5 and letters") << "al" << 3 << "5kg" << "RATE IS NOT CORRECT" << alum;
        QTest::newRow("a negative QTY") << "al" << 2 << "-3" << "QUANTITY IS NOT CORRECT" << alum;
    }
    void amountsOfTypedLines()
    {
        QFETCH(QString, letters);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(QStringList, line);
        FormulationSession s;
        s.open();
        FRMNM &w = s.window();
        s.toCell(1, 1);
        s.pick(letters);
        QCOMPARE(w.items().cells().currentColumn(), 2);
        s.toCell(1, column);
        s.enterCell(typed);
        QCOMPARE(s.cells(1), line);
        if (!refusal.isEmpty()) {
            QCOMPARE(s.messages().shown, QStringList{refusal});
            QVERIFY(w.TEXT2->hasFocus());
            QCOMPARE(w.TEXT2->text(), typed);
            return;
        }
        // Quantity and rate work the total out; a typed amount leaves it.
        QCOMPARE(w.LBLTOT->text(), column == 4 ? QString() : line.at(3));
        QCOMPARE(w.items().cells().currentRow(), 1);
        QCOMPARE(w.items().cells().currentColumn(), column + 1);
    }

    // Enter in the cell gives the amount to two decimals, the list as it comes;
    // the list's pick leaves the total and the cursor on the quantity.
    void aRawMaterialFromTheList()
    {
        FormulationSession s;
        s.open();
        FRMNM &w = s.window();
        s.toCell(1, 1);
        s.pick("s");
        QCOMPARE(s.cells(1).at(3), QStringLiteral("0.13"));

        s.toCell(2, 1);
        QTest::keyClicks(w.MF2, "r");
        QCOMPARE(w.items().lastMatch(), qint16(3));
        QTest::keyClick(w.TEXT2, Qt::Key_Down);
        QVERIFY(w.List1->hasFocus());
        QCOMPARE(w.List1->currentItem()->text(), QStringLiteral("SODA"));
        QTest::keyClick(w.List1, Qt::Key_Return);
        QCOMPARE(s.cells(2), (QStringList{"SODA", "1", "0.125", "0.125", "GM"}));
        QVERIFY(!w.List1->isVisible());
        QVERIFY(w.MF2->hasFocus());
        QCOMPARE(w.items().cells().currentColumn(), 2);
        QVERIFY(w.LBLTOT->text().isEmpty());
        QCOMPARE(w.UNIT_TEXT, QStringLiteral("GM"));
    }

    // A raw material is typed only below a line that holds one: each refused
    // key moves the cursor up one line.
    void theRowCheck()
    {
        FormulationSession s;
        s.open();
        FRMNM &w = s.window();
        s.fill(1, {"ALUM", "1", "12.5", "12.5", "KG"});
        s.fill(2, {"ACID", "1", "8.5", "8.5", "LTR"});
        s.toCell(7, 1);
        QTest::keyClicks(w.MF2, "a");
        QCOMPARE(s.messages().shown, QStringList{"INVALID SL.NO5"});
        QCOMPARE(w.items().cells().currentRow(), 6);
        QTest::keyClicks(w.MF2, "aaa");
        QCOMPARE(s.messages().shown.last(), QStringLiteral("INVALID SL.NO2"));
        QCOMPARE(w.items().cells().currentRow(), 3);
        QVERIFY(!w.TEXT2->isVisible());
        QTest::keyClicks(w.MF2, "a");
        QCOMPARE(s.messages().shown.size(), 4);
        QVERIFY(w.TEXT2->isVisible());
    }

    // The total counts every line with an amount above 0; a zero line is passed over.
    void theTotal()
    {
        FormulationSession s;
        s.open();
        FRMNM &w = s.window();
        s.fill(1, {"ALUM", "1", "10", "10", "KG"});
        s.fill(2, {"ACID", "0", "8.5", "0", "LTR"});
        s.fill(3, {"SODA", "5", "1", "5", "GM"});
        s.toCell(1, 5);
        QTest::keyClick(w.MF2, Qt::Key_Return);
        QCOMPARE(w.LBLTOT->text(), QStringLiteral("15"));
        QCOMPARE(w.items().cells().currentRow(), 2);
        QCOMPARE(w.items().cells().currentColumn(), 1);
    }

    // F7 on line 2 of four: lines 3 and 4 move up, their numbers rewritten, line 4 emptied.
    void f7DeletesALine()
    {
        FormulationSession s;
        s.open();
        FRMNM &w = s.window();
        s.fill(1, {"ALUM", "1", "12.5", "12.5", "KG"});
        s.fill(2, {"ACID", "1", "8.5", "8.5", "LTR"});
        s.fill(3, {"SODA", "2.50", "", "4", "GM"});
        s.fill(4, {"BORAX", "1", "3", "3", ""});
        s.toCell(2, 4);
        QTest::keyClick(w.MF2, Qt::Key_F7);
        QCOMPARE(s.cells(2), (QStringList{"SODA", "2.5", "0", "4", "GM"}));
        QCOMPARE(s.cells(3), (QStringList{"BORAX", "1", "3", "3", ""}));
        QCOMPARE(s.cells(4), QStringList(5, QString()));
        QCOMPARE(w.LBLTOT->text(), QStringLiteral("19.5"));
    }
};

PATHLAB_TEST(FrmnmGridTest)
#include "frmnm_grid_test.moc"
