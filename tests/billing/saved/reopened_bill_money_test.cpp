#include "billing/bill/bill_totals.h"
#include "billing/saved/made_bill.h"
#include "data/database.h"
#include "support/test_registry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace made_bill;
using Mode = FRMBILL::Mode;

// A saved bill opened again to be changed keeps the money it stores,
// whatever the settings are now and were when it was made.
class ReopenedBillMoneyTest : public QObject
{
    Q_OBJECT
private slots:
    // The edit mode of the billing window and the bill edit window show the
    // bill's own figures; saved with only the name corrected (and, where the
    // sales person hands on to the preview, the sales person confirmed), the
    // bill keeps every figure it stores.
    void aBillSavedWithOnlyTheNameCorrectedKeepsItsMoney_data()
    {
        addRows({{"edit and cancel", Mode::EditAndCancel}, {"bill edit", Mode::BillEdit}});
    }
    void aBillSavedWithOnlyTheNameCorrectedKeepsItsMoney()
    {
        QFETCH(QString, engine);
        QFETCH(Mode, mode);
        QFETCH(int, lab);
        const Laboratory &laboratory = laboratories()[lab];
        const Money m = moneyOf(laboratory);
        openAgain(engine, mode, laboratory, [&](EditSession &s) {
            FRMBILL &b = s.bill();
            QCOMPARE((QStringList{b.LBLTOT->text(), b.LBLDISTOT->text(), b.lbldue->text()}),
                     (QStringList{bill_totals::money(m.total), bill_totals::money(m.net), bill_totals::money(m.due)}));
            s.retype(b.txtname, QStringLiteral("ASHA RAO K"));
            if (mode == Mode::EditAndCancel && laboratory.salesPersonHandsOn) {
                s.focus(b.TXT_SALES_PER);
                QTest::keyClick(b.TXT_SALES_PER, Qt::Key_Return);
                QTRY_VERIFY(b.Command6->hasFocus());
            }
            QTest::mouseClick(b.Command6, Qt::LeftButton);
            QVERIFY2(s.messages().shown.isEmpty(), qPrintable(s.messages().shown.join('|')));
            QCOMPARE(storedColumn(s.db(), "WT_NAME", 15), QStringList(2, QStringLiteral("ASHA RAO K")));
            // Saved again, the totals row's due is the bill's due now, the receipt counted.
            QCOMPARE(s.db().scalar("SELECT dues FROM DSALE WHERE BILL_NO = 15").toDouble(), double(m.due));
        });
    }
};

PATHLAB_TEST(ReopenedBillMoneyTest)
#include "reopened_bill_money_test.moc"
