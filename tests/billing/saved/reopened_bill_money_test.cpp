#include "billing/bill/bill_totals.h"
#include "billing/saved/made_bill.h"
#include "data/database.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace made_bill;
using Mode = FRMBILL::Mode;

namespace {

// PRINT PREVIEW: the bill saved (and, in the edit mode, offered for printing, not printed).
void saveOnPreview(EditSession &s)
{
    QTest::mouseClick(s.bill().Command6, Qt::LeftButton);
    QVERIFY2(s.messages().shown.isEmpty(), qPrintable(s.messages().shown.join('|')));
}

} // namespace

// A saved bill opened again to be changed keeps the money it stores,
// whatever the settings are now and were when it was made; what the person
// changes is worked out the way the bill was made.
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
        EditSession s(engine, mode);
        store(s.db(), laboratory);
        const QStringList made = storedMoney(s.db());
        openAgain(s, mode, laboratory);
        if (QTest::currentTestFailed())
            return;
        FRMBILL &b = s.bill();
        QCOMPARE((QStringList{b.LBLTOT->text(), b.LBLDISTOT->text(), b.lbldue->text()}),
                 (QStringList{bill_totals::money(m.total), bill_totals::money(m.net), bill_totals::money(m.due)}));

        s.retype(b.txtname, QStringLiteral("ASHA RAO K"));
        if (mode == Mode::EditAndCancel && laboratory.salesPersonHandsOn) {
            s.focus(b.TXT_SALES_PER);
            QTest::keyClick(b.TXT_SALES_PER, Qt::Key_Return);
            QTRY_VERIFY(b.Command6->hasFocus());
        }
        saveOnPreview(s);
        QCOMPARE(storedColumn(s.db(), "WT_NAME", 15), QStringList(2, QStringLiteral("ASHA RAO K")));
        QCOMPARE(storedMoney(s.db()), made);
        // Saved again, the totals row's due is the bill's due now, the receipt counted.
        QCOMPARE(s.db().scalar("SELECT dues FROM DSALE WHERE BILL_NO = 15").toDouble(), double(m.due));
    }

    // A discount typed anew on a bill made under the other setting is read
    // the way the bill's was: 20 percent of 400, or 20 rupees.
    void aDiscountTypedAnewIsReadTheWayTheBillsWas_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<int>("madeAsPercent"); // and opened again under the other setting
        QTest::addColumn<QStringList>("stored"); // DISCP, DISCOUNT, net, due
        for (const QString &engine : test_databases::engines())
            for (const auto &[name, mode] : {std::pair{"edit and cancel", Mode::EditAndCancel},
                                             std::pair{"bill edit", Mode::BillEdit}}) {
                QTest::addRow("%s, %s, percents, then amounts", qPrintable(engine), name)
                    << engine << mode << 1 << QStringList{"20", "80", "370", "210"};
                QTest::addRow("%s, %s, amounts, then percents", qPrintable(engine), name)
                    << engine << mode << 0 << QStringList{"20", "20", "430", "270"};
            }
    }
    void aDiscountTypedAnewIsReadTheWayTheBillsWas()
    {
        QFETCH(QString, engine);
        QFETCH(Mode, mode);
        QFETCH(int, madeAsPercent);
        QFETCH(QStringList, stored);
        const Laboratory laboratory{"", madeAsPercent, 1 - madeAsPercent};
        EditSession s(engine, mode);
        store(s.db(), laboratory);
        openAgain(s, mode, laboratory);
        if (QTest::currentTestFailed())
            return;
        FRMBILL &b = s.bill();
        s.retype(b.txtdisp, QStringLiteral("20"));
        QTest::keyClick(b.txtdisp, Qt::Key_Return);
        QCOMPARE(b.lbldisamt->text(), bill_totals::money(stored.at(1).toDouble()));
        saveOnPreview(s);
        QCOMPARE(rowsOf(s.db(), "SELECT DISCP, DISCOUNT FROM SALES WHERE BILL_NO = ?"),
                 QStringList(2, stored.mid(0, 2).join('|')));
        QCOMPARE(rowsOf(s.db(), "SELECT net_amount, dues FROM DSALE WHERE BILL_NO = ?"),
                 QStringList{stored.mid(2).join('|')});
    }
};

PATHLAB_TEST(ReopenedBillMoneyTest)
#include "reopened_bill_money_test.moc"
