/*
 * Walks through the windows as a user would, on one database, to show that what one window stores
 * is what the next one reads. A formulation and a purchase are typed in, a sale is inserted
 * directly, and the stock window's preview must then show the stock left over. The steps build on
 * each other, so their order matters: the final figures need the formulation, the purchase and the
 * sale already stored. The test runs once for each engine.
 */
#include "common/password_hash.h"
#include "common/dates.h"
#include "purchase/formulation_session.h"
#include "output/layouts/layout_render.h"
#include "output/print/preview_window.h"
#include "purchase/bills/frmpur.h"
#include "purchase/stock/frmstock.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

// A new user's road to the stock: a formulation entered in its window, a
// purchase in the purchase window, bills of the test, then the stock window
// shows the stock through the formulation and its settings open to the password.
class StockRoadTest : public QObject
{
    Q_OBJECT

    static QStringList texts(const RenderedPage &page, const QString &name)
    {
        // The texts come in the order the page gives its items, so the same index in two columns
        // means the same row as long as each row places one item in each column.
        QStringList all;
        for (const PlacedItem *item : page.named(name))
            all << item->text;
        return all;
    }

private slots:
    void fromFormulationToStock_data() { PATHLAB_ENGINE_ROWS() }
    void fromFormulationToStock()
    {
        QFETCH(QString, engine);
        FormulationSession s(engine);
        // The hash is stored before any window opens, and the words typed into TXTPASS at the end
        // must match it.
        s.db().exec("UPDATE RPT SET DPASS = ?", {password_hash::hash(QStringLiteral("open sesame"))});

        // CBC made five at a time uses two of ALUM.
        s.open();
        FRMNM &formulation = s.window();
        QTest::keyClicks(formulation.txtname, "cb");
        QTest::keyClick(formulation.txtname, Qt::Key_Return);
        QTest::keyClicks(formulation.TXTQTY, "5");
        QTest::keyClick(formulation.TXTQTY, Qt::Key_Return);
        // The unit is chosen by keyboard through List2. Each key goes to the widget that should
        // have the focus by then, and the check on MF2 shows that the whole chain led to the grid.
        QTest::keyClick(formulation.TXTUN, Qt::Key_Return);
        QTest::keyClick(formulation.TXTUN, Qt::Key_Down);
        QTest::keyClick(formulation.List2, Qt::Key_Up);
        QTest::keyClick(formulation.List2, Qt::Key_Return);
        QTest::keyClick(formulation.TXTUN, Qt::Key_Return);
        QVERIFY(formulation.MF2->hasFocus());
        s.pick("al");
        s.enterCell("2");
        QTest::keyClick(formulation.MF2, Qt::Key_F2);
        QVERIFY(s.messages().shown.isEmpty());
        // Only the name and the 2 were entered; the rate and unit come with the material, and the
        // amount is 2 x 12.5 = 25.
        QCOMPARE(s.stored("CBC"), (QList<QStringList>{{"ALUM", "2", "12.5", "25", "KG"}}));
        formulation.close();

        // 100 of ALUM bought today for 1250.
        FRMPUR purchase(*s.context.context);
        purchase.open();
        QApplication::setActiveWindow(&purchase);
        QVERIFY(QTest::qWaitForWindowActive(&purchase, generous_waits::Milliseconds));
        // Focus arrives through the event loop after activation, so it is polled for; keys sent
        // earlier could reach a window that is not ready.
        QTRY_VERIFY(purchase.txtkot->hasFocus());
        s.type(purchase.txtkot, "");
        s.type(purchase.txtdt, "");
        s.type(purchase.txtname, "SHARMA TRADERS");
        QVERIFY(purchase.MF2->hasFocus());
        // The first key goes to the grid and the rest to TEXT2, where the cell is edited: "a" and
        // "l" find ALUM, "1" and "00" make 100.
        QTest::keyClicks(purchase.MF2, "a");
        QTest::keyClicks(purchase.TEXT2, "l");
        QTest::keyClick(purchase.TEXT2, Qt::Key_Return);
        QTest::keyClicks(purchase.MF2, "1");
        QTest::keyClicks(purchase.TEXT2, "00");
        QTest::keyClick(purchase.TEXT2, Qt::Key_Return);
        QTest::keyClick(purchase.MF2, Qt::Key_F2);
        s.type(purchase.txtdisp, "");
        s.type(purchase.TXTTXP, "");
        QVERIFY(s.messages().shown.isEmpty());
        QCOMPARE(s.db().scalar("SELECT SUM(QTY) FROM PUR WHERE ITEM = 'ALUM'").toDouble(), 100.0);
        // No rate was typed, so 1250 shows that the window took the material's 12.5 for the 100.
        QCOMPARE(s.db().scalar("SELECT SUM(AMOUNT) FROM PUR WHERE ITEM = 'ALUM'").toDouble(), 1250.0);
        purchase.close();

        // Ten CBC billed today.
        s.db().exec("INSERT INTO SALES (BILL_NO, BILL_DT, ITEM, QTY, AMOUNT) VALUES (1, ?, 'CBC', 10, 3000)",
                    {dates::toIso(QDate::currentDate())});

        FRMSTOCK stock(*s.context.context);
        stock.open();
        QApplication::setActiveWindow(&stock);
        QVERIFY(QTest::qWaitForWindowActive(&stock, generous_waits::Milliseconds));
        QTest::mouseClick(stock.Option4, Qt::LeftButton);
        QTRY_VERIFY(stock.Command1->hasFocus());
        QTest::keyClick(stock.Command1, Qt::Key_Space);
        const auto previews = stock.findChildren<PreviewWindow *>();
        QCOMPARE(previews.size(), 1);
        // The page belongs to the preview's report, so this reference is good only until the
        // preview is deleted below.
        const RenderedPage &page = previews.front()->report().pages.front();
        // Ten tests use 10 x 2 / 5 = 4: 96 left, at 12.5 each.
        const int alum = int(texts(page, "ITEM").indexOf("ALUM"));
        // A missing ALUM gives -1, and value() would then return empty strings; stopping here
        // names the real cause.
        QVERIFY(alum >= 0);
        QCOMPARE(texts(page, "STOCK").value(alum), QStringLiteral("96"));
        QCOMPARE(texts(page, "SALE").value(alum), QStringLiteral("4"));
        QCOMPARE(texts(page, "STOCK_VALUE").value(alum), QStringLiteral("1,200.00"));
        // The window's total equals ALUM's value alone, 96 x 12.5, so no other material may add to
        // it.
        QCOMPARE(stock.txttot->text(), QStringLiteral("1,200.00"));
        delete previews.front();

        // The settings open to F10 and the password.
        QApplication::setActiveWindow(&stock);
        QVERIFY(QTest::qWaitForWindowActive(&stock, generous_waits::Milliseconds));
        // F10 is sent to this field, so it must have the focus first; the preview had taken the
        // activation away from the window.
        stock.TXTDT1->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(stock.TXTDT1->hasFocus());
        QTest::keyClick(stock.TXTDT1, Qt::Key_F10);
        QTest::keyClicks(stock.TXTPASS, "open sesame");
        QTest::keyClick(stock.TXTPASS, Qt::Key_Return);
        // isVisible is true only if the parents are shown as well, so this proves that the
        // settings are really on screen.
        QVERIFY(stock.TXTDIS->isVisible());
        QVERIFY(stock.Command3->isVisible());
        QVERIFY(s.messages().shown.isEmpty());
    }
};

PATHLAB_TEST(StockRoadTest)
#include "stock_road_test.moc"
