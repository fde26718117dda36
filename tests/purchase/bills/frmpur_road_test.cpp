/*
 * Takes one purchase bill through its whole life in a single test, run once per database engine.
 * Each stage builds on the one before: the typed line gives the figures, the save puts them in PUR
 * and DPUR, the load reads them back into the window and the delete empties both tables. A step
 * that goes wrong therefore tends to fail the later checks too, so look at the first failure. The
 * keyboard drives the entry, while labels, cells and stored rows are compared in between.
 */
#include "purchase/bills/item_grid.h"
#include "purchase/bills/purchase_session.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "ui/grid_cell_editor.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTest>

// A purchase bill from the keyboard, as a new user enters it: opened,
// typed, totalled, saved, loaded back by its number and deleted.
class FrmpurRoadTest : public QObject
{
    Q_OBJECT

private slots:
    void aBillFromOpeningToDeletion_data() { PATHLAB_ENGINE_ROWS() }
    void aBillFromOpeningToDeletion()
    {
        QFETCH(QString, engine);
        PurchaseSession s(engine);
        s.open();
        FRMPUR &w = s.window();
        GridCellEditor &cells = w.items().cells();
        const QString today = QDate::currentDate().toString("dd-MM-yyyy");

        // The window opens on bill 1, today, the default GST, the focus in the bill number.
        QCOMPARE(w.windowTitle(), QStringLiteral("PURCHASE ENTRY SYSTEM"));
        QCOMPARE(w.txtkot->text(), QStringLiteral("1"));
        QCOMPARE(w.txtdt->text(), today);
        QCOMPARE(w.TXTTXP->text(), QStringLiteral("18"));
        QVERIFY(w.txtdisp->text().isEmpty());
        QVERIFY(w.txtname->text().isEmpty());
        // The window system hands over the focus some time after the window is shown, so this
        // check waits.
        QTRY_VERIFY(w.txtkot->hasFocus());
        QCOMPARE(backgroundOf(w.txtkot), FormBase::FocusRed);
        // Row 0 carries the headings and column 0 the line numbers; the 104 lines counted below
        // leave the heading row out.
        QCOMPARE((QStringList{cells.text(0, 1), cells.text(0, 2), cells.text(0, 3), cells.text(0, 4), cells.text(0, 5)}),
                 (QStringList{"DESCRIPTION", "QTY.", "RATE", "AMOUNT", "UNIT"}));
        QCOMPARE(cells.text(1, 0), QStringLiteral("1"));
        QCOMPARE(cells.text(104, 0), QStringLiteral("104"));
        QCOMPARE(cells.lineCount(), 104);
        QCOMPARE(w.List1->count(), 3);
        QVERIFY(!w.List1->isVisible());

        // Enter leads from the number to the date and the party, then to line 1 of the grid.
        s.type(w.txtkot, "");
        // Typing an empty text still presses Enter, which moves on and leaves the proposed number
        // and date as they are.
        QVERIFY(w.txtdt->hasFocus());
        s.type(w.txtdt, "");
        QVERIFY(w.txtname->hasFocus());
        s.type(w.txtname, "SHARMA TRADERS");
        QVERIFY(w.MF2->hasFocus());
        QCOMPARE(cells.currentRow(), 1);

        // "al" finds ALUM, never ACID; Enter takes its line.
        QTest::keyClicks(w.MF2, "a");
        QVERIFY(w.TEXT2->isVisible());
        QVERIFY(w.List1->isVisible());
        QTest::keyClicks(w.TEXT2, "l");
        QCOMPARE(w.List1->currentItem()->text(), QStringLiteral("ALUM"));
        QCOMPARE(w.TEXT2->text(), QStringLiteral("al"));
        QTest::keyClick(w.TEXT2, Qt::Key_Return);
        // Taking an item fills in quantity 1 and the master's rate, and the amount is still the
        // unrounded 12.35.
        QCOMPARE(s.cells(1), (QStringList{"ALUM", "1", "12.35", "12.35", "KG"}));
        // The cursor lands on the quantity, column 2, so the next figure typed replaces the 1.
        QCOMPARE(cells.currentColumn(), 3 - 1);
        QVERIFY(!w.List1->isVisible());
        QVERIFY(!w.TEXT2->isVisible());
        QVERIFY(w.MF2->hasFocus());

        // A quantity of 3 gives 37 and the total follows.
        s.enterCell("3");
        // 3 x 12.35 is 37.05, and an amount worked out from a typed quantity is rounded to whole
        // units: 37.
        QCOMPARE(s.cells(1), (QStringList{"ALUM", "3", "12.35", "37", "KG"}));
        QCOMPARE(w.LBLTOT->text(), QStringLiteral("37"));
        QCOMPARE(cells.currentRow(), 1);
        QCOMPARE(cells.currentColumn(), 3);

        // F2, "Disc %" 10, "GST %" 18 and Enter store the bill.
        QTest::keyClick(w.MF2, Qt::Key_F2);
        QVERIFY(w.txtdisp->hasFocus());
        s.type(w.txtdisp, "10");
        QVERIFY(w.TXTTXP->hasFocus());
        // 10 % of 37 is 3.70; the discount keeps its decimals, unlike the line amount.
        QCOMPARE(w.lbldisamt->text(), QStringLiteral("3.70"));
        s.type(w.TXTTXP, "18");

        // A refused or failed save shows a message, so this fails first, with the reason, before
        // the missing rows do.
        QCOMPARE(s.messages().shown, QStringList());
        Database &db = s.db();
        const auto line = db.firstRow("SELECT * FROM PUR");
        QVERIFY(line);
        QCOMPARE(line->value("BILL_NO").toLongLong(), 1LL);
        // The box shows day-month-year, but the table holds the ISO form.
        QCOMPARE(line->value("BILL_DT").toString(), QDate::currentDate().toString(Qt::ISODate));
        // Nobody typed a counter, its box being hidden; the line is stored with 1.
        QCOMPARE(line->value("TBL_NO").toInt(), 1);
        QCOMPARE(line->value("WT_NAME").toString(), QStringLiteral("SHARMA TRADERS"));
        QCOMPARE(line->value("SL").toInt(), 1);
        QCOMPARE(line->value("ICODE").toInt(), 0);
        QCOMPARE(line->value("ITEM").toString(), QStringLiteral("ALUM"));
        QCOMPARE(line->value("QTY").toDouble(), 3.0);
        QCOMPARE(line->value("RATE").toDouble(), 12.35);
        QCOMPARE(line->value("AMOUNT").toDouble(), 37.0);
        // The line's own tax stays 0; the GST is kept in the bill's DPUR row alone.
        QCOMPARE(line->value("TAX").toDouble(), 0.0);
        QCOMPARE(line->value("UNIT").toString(), QStringLiteral("KG"));
        // The line and the DPUR row carry the same time, the one the window holds in TM.
        QCOMPARE(line->value("TIME").toString(), w.TM);
        const auto header = db.firstRow("SELECT * FROM DPUR");
        QVERIFY(header);
        QCOMPARE(header->value("GROSS").toDouble(), 37.0);
        QCOMPARE(header->value("DISC_PER").toDouble(), 10.0);
        QCOMPARE(header->value("DISCOUNT").toDouble(), 3.7);
        // GST is taken on the gross, before the discount: 18 % of 37 is 6.66, stored as 7. On the
        // discounted 33.30 it would be 5.99 and give 6.
        QCOMPARE(header->value("SV_AMT").toDouble(), 7.0);     // 6.66
        QCOMPARE(header->value("NET_AMOUNT").toDouble(), 40.0); // 33.3 gives 33, and 7
        QCOMPARE(header->value("TIME").toString(), w.TM);
        // The save passes a line's rate on to the raw material's price; the rate was not touched
        // here, so the price must come out the same.
        QCOMPARE(db.scalar("SELECT PRICE FROM SCHEEMR WHERE SG_NAME = 'ALUM'").toDouble(), 12.35);

        // The window is ready for bill 2, the date kept, the focus in the date.
        QCOMPARE(w.txtkot->text(), QStringLiteral("2"));
        QCOMPARE(w.txtdt->text(), today);
        QVERIFY(w.txtdt->hasFocus());
        // The reset leaves a single space in the party box, not an empty text as at the first
        // opening.
        QCOMPARE(w.txtname->text(), QStringLiteral(" "));
        QCOMPARE(w.TXTTXP->text(), QStringLiteral("18"));
        QCOMPARE(s.cells(1), QStringList(5, QString()));
        // The figures are worked out once more on the emptied bill, which gives ".00" where a new
        // window has blank captions.
        QCOMPARE(w.LBLTOT->text(), QStringLiteral(".00"));
        QCOMPARE(w.LBLNETAMT->text(), QStringLiteral(".00"));

        // Leaving the number box on 1 loads the bill, with its discount percent.
        s.focus(w.txtkot);
        // The box holds the proposed 2, so one Backspace empties it before the 1 is typed.
        QTest::keyClick(w.txtkot, Qt::Key_Backspace);
        QTest::keyClicks(w.txtkot, "1");
        QTest::keyClick(w.txtkot, Qt::Key_Tab);
        // The load may finish after the key press returns, so the first comparison waits; the ones
        // below can then read the window at once.
        QTRY_COMPARE(s.cells(1), (QStringList{"ALUM", "3", "12.35", "37", "KG"}));
        QCOMPARE(w.KIKAF, qint16(1));
        QCOMPARE(w.txtname->text(), QStringLiteral("SHARMA TRADERS"));
        QCOMPARE(w.txtdisp->text(), QStringLiteral("10"));
        // A loaded total is shown with two decimals, while the same total read "37" during typing.
        QCOMPARE(w.LBLTOT->text(), QStringLiteral("37.00"));
        QCOMPARE(w.lbldisamt->text(), QStringLiteral("3.70"));
        QCOMPARE(w.LBLSVAMT->text(), QStringLiteral("7.00"));
        QCOMPARE(w.LBLNETAMT->text(), QStringLiteral("40.00"));

        // DELETE removes it.
        QTest::mouseClick(w.Command5, Qt::LeftButton);
        QCOMPARE(s.messages().shown.last(), QStringLiteral("PURCHASE BILL HASBEEN DELETED SUCCESSFULLY"));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM PUR").toInt(), 0);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM DPUR").toInt(), 0);
        // With no bill left, the number proposed falls back to 1.
        QCOMPARE(w.txtkot->text(), QStringLiteral("1"));
        QCOMPARE(s.cells(1).first(), QStringLiteral("ALUM")); // the window still shows it
    }
};

PATHLAB_TEST(FrmpurRoadTest)
#include "frmpur_road_test.moc"
