#include "billing/bill/bill_load.h"
#include "billing/dues/dues_receipt.h"
#include "data/database.h"
#include "data/rows.h"
#include "billing/dues/dues_fixture.h"
#include "billing/sample_bill.h"
#include "support/desks.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QMutex>
#include <QTest>

using namespace dues_receipt;

namespace {

QVariantList receiptRows(Database &db)
{
    QVariantList all;
    for (const QSqlRecord &row : db.rows(QStringLiteral("SELECT BL_DT, NAME, BL_TOT, BL_DISC, BL_NET, DUES_RECE, "
                                                        "DUES_BAL, REC_DT, DREC_NO, DREF FROM RECEIVE ORDER BY DUES_RECE"))) {
        QVariantList values;
        for (int i = 0; i < row.count(); ++i)
            values << row.value(i).toString();
        all << QVariant(values);
    }
    return all;
}

QVariantList duesOfLines(Database &db, qint64 billNumber)
{
    QVariantList dues;
    for (const QSqlRecord &row :
         db.rows(QStringLiteral("SELECT DUE_AMT FROM SALES WHERE BILL_NO = ? ORDER BY SL"), {billNumber}))
        dues << row.value(0).toLongLong();
    return dues;
}

} // namespace

// The receipt calculation and the receipt as recorded, on its own.
class DuesReceiptTest : public QObject
{
    Q_OBJECT
private slots:
    void figuresOfAPayment_data()
    {
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("charge");
        QTest::addColumn<double>("paidNow");
        QTest::addColumn<qint64>("net");
        QTest::addColumn<qint64>("due");
        QTest::addColumn<QString>("refund");
        // Total 1000, paid 300 at billing and 200 collected since: 500 before.
        QTest::newRow("part paid") << 100.0 << 0.0 << 250.0 << qint64(900) << qint64(150) << QString();
        QTest::newRow("paid above the due") << 100.0 << 0.0 << 500.0 << qint64(900) << qint64(-100) << "100";
        QTest::newRow("a half goes to the even") << 100.0 << 0.0 << 250.5 << qint64(900) << qint64(150) << QString();
        QTest::newRow("no discount") << 0.0 << 0.0 << 0.0 << qint64(1000) << qint64(500) << QString();
        QTest::newRow("a negative discount is none") << -50.0 << 0.0 << 0.0 << qint64(1000) << qint64(500) << QString();
        QTest::newRow("a negative payment is none") << 100.0 << 0.0 << -20.0 << qint64(900) << qint64(400) << QString();
        QTest::newRow("a collection charge is owed") << 100.0 << 50.0 << 0.0 << qint64(950) << qint64(450) << QString();
        // A charge stored with paise counts as the bill counts it: whole rupees, a half to the even neighbour.
        QTest::newRow("a stored charge of 0.6 is 1") << 100.0 << 0.6 << 0.0 << qint64(901) << qint64(401) << QString();
        QTest::newRow("a stored charge of 12.5 is 12") << 99.0 << 12.5 << 0.0 << qint64(913) << qint64(413) << QString();
        QTest::newRow("a discount with paise") << 100.5 << 0.0 << 0.0 << qint64(900) << qint64(400) << QString();
    }
    void figuresOfAPayment()
    {
        QFETCH(double, discount);
        QFETCH(double, charge);
        QFETCH(double, paidNow);
        QFETCH(qint64, net);
        QFETCH(qint64, due);
        QFETCH(QString, refund);
        const Figures f = figures({1000, discount, charge, 300, 200, paidNow});
        QCOMPARE(f.net, net);
        QCOMPARE(f.paidBefore, qint64(500));
        QCOMPARE(f.due, due);
        QCOMPARE(refundText(-f.due), refund);
        QCOMPARE(dueText(f.due), QString::number(due));
    }

    void captions()
    {
        QCOMPARE(paidCaption(500, 250), QStringLiteral("TOTAL AMOUNT PAID  Rs.500+250"));
        QCOMPARE(paidCaption(500, 250.5), QStringLiteral("TOTAL AMOUNT PAID  Rs.500+250.5"));
        QCOMPARE(paidCaption(300, -20), QStringLiteral("TOTAL AMOUNT PAID  Rs.300+0"));
        QCOMPARE(paidSoFarCaption(350), QStringLiteral("TOTAL AMOUNT PAID  Rs.350/="));
    }

    void aReceiptIsRecordedWithTheBillsNewDue_data() { PATHLAB_ENGINE_ROWS() }
    void aReceiptIsRecordedWithTheBillsNewDue()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        QCOMPARE(provisionalNumber(*db), qint64(1));
        const qint64 bill = storeDuesBill(*db);
        storeDuesBill(*db, QStringLiteral("16"), QStringLiteral("12"), QDate(2024, 3, 6));

