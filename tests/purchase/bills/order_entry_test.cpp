#include "data/rows.h"
#include "purchase/bills/item_grid.h"
#include "purchase/bills/order_entry.h"
#include "purchase/bills/purchase_session.h"
#include "support/test_registry.h"
#include "ui/grid_cell_editor.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The order-entry operations the window keeps and nothing calls, and the
// hidden TOTAL button: what is left of each in a window without the order
// screen's boxes.
class OrderEntryTest : public QObject
{
    Q_OBJECT

private slots:
    void theOrderLinesAreSetUpAfresh()
    {
        PurchaseSession s;
        s.open();
        OrderEntry &orders = s.window().orders();
        QVERIFY(orders.ready());
        QVERIFY(!orders.lines()); // the opening takes them as set up without setting them up
        orders.ORDER_SETUP();
        QCOMPARE(orders.lines()->columns(),
                 (QStringList{"SL", "ICODE", "ITEM", "QTY", "RATE", "AMOUNT", "TAX", "IR"}));
        QCOMPARE(orders.lines()->count(), 1);
        orders.KK = 5;
        orders.ORDER_SETUP();
        QCOMPARE(orders.lines()->count(), 1);
        QVERIFY(orders.lines()->value(0, "ITEM").isNull());
        QCOMPARE(orders.KK, qint16(1));
    }

    void theOrderCheckNeverPasses()
    {
        PurchaseSession s;
        s.open();
        FRMPUR &w = s.window();
        OrderEntry &orders = w.orders();
        w.txtkot->clear();
        w.txtdt->clear();
        QVERIFY(!orders.ORDER_CHECK());
        QCOMPARE(s.messages().shown, QStringList{"kot No is Empty"});
        QTRY_VERIFY(w.txtkot->hasFocus());

        s.messages().shown.clear();
        w.txtkot->setText("4");
        QVERIFY(!orders.ORDER_CHECK());
        QCOMPARE(s.messages().shown, (QStringList{"Date is Empty", "Table  No is Empty"}));
        QVERIFY(w.txtdt->hasFocus());
    }

    void whatIsLeftOfTheOtherOperations()
    {
        PurchaseSession s;
        s.open();
        FRMPUR &w = s.window();
        OrderEntry &orders = w.orders();
        w.KIKAF = 1;
        orders.ORDER_SAVE();
        QVERIFY(s.messages().shown.isEmpty()); // a loaded bill: nothing
        w.KIKAF = 0;
        orders.ORDER_SAVE();
        orders.ITEM_CODE_ENTRY();
        orders.COUNTER_CHECK();
        orders.ITEM_NAME_LOOKUP();
        QCOMPARE(s.messages().shown, (QStringList{"ERRORTHE ORDER SCREEN IS NOT PART OF THIS WINDOW",
                                                  "TABLE NO OR WATER NAME IS EMPTY",
                                                  "ERRORTHE COUNTER NUMBER BOX IS NOT PART OF THIS WINDOW",
                                                  "ITEM  NOT FOUND"}));
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM PUR").toInt(), 0);
    }

    void aNewBillWithoutSaving()
    {
        PurchaseSession s;
        s.open();
        FRMPUR &w = s.window();
        w.items().cells().setText(1, 1, "ALUM");
        w.txtkot->setText("9");
        w.orders().NEW_BILL();
        QCOMPARE(s.cells(1).first(), QString());
        QCOMPARE(w.txtkot->text(), QStringLiteral("1"));
        QCOMPARE(w.orders().lines()->count(), 1);
    }

    // The totals of the held order lines: the last GST percent on the lines with a number for a unit.
    void theHeldLinesTotals()
    {
        PurchaseSession s;
        s.db().exec("INSERT INTO temp_kot (sl, item, qty, price, amount) VALUES (1, 'ALUM', 2, 5, 10)");
        s.open();
        FRMPUR &w = s.window();
        GridCellEditor &cells = w.items().cells();
        cells.setText(1, 1, "ALUM");
        cells.setText(1, 4, "1000");
        cells.setText(1, 5, "1");
        w.items().sum();
        w.SUNCAL(); // GST 18 in use
        w.txtdisp->setText("10");

        w.orders().billcal();
        QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM temp_kot").toInt(), 0);
        QCOMPARE(w.orders().TT, qint16(1));
        QCOMPARE(w.txttot->text(), QStringLiteral(".00"));
        QCOMPARE(w.TXTTXP->text(), QStringLiteral("18"));
        QCOMPARE(w.txtnet->text(), QStringLiteral("180.00"));
        QCOMPARE(w.total(), qint64(0));

        // The hidden TOTAL button sums the held lines once they are set up.
        w.orders().ORDER_SETUP();
        w.Command6->click();
        QCOMPARE(w.txttot->text(), QStringLiteral(".00"));
        QCOMPARE(w.txtnet->text(), QStringLiteral("180.00"));
    }
};

PATHLAB_TEST(OrderEntryTest)
#include "order_entry_test.moc"
