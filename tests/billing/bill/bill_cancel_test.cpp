#include "billing/bill/bill_cancel.h"
#include "data/database.h"
#include "data/rows.h"
#include "billing/sample_bill.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QTest>

Q_DECLARE_METATYPE(bill_cancel::Marking)

// Cancelling a saved bill: the billing window's cancel takes its amounts to
// nothing, the cancel window's marks the remark alone; either way only that
// bill changes, and its rows, receipts and the other bills stay.
class BillCancelTest : public QObject
{
    Q_OBJECT
private slots:
    void cancellingMarksOnlyThatBill_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bill_cancel::Marking>("marking");
        QTest::addColumn<QList<double>>("amounts"); // of the two lines
        QTest::addColumn<QList<double>>("totals");  // gross, net, payment, dues
        for (const QString &engine : test_databases::engines()) {
            // Two lines and the totals row; nothing is owed on a cancelled bill.
            QTest::addRow("%s, remark and amounts", qPrintable(engine))
                << engine << bill_cancel::Marking::RemarkAndAmounts << QList<double>{0, 0}
                << QList<double>{0, 0, 900, 0};
            // The two lines' remark alone.
            QTest::addRow("%s, remark only", qPrintable(engine))
                << engine << bill_cancel::Marking::RemarkOnly << QList<double>{300, 705}
                << QList<double>{1005, 954, 900, 54};
        }
    }
    void cancellingMarksOnlyThatBill()
    {
        QFETCH(QString, engine);
        QFETCH(bill_cancel::Marking, marking);
        QFETCH(QList<double>, amounts);
        QFETCH(QList<double>, totals);
        auto db = test_databases::freshWithSchema(engine);
        QVERIFY(!saveNew(*db, sampleBill("15", "7", QDate(2024, 3, 5)), true).refusal);
        QVERIFY(!saveNew(*db, sampleBill("16", "7", QDate(2024, 3, 6)), true).refusal);
        db->exec("UPDATE SALES SET RPT_REM = 'PRINTED' WHERE BILL_NO = 15 AND SL = 1");
        rows::insert(*db, "RECEIVE", {"2024-03-05", "RAVI", 1005, 100, 954, 200, 0, "2024-03-09", 15, "7"});

        QVERIFY(!bill_cancel::cancel(*db, shownBill(*db, 15), marking));
        const auto lines = db->rows("SELECT AMOUNT, RPT_REM, TOT_AMT, PAYMENT FROM SALES WHERE BILL_NO = 15 ORDER BY SL");
        QCOMPARE(lines.size(), 2);
        for (int i = 0; i < lines.size(); ++i) {
            const QSqlRecord &line = lines.at(i);
            QCOMPARE(line.value(0).toDouble(), amounts.at(i));
            QCOMPARE(line.value(1).toString(), QStringLiteral("CANCELLED"));
            QCOMPARE(line.value(2).toDouble(), 1005.0);
            QCOMPARE(line.value(3).toDouble(), 900.0);
        }
        const auto stored = db->firstRow("SELECT gross, net_amount, payment, dues FROM DSALE WHERE BILL_NO = 15");
        for (int i = 0; i < totals.size(); ++i)
            QCOMPARE(stored->value(i).toDouble(), totals.at(i));
        QCOMPARE(db->scalar("SELECT SUM(DUES_RECE) FROM RECEIVE").toLongLong(), qint64(200));
        // The other day's bill under the same reference is untouched.
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM SALES WHERE BILL_NO = 16 AND AMOUNT > 0").toInt(), 2);
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM SALES WHERE RPT_REM = 'CANCELLED'").toInt(), 2);
        QCOMPARE(db->scalar("SELECT gross FROM DSALE WHERE BILL_NO = 16").toDouble(), 1005.0);
        // A bill that is not there changes nothing.
        QCOMPARE(bill_cancel::cancel(*db, shownBill(*db, 99), marking).value_or(QString()), shown_bill::changedMessage());
    }

    // The bill shown was changed or billed anew under its number since it
    // was loaded (another desk, a restore): nothing is marked, and the
    // person is told. Bill 16 shares the reference on another day.
    void aBillChangedSinceItWasShownIsNotCancelled_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("change");
        for (const QString &engine : test_databases::engines())
            for (const char *change : {"UPDATE SALES SET WT_NAME = 'ASHA RAO' WHERE BILL_NO = 15",
                                       "UPDATE SALES SET BILL_DT = '2024-03-06' WHERE BILL_NO = 15",
                                       "UPDATE SALES SET DREF = '8' WHERE BILL_NO = 15",
                                       "DELETE FROM SALES WHERE BILL_NO = 15"})
                QTest::addRow("%s, %s", qPrintable(engine), change) << engine << QString::fromLatin1(change);
    }
    void aBillChangedSinceItWasShownIsNotCancelled()
    {
        QFETCH(QString, engine);
        QFETCH(QString, change);
        auto db = test_databases::freshWithSchema(engine);
        QVERIFY(!saveNew(*db, sampleBill("15", "7", QDate(2024, 3, 5)), true).refusal);
        QVERIFY(!saveNew(*db, sampleBill("16", "7", QDate(2024, 3, 6)), true).refusal);
        const shown_bill::Identity shown = shownBill(*db, 15);
        db->exec(change);
        for (const auto marking : {bill_cancel::Marking::RemarkAndAmounts, bill_cancel::Marking::RemarkOnly})
            QCOMPARE(bill_cancel::cancel(*db, shown, marking).value_or(QString()), shown_bill::changedMessage());
        QCOMPARE(bill_cancel::cancelRemarkOnly(*db, shown), shown_bill::changedMessage());
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM SALES WHERE RPT_REM = 'CANCELLED'").toInt(), 0);
        QCOMPARE(db->scalar("SELECT SUM(gross) FROM DSALE").toDouble(), 2010.0);
    }

    // The cancel window says whether its bill was there to mark; cancelling
    // it again marks it again.
    void theCancelWindowSaysWhatItDid_data() { PATHLAB_ENGINE_ROWS() }
    void theCancelWindowSaysWhatItDid()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        QVERIFY(!saveNew(*db, sampleBill("15", "7")).refusal);
        const shown_bill::Identity shown = shownBill(*db, 15);
        QCOMPARE(bill_cancel::cancelRemarkOnly(*db, shown), QStringLiteral("BILL IS CANCELLED SUCCESSFULY"));
        QCOMPARE(bill_cancel::cancelRemarkOnly(*db, shown), QStringLiteral("BILL IS CANCELLED SUCCESSFULY"));
        QCOMPARE(bill_cancel::cancelRemarkOnly(*db, shownBill(*db, 16)), shown_bill::changedMessage());
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM SALES WHERE RPT_REM = 'CANCELLED' AND AMOUNT > 0").toInt(), 2);
    }
};

PATHLAB_TEST(BillCancelTest)
#include "bill_cancel_test.moc"
