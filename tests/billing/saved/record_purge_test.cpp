#include "billing/bill/bill_load.h"
#include "billing/bill/bill_numbering.h"
#include "billing/sample_bill.h"
#include "billing/saved/record_purge.h"
#include "common/dates.h"
#include "data/database.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QTest>

namespace {

// Bills of four days, each with its lines, totals, second totals row, dues
// receipt and report. The report of the bill of 4 March was saved on 5 March,
// and the one of 5 March on 6 March.
struct Day
{
    qint64 bill;
    const char *billed;
    const char *reported;
};
const Day Days[]{{1, "2024-03-04", "2024-03-05"},
                 {2, "2024-03-05", "2024-03-06"},
                 {3, "2024-03-06", "2024-03-06"},
                 {4, "2024-05-03", "2024-05-03"}};

void fill(Database &db)
{
    for (const Day &d : Days) {
        const QString billed = QString::fromLatin1(d.billed);
        for (int sl = 1; sl <= 2; ++sl)
            db.run("INSERT INTO SALES (BILL_NO, BILL_DT, SL, DREF) VALUES (?, ?, ?, ?)", {d.bill, billed, sl, "7"});
        for (const char *totals : {"DSALE", "dueS_rec"})
            db.run(QStringLiteral("INSERT INTO %1 (BILL_NO, BILL_DT, DREF) VALUES (?, ?, ?)").arg(totals),
                   {d.bill, billed, QString::number(d.bill)});
        db.run("INSERT INTO RECEIVE (BL_DT, REC_DT, DREC_NO, DUES_RECE) VALUES (?, ?, ?, 100)", {billed, billed, d.bill});
        db.run("INSERT INTO PER_DT (REF_NO, REC_DT, BILL_NO) VALUES (?, ?, ?)", {7, d.reported, d.bill});
        db.run("INSERT INTO DNOTE_PER (DREF, BILL_NO) VALUES (?, ?)", {"7", d.bill});
    }
}

QList<qint64> billsIn(Database &db, const QString &table, const QString &column = QStringLiteral("BILL_NO"))
{
    QList<qint64> bills;
    for (const QSqlRecord &row : db.rows(QStringLiteral("SELECT DISTINCT %1 FROM %2 ORDER BY %1").arg(column, table)))
        bills << row.value(0).toLongLong();
    return bills;
}

} // namespace

