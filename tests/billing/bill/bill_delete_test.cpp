#include "billing/bill/bill_delete.h"
#include "billing/bill/bill_load.h"
#include "billing/bill/bill_numbering.h"
#include "common/dates.h"
#include "data/database.h"
#include "billing/sample_bill.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QSqlField>
#include <QTest>

namespace {

// Bill 15 of reference 7 on 5 March 2024, its report saved that day and
// again on 7 March; bill 16 of the same reference on 3 May 2024 with its
// report. Each report has its notes.
void fill(Database &db)
{
    QVERIFY(!saveNew(db, sampleBill("15", "7", QDate(2024, 3, 5)), true).refusal);
    QVERIFY(!saveNew(db, sampleBill("16", "7", QDate(2024, 5, 3)), true).refusal);
    savedReport(db, 7, "2024-03-05", 15);
    savedReport(db, 7, "2024-03-07", 15);
    savedReport(db, 7, "2024-05-03", 16);
    for (const qint64 bill : {15, 16})
        db.run("INSERT INTO DNOTE_PER (DREF, BILL_NO, DNT1) VALUES ('7', ?, 'FASTING SAMPLE')", {bill});
}

QList<qint64> billsWithNotes(Database &db)
{
    QList<qint64> bills;
    for (const QSqlRecord &row : db.rows("SELECT BILL_NO FROM DNOTE_PER ORDER BY BILL_NO"))
        bills << row.value(0).toLongLong();
    return bills;
}

const QStringList Everything{"SALES 15,16", "DSALE 15,16", "PER_DT 2024-03-05,2024-03-07,2024-05-03"};

// The bill of `reference` on the day typed in `typed`, as the delete window loads it.
shown_bill::Identity loaded(Database &db, const QString &reference, const QString &typed)
{
    const std::optional<QDate> day = dates::parseDayMonthYear(typed);
    const QList<bill_load::Found> found = bill_load::find(db, reference, day);
    return found.size() == 1 ? shownBill(db, found.first().billNumber) : shown_bill::Identity{};
}

} // namespace

// Deleting a loaded bill: its lines, its totals row and the reports saved
// for it go together, and nothing else.
class BillDeleteTest : public QObject
{
    Q_OBJECT
private slots:
    // 05/03/2024 is 5 March: the bill of 3 May under the same reference
    // stays with its report; the bill's report goes, dated its own day or
    // another.
    void theLoadedBillGoesWithItsReport_data() { PATHLAB_ENGINE_ROWS() }
    void theLoadedBillGoesWithItsReport()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        fill(*db);
        const shown_bill::Identity bill = loaded(*db, "7", "05/03/2024");
        QCOMPARE(bill.number, qint64(15));
        QCOMPARE(bill.reference, QStringLiteral("7"));
        QCOMPARE(bill.date, QDate(2024, 3, 5));
        QCOMPARE(bill.name, QStringLiteral("RAVI O'BRIEN"));

        QVERIFY(!bill_delete::deleteBill(*db, bill));
        QCOMPARE(billsAndReports(db->location()), (QStringList{"SALES 16", "DSALE 16", "PER_DT 2024-05-03"}));
        QCOMPARE(billsWithNotes(*db), QList<qint64>{16});

        // Deleted again, it is not there: a report saved since under its
        // reference and day stays.
        savedReport(*db, 7, "2024-03-05", 15);
        QCOMPARE(bill_delete::deleteBill(*db, bill).value_or(QString()), shown_bill::changedMessage());
        QCOMPARE(billsAndReports(db->location()), (QStringList{"SALES 16", "DSALE 16", "PER_DT 2024-03-05,2024-05-03"}));
    }

    // The deleted bill stays kept, its number and reference given to no new
    // bill, while its dues receipt stays; without one nothing carries them.
    void theBillIsKeptWhileItsReceiptStays_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("receipt");
        for (const QString &engine : test_databases::engines())
            for (const bool receipt : {true, false})
                QTest::addRow("%s, %s", qPrintable(engine), receipt ? "a receipt" : "no receipt") << engine << receipt;
    }
    void theBillIsKeptWhileItsReceiptStays()
    {
        QFETCH(QString, engine);
        QFETCH(bool, receipt);
        auto db = test_databases::freshWithSchema(engine);
        fill(*db);
        if (receipt)
            db->exec("INSERT INTO RECEIVE (BL_DT, REC_DT, DREC_NO, DREF, DUES_RECE) VALUES ('2024-03-05', "
                     "'2024-03-06', 15, '7', 50)");
        QVERIFY(!bill_delete::deleteBill(*db, loaded(*db, "7", "05/03/2024")));
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM DELETED_BILLS WHERE BILL_NO = 15").toInt(), receipt ? 1 : 0);
        QCOMPARE(bill_numbering::taken(*db, 15, "7", QDate(2024, 3, 5)).billNumber, receipt);
        QCOMPARE(bill_numbering::taken(*db, 15, "7", QDate(2024, 3, 5)).reference, receipt);
    }

    // Another desk deleted the loaded bill with its reports, so that nothing
    // carried its number and a new bill took it: the delete finds its bill
    // gone and leaves the new one.
    void aBillSavedSinceUnderItsNumberStays_data() { PATHLAB_ENGINE_ROWS() }
    void aBillSavedSinceUnderItsNumberStays()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        fill(*db);
        const shown_bill::Identity bill = loaded(*db, "7", "05/03/2024");
        QVERIFY(!bill_delete::deleteBill(*db, bill));
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM DELETED_BILLS WHERE BILL_NO = 15").toInt(), 0);
        QCOMPARE(saveNew(*db, sampleBill("15", "8", QDate(2024, 3, 5)), true).billNumber, qint64(15));
        savedReport(*db, 7, "2024-03-05", 15);

        QCOMPARE(bill_delete::deleteBill(*db, bill).value_or(QString()), shown_bill::changedMessage());
        QCOMPARE(billsAndReports(db->location()),
                 (QStringList{"SALES 15,16", "DSALE 15,16", "PER_DT 2024-03-05,2024-05-03"}));
    }

    // The totals table cannot be reached after the report and the lines were
    // deleted: nothing is deleted, as another desk sees.
    void aFailureDeletesNothing_data() { PATHLAB_ENGINE_ROWS() }
    void aFailureDeletesNothing()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        fill(*db);
        const shown_bill::Identity bill = loaded(*db, "7", "05/03/2024");
        db->exec("ALTER TABLE DSALE RENAME TO DSALE_AWAY");
        try {
            bill_delete::deleteBill(*db, bill);
            QFAIL("the delete reported no failure");
        } catch (const DbError &) {
        }
        QVERIFY(!db->inTransaction());
        db->exec("ALTER TABLE DSALE_AWAY RENAME TO DSALE");
        QCOMPARE(billsAndReports(db->location()), Everything);
    }

    // A header without a bill date names no bill to delete.
    void aHeaderWithoutADateNamesNoBill()
    {
        QSqlRecord header;
        for (const char *name : {"BILL_NO", "DREF", "BILL_DT", "WT_NAME"})
            header.append(QSqlField(QString::fromLatin1(name)));
        header.setValue("BILL_NO", 15);
        header.setValue("DREF", "7");
        header.setValue("WT_NAME", "RAVI");
        QVERIFY(!shown_bill::of(header));
        header.setValue("BILL_DT", "2024-03-05");
        QVERIFY(shown_bill::of(header) == (shown_bill::Identity{15, "7", QDate(2024, 3, 5), "RAVI"}));
    }
};

PATHLAB_TEST(BillDeleteTest)
#include "bill_delete_test.moc"
