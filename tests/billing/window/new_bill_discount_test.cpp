#include "billing/bill/bill_totals.h"
#include "billing/billing_session.h"
#include "data/database.h"
#include "data/settings.h"
#include "support/generous_waits.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTest>

// A new bill's discount is read the way the settings said when the bill was begun.
class NewBillDiscountTest : public QObject
{
    Q_OBJECT
private slots:
    // The discount setting changed in the configuration while a new bill is
    // open: the bill keeps the way its discount was typed in, its caption and
    // the figures it shows, and is stored with them; the next bill takes the
    // new setting.
    void aNewBillKeepsTheDiscountItWasBegunWith_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("begun"); // D_DIS_PER when the bill was begun
        QTest::addColumn<QStringList>("shown"); // discount, net, due
        for (const QString &engine : test_databases::engines()) {
            QTest::addRow("%s, amounts, then percents", qPrintable(engine))
                << engine << 0 << QStringList{"10.00", "290.00", "190.00"};
            QTest::addRow("%s, percents, then amounts", qPrintable(engine))
                << engine << 1 << QStringList{"30.00", "270.00", "170.00"};
        }
    }
    void aNewBillKeepsTheDiscountItWasBegunWith()
    {
        QFETCH(QString, engine);
        QFETCH(int, begun);
        QFETCH(QStringList, shown);
        BillingSession s(engine);
        FRMBILL &b = oneLineBill(s, QStringLiteral("300"), begun == 1);
        QTRY_VERIFY(b.txtdisp->hasFocus());
        QTest::keyClicks(b.txtdisp, QStringLiteral("10"));
        QTest::keyClick(b.txtdisp, Qt::Key_Return);
        s.enter(b.txtpay, QStringLiteral("100"));
        QTRY_VERIFY(b.Command6->hasFocus());
        const QString caption = b.LBLDIS_C->text();
        QCOMPARE((QStringList{b.lbldisamt->text(), b.LBLDISTOT->text(), b.lbldue->text()}), shown);

        // The configuration saves the other setting; the billing window is active again.
        s.settings().D_DIS_PER = qint16(1 - begun);
        QWidget configuration;
        configuration.show();
        QApplication::setActiveWindow(&configuration);
        QVERIFY(QTest::qWaitForWindowActive(&configuration, generous_waits::Milliseconds));
        QApplication::setActiveWindow(&b);
        QVERIFY(QTest::qWaitForWindowActive(&b, generous_waits::Milliseconds));
        QCOMPARE(b.LBLDIS_C->text(), caption);

        QTest::mouseClick(b.Command6, Qt::LeftButton);
        QCOMPARE(s.messages().questions, QStringList{"PRINT BILL"});
        const auto stored = s.db().firstRow("SELECT DISCP, DISCOUNT, DUE_AMT FROM SALES");
        QVERIFY(stored);
        QCOMPARE(stored->value(0).toDouble(), 10.0);
        QCOMPARE(bill_totals::money(stored->value(1).toDouble()), shown.at(0));
        QCOMPARE(bill_totals::money(stored->value(2).toDouble()), shown.at(2));
        QCOMPARE(bill_totals::money(s.db().scalar("SELECT net_amount FROM DSALE").toDouble()), shown.at(1));
        // The next bill is read as the configuration now says.
        QCOMPARE(b.LBLDIS_C->text(), begun ? QStringLiteral("DISCOUNT") : QStringLiteral("DIS. % "));
    }
};

PATHLAB_TEST(NewBillDiscountTest)
#include "new_bill_discount_test.moc"