// The record purge: the bills of a range of days with their totals, and the
// reports saved in that range, go together or not at all.
class RecordPurgeTest : public QObject
{
    Q_OBJECT
private slots:
    void aRangeOfDaysGoes_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QList<qint64>>("billsLeft");
        QTest::addColumn<QList<qint64>>("reportsLeft"); // by the bill they belong to
        for (const QString &engine : test_databases::engines()) {
            auto row = [&](const char *name, const char *from, const char *to, QList<qint64> bills,
                           QList<qint64> reports) {
                QTest::addRow("%s, %s", qPrintable(engine), name) << engine << from << to << bills << reports;
            };
            // The reports go by their own date: 4 March's, saved on the 5th,
            // goes; the 5th's, saved on the 6th, stays.
            row("one day, typed day first", "05-03-2024", "05-03-2024", {1, 3, 4}, {2, 3, 4});
            row("one day, with slashes", "5/3/2024", "05/03/24", {1, 3, 4}, {2, 3, 4});
            row("both ends belong to the range", "04-03-2024", "06-03-2024", {4}, {4});
            row("3 May, never read as 5 March", "03-05-2024", "03-05-2024", {1, 2, 3}, {1, 2, 3});
            row("a day without records", "07-03-2024", "07-03-2024", {1, 2, 3, 4}, {1, 2, 3, 4});
        }
    }
    void aRangeOfDaysGoes()
    {
        QFETCH(QString, engine);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QList<qint64>, billsLeft);
        QFETCH(QList<qint64>, reportsLeft);
        auto db = test_databases::freshWithSchema(engine);
        fill(*db);

        record_purge::purge(*db, *dates::parseDayMonthYear(from), *dates::parseDayMonthYear(to));
        // What another desk sees once the purge is done.
        Database other(db->location(), "other desk");
        QCOMPARE(billsIn(other, "SALES"), billsLeft);
        QCOMPARE(billsIn(other, "DSALE"), billsLeft);
        QCOMPARE(billsIn(other, "dueS_rec"), billsLeft);
        QCOMPARE(billsIn(other, "PER_DT"), reportsLeft);
        // Each bill purged is kept as deleted.
        QList<qint64> purged;
        for (const Day &d : Days)
            if (!billsLeft.contains(d.bill))
                purged << d.bill;
        QCOMPARE(billsIn(other, "DELETED_BILLS"), purged);
        // Dues receipts and report notes are not records of the purge.
        QCOMPARE(billsIn(other, "RECEIVE", "DREC_NO"), (QList<qint64>{1, 2, 3, 4}));
        QCOMPARE(billsIn(other, "DNOTE_PER"), (QList<qint64>{1, 2, 3, 4}));
    }

    // The numbers of the cancelled bills the purge deletes are kept, once,
    // whatever the letter case of the other lines' remarks; a bill with a line
    // left standing is no cancelled bill.
    void cancelledBillsStayCancelled_data() { PATHLAB_ENGINE_ROWS() }
    void cancelledBillsStayCancelled()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        fill(*db);
        db->run("UPDATE SALES SET RPT_REM = 'CANCELLED' WHERE BILL_NO IN (1, 2, 4)");
        db->run("UPDATE SALES SET RPT_REM = 'cancelled' WHERE BILL_NO = 1 AND SL = 2");
        db->run("UPDATE SALES SET RPT_REM = 'CANCELLED' WHERE BILL_NO = 3 AND SL = 1");
        record_purge::purge(*db, QDate(2024, 3, 4), QDate(2024, 3, 6));
        record_purge::purge(*db, QDate(2024, 3, 4), QDate(2024, 3, 6));
        QCOMPARE(billsIn(*db, "CANCELLED_BILLS"), QList<qint64>{2});
        record_purge::purge(*db, QDate(2024, 5, 3), QDate(2024, 5, 3));
        QCOMPARE(billsIn(*db, "CANCELLED_BILLS"), (QList<qint64>{2, 4}));
    }

    // A purge through the last billed day empties the bills' tables; the
    // next bill still takes a number that no kept receipt or report carries,
    // and so finds no receipt of another bill.
    void theNextBillAfterAPurgeTakesAFreshNumber_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("atSave");
        for (const QString &engine : test_databases::engines())
            for (const bool atSave : {false, true})
                QTest::addRow("%s, numbered %s", qPrintable(engine), atSave ? "at the save" : "at the desk")
                    << engine << atSave;
    }
    void theNextBillAfterAPurgeTakesAFreshNumber()
    {
        QFETCH(QString, engine);
        QFETCH(bool, atSave);
        auto db = test_databases::freshWithSchema(engine);
        fill(*db);
        record_purge::purge(*db, QDate(2024, 3, 4), QDate(2024, 5, 3));
        QCOMPARE(billsIn(*db, "SALES"), QList<qint64>{});
        QCOMPARE(billsIn(*db, "DSALE"), QList<qint64>{});
        const qint64 next = bill_numbering::nextBillNumber(*db);
        QCOMPARE(next, qint64(5));
        bill_save::Numbering numbering;
        numbering.atSave = atSave;
        const bill_save::Outcome outcome =
            bill_save::save(*db, sampleBill(atSave ? "0" : QString::number(next), "1"), sampleStamp(), numbering);
        QCOMPARE(outcome.billNumber, qint64(5));
        QVERIFY(outcome.notices.isEmpty());
        QCOMPARE(bill_load::received(*db, outcome.billNumber), 0);
        QCOMPARE(bill_load::received(*db, 4), 100); // the receipt kept, on its own bill
    }

    // The reports' table cannot be reached after the bills were deleted: the
    // purge stops, and another desk finds every bill still there.
    void aFailureDeletesNothing_data() { PATHLAB_ENGINE_ROWS() }
    void aFailureDeletesNothing()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        fill(*db);
        db->exec("DROP TABLE PER_DT");
        try {
            record_purge::purge(*db, QDate(2024, 3, 4), QDate(2024, 5, 3));
            QFAIL("the purge reported no failure");
        } catch (const DbError &) {
        }
        Database other(db->location(), "other desk");
        const QList<qint64> all{1, 2, 3, 4};
        QCOMPARE(billsIn(other, "SALES"), all);
        QCOMPARE(billsIn(other, "DSALE"), all);
        QCOMPARE(billsIn(other, "dueS_rec"), all);
        QVERIFY(!db->inTransaction());
    }
};

PATHLAB_TEST(RecordPurgeTest)
#include "record_purge_test.moc"
