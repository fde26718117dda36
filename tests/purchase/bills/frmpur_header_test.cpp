#include "data/database.h"
#include "purchase/bills/item_grid.h"
#include "purchase/bills/purchase_session.h"
#include "support/test_registry.h"
#include "ui/grid_cell_editor.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

// The window around the grid: its opening, the header boxes and their Enter
// order, the two percentage boxes, leaving and coming back.
class FrmpurHeaderTest : public QObject
{
    Q_OBJECT

private slots:
    void theDateIsWrittenInFullOnLeaving_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("day-month-year") << "5-3-2024" << "05-03-2024";
        QTest::newRow("slashes") << "5/3/24" << "05-03-2024";
        QTest::newRow("not a date") << "abc" << "abc";
        QTest::newRow("no such day") << "31-02-2024" << "31-02-2024";
        QTest::newRow("empty") << "" << "";
    }
    void theDateIsWrittenInFullOnLeaving()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        PurchaseSession s;
        s.open();
        FRMPUR &w = s.window();
        s.focus(w.txtdt);
        w.txtdt->selectAll(); // the box was entered with Tab
        QTest::keyClick(w.txtdt, Qt::Key_Delete);
        QTest::keyClicks(w.txtdt, typed);
        QTest::keyClick(w.txtdt, Qt::Key_Tab);
        QCOMPARE(w.txtdt->text(), shown);
        QCOMPARE(backgroundOf(w.txtdt), FormBase::White);
    }

    void enterLeadsThroughTheHeader()
    {
        PurchaseSession s;
        s.open();
        FRMPUR &w = s.window();
        GridCellEditor &cells = w.items().cells();
        cells.setCurrentCell(9, 3);
        QTRY_VERIFY(w.txtkot->hasFocus());
        s.type(w.txtkot, "");
        QVERIFY(w.txtdt->hasFocus());
        QCOMPARE(backgroundOf(w.txtkot), FormBase::White);
        QCOMPARE(backgroundOf(w.txtdt), FormBase::FocusRed);
        s.type(w.txtdt, "");
        QVERIFY(w.txtname->hasFocus());
        QCOMPARE(backgroundOf(w.txtname), FormBase::White); // the party box keeps its colour
        // Enter in the party puts the grid on line 1, its column as it was.
        s.type(w.txtname, "");
        QVERIFY(w.MF2->hasFocus());
        QCOMPARE(cells.currentRow(), 1);
        QCOMPARE(cells.currentColumn(), 3);
        QVERIFY(s.messages().shown.isEmpty());
    }

    // Enter in "Disc %" goes on to "GST %"; the figures follow each box as it
    // is left. A percent that is no amount is refused at its box.
    void thePercentBoxesWorkTheFiguresOut()
    {
        PurchaseSession s;
        s.open();
        FRMPUR &w = s.window();
        w.items().cells().setText(1, 1, "ALUM");
        w.items().cells().setText(1, 4, "1000");
        w.items().sum();
        s.focus(w.txtdisp);
        s.type(w.txtdisp, "abc");
        QCOMPARE(s.messages().shown, QStringList{"DISC % IS NOT CORRECT"});
        QVERIFY(w.txtdisp->hasFocus());
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(w.txtdisp, Qt::Key_Backspace);
        QTest::keyClick(w.txtdisp, Qt::Key_Return);
        QVERIFY(w.TXTTXP->hasFocus());
        QCOMPARE(w.txtdisp->text(), QStringLiteral("0"));
        QCOMPARE(w.lbldisamt->text(), QStringLiteral(".00"));
        QCOMPARE(w.LBLTOT->text(), QStringLiteral("1,000.00"));
        QCOMPARE(w.LBLSVAMT->text(), QStringLiteral("180.00"));
        QCOMPARE(w.LBLNETAMT->text(), QStringLiteral("1,180.00"));
        QTest::keyClicks(w.TXTTXP, "12");
        QTest::keyClick(w.TXTTXP, Qt::Key_Backtab);
        QCOMPARE(w.TXTTXP->text(), QStringLiteral("12")); // left as typed
        QCOMPARE(w.LBLSVAMT->text(), QStringLiteral("120.00"));
        QCOMPARE(w.LBLNETAMT->text(), QStringLiteral("1,120.00"));
    }

    // The settings row gives the default GST: none gives 0, a Null nothing.
    void theDefaultGst_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("shown");
        QTest::newRow("12.5") << "UPDATE RPT SET VATP = 12.5" << "12.5";
        QTest::newRow("no row") << "DELETE FROM RPT" << "0";
        QTest::newRow("Null") << "UPDATE RPT SET VATP = NULL" << "";
    }
    void theDefaultGst()
    {
        QFETCH(QString, change);
        QFETCH(QString, shown);
        PurchaseSession s;
        s.db().exec(change);
        s.open();
        QCOMPARE(s.window().TXTTXP->text(), shown);
        QCOMPARE(s.window().txtkot->text(), QStringLiteral("1"));
    }

    // EXIT always closes the window, also after a name was taken in the grid;
    // opening it again starts from the design, the search kept.
    void leavingAndComingBack()
    {
        PurchaseSession s;
        s.db().exec("INSERT INTO tbl (tbl_no, tbl_name) VALUES (2, 'SECOND'), (1, 'FIRST')");
        s.db().exec("INSERT INTO WTM (wt_name) VALUES ('RAVI')");
        s.open();
        FRMPUR &w = s.window();
        QCOMPARE(w.tlist->count(), 2);
        QCOMPARE(w.tlist->item(0)->text(), QStringLiteral("1"));
        QCOMPARE(w.wlist->count(), 1);
        for (QWidget *hidden : std::initializer_list<QWidget *>{w.Command2, w.Command6, w.txttot, w.Frame2, w.TXTTBL,
                                                                w.tlist, w.wlist, w.Label9})
            QVERIFY2(!hidden->isVisible(), qPrintable(hidden->objectName()));
        QVERIFY(w.Option2->isChecked());

        s.focus(w.MF2);
        w.items().cells().setCurrentCell(1, 1);
        s.pick("al");
        s.focus(w.txtdisp);
        QTest::keyClicks(w.txtdisp, "5");
        s.focus(w.MF2);
        w.items().cells().setCurrentCell(2, 1);
        QTest::keyClicks(w.MF2, "b");
        QTest::mouseClick(w.Command4, Qt::LeftButton);
        QVERIFY(!w.isVisible());

        s.db().exec("INSERT INTO SCHEEMR (SG_CODE, SG_NAME) VALUES ('9', 'CHALK')");
        s.open();
        QCOMPARE(s.cells(1), QStringList(5, QString()));
        QVERIFY(w.txtdisp->text().isEmpty());
        QVERIFY(w.LBLTOT->text().isEmpty());
        QVERIFY(!w.TEXT2->isVisible());
        QVERIFY(!w.List1->isVisible());
        QCOMPARE(w.List1->count(), 4);
        QCOMPARE(w.txtkot->text(), QStringLiteral("1"));
        QCOMPARE(w.items().searchText(), QStringLiteral("b"));
        QTRY_VERIFY(w.txtkot->hasFocus());
        QCOMPARE(backgroundOf(w.txtdisp), QColor(255, 224, 192));

        // Closing by the frame closes too.
        w.close();
        QVERIFY(!w.isVisible());
    }

    // The hidden counter box: its typing searches the counter list from the
    // second entry; Enter takes the list's entry; the party list fills the party.
    void theHiddenCounterBoxAndPartyList()
    {
        PurchaseSession s;
        s.db().exec("INSERT INTO tbl (tbl_no) VALUES (1), (12), (21), (3)");
        s.db().exec("INSERT INTO WTM (wt_name) VALUES ('KUMAR'), ('RAVI')");
        s.open();
        FRMPUR &w = s.window();
        w.TXTTBL->show();
        s.focus(w.TXTTBL);
        QTest::keyClicks(w.TXTTBL, "1");
        QVERIFY(w.tlist->isVisible());
        QCOMPARE(w.tlist->currentItem()->text(), QStringLiteral("12")); // never the first entry
        QTest::keyClicks(w.TXTTBL, "5");
        QCOMPARE(w.TXTTBL->text(), QStringLiteral("1"));
        QTest::keyClick(w.TXTTBL, Qt::Key_Down);
        QVERIFY(w.tlist->hasFocus());
        QCOMPARE(w.tlist->currentItem()->text(), QStringLiteral("21"));
        QTest::keyClick(w.tlist, Qt::Key_Return);
        QVERIFY(!w.tlist->isVisible());
        QVERIFY(w.TXTTBL->hasFocus());
        QCOMPARE(w.TXTTBL->text(), QStringLiteral("21"));
        QTest::keyClick(w.TXTTBL, Qt::Key_Return);
        QVERIFY(w.txtname->hasFocus());
        s.focus(w.TXTTBL);
        QTest::keyClick(w.TXTTBL, Qt::Key_Up);
        QVERIFY(w.txtdt->hasFocus());

        w.wlist->show();
        s.focus(w.wlist);
        w.wlist->setCurrentRow(1);
        QTest::keyClick(w.wlist, Qt::Key_Return);
        QCOMPARE(w.txtname->text(), QStringLiteral("RAVI"));
        QCOMPARE(w.TYPE_PICKED, qint16(-1));
        QVERIFY(w.MF2->hasFocus());
        QCOMPARE(w.items().cells().currentRow(), 1);
        QCOMPARE(w.items().cells().currentColumn(), 1);

        // The reset empties the counter box; closing forgets the pick.
        w.CLEAR_FIELDS();
        QVERIFY(w.TXTTBL->text().isEmpty());
        w.close();
        QCOMPARE(w.TYPE_PICKED, qint16(0));
    }

    // "Barcode": a character on a name opens the box with that character alone, without the list.
    void theBarcodeSelection()
    {
        PurchaseSession s;
        s.open();
        FRMPUR &w = s.window();
        w.Option1->click();
        s.focus(w.MF2);
        w.items().cells().setCurrentCell(1, 1);
        QTest::keyClicks(w.MF2, "a");
        QVERIFY(w.TEXT2->isVisible());
        QVERIFY(!w.List1->isVisible());
        QCOMPARE(w.TEXT2->text(), QStringLiteral("a"));
        QCOMPARE(w.items().searchText(), QStringLiteral("a"));

        // The next opening selects "Manual" again.
        w.close();
        s.open();
        QVERIFY(w.Option2->isChecked());
        s.focus(w.MF2);
        w.items().cells().setCurrentCell(1, 1);
        QTest::keyClicks(w.MF2, "b");
        QVERIFY(w.List1->isVisible());
    }

    // Leaving the number box on the number it shows reloads nothing: lines typed meanwhile stay.
    void leavingTheSameNumberKeepsTheLines()
    {
        PurchaseSession s;
        s.open();
        FRMPUR &w = s.window();
        s.focus(w.MF2);
        w.items().cells().setCurrentCell(1, 1);
        s.pick("al");
        s.focus(w.TXTTXP);
        QTest::keyClick(w.TXTTXP, Qt::Key_Return); // bill 1 stored, 2 proposed
        {
            Database otherDesk(s.db().location(), "other desk");
            otherDesk.exec("INSERT INTO PUR (BILL_NO, SL, ITEM, AMOUNT) VALUES (2, 1, 'OTHER DESK', 5)");
        }
        s.focus(w.MF2);
        w.items().cells().setCurrentCell(1, 1);
        s.pick("b");
        s.focus(w.txtkot);
        QTest::keyClick(w.txtkot, Qt::Key_Tab);
        PurchaseSession::settle();
        QCOMPARE(s.cells(1).first(), QStringLiteral("BORAX"));
        QCOMPARE(w.KIKAF, qint16(0));

        // Another number loads its bill, and the same number after it reloads nothing.
        s.focus(w.txtkot);
        QTest::keyClick(w.txtkot, Qt::Key_Backspace);
        QTest::keyClicks(w.txtkot, "1");
        QTest::keyClick(w.txtkot, Qt::Key_Tab);
        QTRY_COMPARE(s.cells(1).first(), QStringLiteral("ALUM"));
        w.items().cells().setText(1, 2, "9");
        s.focus(w.txtkot);
        QTest::keyClick(w.txtkot, Qt::Key_Tab);
        PurchaseSession::settle();
        QCOMPARE(s.cells(1).at(1), QStringLiteral("9"));
    }

    // No Escape question and no F10: Escape in a box does nothing.
    void escapeAndF10DoNothing()
    {
        PurchaseSession s;
        s.open();
        FRMPUR &w = s.window();
        s.focus(w.txtdisp);
        QTest::keyClick(w.txtdisp, Qt::Key_Escape);
        QTest::keyClick(w.txtdisp, Qt::Key_F10);
        QVERIFY(w.isVisible());
        QVERIFY(w.txtdisp->hasFocus());
        QVERIFY(s.messages().questions.isEmpty());
    }
};

PATHLAB_TEST(FrmpurHeaderTest)
#include "frmpur_header_test.moc"