        const std::optional<Recorded> first = record(*db, bill, 250, QDate(2024, 3, 9));
        QVERIFY(first);
        QCOMPARE(first->net, qint64(900));
        QCOMPARE(first->due, qint64(350));
        QCOMPARE(receiptRows(*db), (QVariantList{QVariantList{"2024-03-05", "RAVI O'BRIEN", "1000", "100", "900", "250",
                                                              "350", "2024-03-09", "15", "12"}}));
        QCOMPARE(duesOfLines(*db, bill), (QVariantList{qint64(350), qint64(350)}));
        // The other bill under the same reference keeps its due.
        QCOMPARE(duesOfLines(*db, 16), (QVariantList{qint64(600), qint64(600)}));

        // A second receipt counts the first; 400 handed over on a due of 350
        // books 350 received, the bill cleared, and hands 50 back.
        const std::optional<Recorded> second = record(*db, bill, 400, QDate(2024, 3, 10));
        QCOMPARE(second->bill.received, qint64(250));
        QCOMPARE(second->handed, qint64(400));
        QCOMPARE(second->paid, qint64(350));
        QCOMPARE(second->refund, qint64(50));
        QCOMPARE(second->due, qint64(0));
        QCOMPARE(receiptRows(*db).at(1), QVariant(QVariantList{"2024-03-05", "RAVI O'BRIEN", "1000", "100", "900",
                                                               "350", "0", "2024-03-10", "15", "12"}));
        QCOMPARE(duesOfLines(*db, bill), (QVariantList{qint64(0), qint64(0)}));
        QCOMPARE(provisionalNumber(*db), qint64(16));

        // Nothing is due on it now: all that is handed over goes back, and no receipt is written.
        const std::optional<Recorded> third = record(*db, bill, 100, QDate(2024, 3, 11));
        QVERIFY(third);
        QCOMPARE(third->paid, qint64(0));
        QCOMPARE(third->refund, qint64(100));
        QCOMPARE(third->due, qint64(0));
        QCOMPARE(receiptRows(*db).size(), 2);
        QCOMPARE(duesOfLines(*db, bill), (QVariantList{qint64(0), qint64(0)}));

        QVERIFY(!record(*db, 99, 100, QDate(2024, 3, 9)));
        QCOMPARE(receiptRows(*db).size(), 2);
    }

    // Two desks collect on one bill at the same moment: both receipts stand,
    // and the bill's due counts them both.
    void twoDesksCollectingAtOnce_data() { PATHLAB_ENGINE_ROWS() }
    void twoDesksCollectingAtOnce()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        const qint64 bill = storeDuesBill(*db);
        const QStringList failures =
            desks::atOnce(db->location(), {QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("50")},
                          [bill](Database &desk, const QString &amount) {
                              record(desk, bill, amount.toLongLong(), QDate(2024, 3, 9));
                          });
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        const QList<QSqlRecord> receipts =
            db->rows(QStringLiteral("SELECT DUES_RECE, DUES_BAL FROM RECEIVE ORDER BY DUES_BAL DESC"));
        QCOMPARE(receipts.size(), 3);
        // Each receipt's balance counts every receipt before it, whichever desk came first.
        qint64 owed = 600;
        for (const QSqlRecord &row : receipts) {
            owed -= row.value(0).toLongLong();
            QCOMPARE(row.value(1).toLongLong(), owed);
        }
        QCOMPARE(owed, qint64(250));
        QCOMPARE(duesOfLines(*db, bill), (QVariantList{qint64(250), qint64(250)}));
    }

    // Two desks show the bill with its due of 600 and collect 600 each at
    // the same moment: the receipt of one stands, the other is refused, as
    // made on a due that is no longer the bill's, and nothing of it is
    // recorded; the bill owes nothing, never less.
    void twoDesksCollectingTheDueTheyWereShown_data() { PATHLAB_ENGINE_ROWS() }
    void twoDesksCollectingTheDueTheyWereShown()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        const qint64 bill = storeDuesBill(*db);
        const shown_bill::Identity shown = *bill_load::load(*db, bill)->shown; // as both windows found it
        QMutex lock;
        QStringList told;
        const QStringList failures = desks::atOnce(
            db->location(), {QStringLiteral("desk 1"), QStringLiteral("desk 2")}, [&](Database &desk, const QString &) {
                const Collection collection = record(desk, shown, 600, QDate(2024, 3, 9));
                QMutexLocker locked(&lock);
                told << collection.refusal.value_or(QStringLiteral("recorded"));
            });
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        told.sort();
        QCOMPARE(told, (QStringList{shown_bill::changedMessage(), QStringLiteral("recorded")}));
        QCOMPARE(receiptRows(*db).size(), 1);
        QCOMPARE(duesOfLines(*db, bill), (QVariantList{qint64(0), qint64(0)}));
    }
};

PATHLAB_TEST(DuesReceiptTest)
#include "dues_receipt_test.moc"
