/*
 * Checks that the dues window works from a bill's stored rupees, whichever way its discount was
 * given and whatever the discount setting is now. Each row stores bill 15, opens the window under
 * today's settings, finds the bill by its reference, collects 50 and then reads the tables back.
 */
#include "billing/bill/bill_totals.h"
#include "billing/dues/frmduecol.h"
#include "billing/saved/made_bill.h"
#include "common/dates.h"
#include "data/database.h"
#include "support/generous_waits.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace made_bill;

// Dues collected on a bill made under one setting, under the settings of today.
class MadeBillDuesTest : public QObject
{
    Q_OBJECT
private slots:
    // The dues window shows the bill's net and due as stored, and a payment
    // collected on it is worked out from them.
    void duesAreCollectedOnTheStoredMoney_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("lab");
        for (const QString &engine : test_databases::engines())
            for (int lab = 0; lab < int(laboratories().size()); ++lab)
                QTest::addRow("%s, %s", qPrintable(engine), laboratories()[lab].name) << engine << lab;
    }
    void duesAreCollectedOnTheStoredMoney()
    {
        QFETCH(QString, engine);
        QFETCH(int, lab);
        const Laboratory &laboratory = laboratories()[lab];
        const Money m = moneyOf(laboratory);
        EditSession s(engine);
        store(s.db(), laboratory);
        // Taken after the bill and its first receipt are stored, to compare with once the payment
        // is collected.
        const QStringList totals = rowsOf(s.db(), Totals);
        applySettings(s.settings(), laboratory);
        FRMDUECOL dues(*s.context.context);
        dues.open();
        QApplication::setActiveWindow(&dues);
        QVERIFY(QTest::qWaitForWindowActive(&dues, generous_waits::Milliseconds));
        s.focus(dues.TXTREF);
        QTest::keyClicks(dues.TXTREF, QStringLiteral("7"));
        QTest::keyClick(dues.TXTREF, Qt::Key_Return);
        QTRY_VERIFY(dues.TXTRDT1->hasFocus());
        // For a total of 400 these are 40, 410 and 250, with the discount in rupees even for a
        // percent bill. The due is compared as a plain number, not through bill_totals::money.
        QCOMPARE((QStringList{dues.lbldisamt->text(), dues.LBLDISTOT->text(), dues.lbldue->text()}),
                 (QStringList{bill_totals::money(m.discount), bill_totals::money(m.net), QString::number(m.due)}));

        QTest::keyClicks(dues.TXTRDT1, dates::toDisplay(QDate::currentDate()).remove('/'));
        QTest::keyClick(dues.TXTRDT1, Qt::Key_Return);
        QTRY_VERIFY(dues.txtpay->hasFocus());
        QTest::keyClicks(dues.txtpay, QStringLiteral("50"));
        QTest::keyClick(dues.txtpay, Qt::Key_Return);
        QTest::mouseClick(dues.Command3, Qt::LeftButton);
        // Receipts sort by amount, so the new 50 comes ahead of the stored 60 and is row 0:
        // "400|40|410|50|200" for a total of 400. A payment above 60 would move it to another row.
        QCOMPARE(rowsOf(s.db(), Receipts).value(0),
                 QStringLiteral("%1|%2|%3|50|%4").arg(m.total).arg(m.discount).arg(m.net).arg(m.due - 50));
        // Both test lines carry the whole bill's due, 250 - 50 = 200, not a share of it.
        QCOMPARE(storedColumn(s.db(), "DUE_AMT", 15), QStringList(2, QString::number(m.due - 50)));
        QCOMPARE(rowsOf(s.db(), Totals), totals);
    }
};

PATHLAB_TEST(MadeBillDuesTest)
#include "made_bill_dues_test.moc"
