#include "billing/bill/bill_cancel.h"
#include "billing/bill/bill_numbering.h"
#include "billing/bill/kept_numbers.h"
#include "data/database.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QTest>

namespace {

const QDate Day(2024, 3, 5);

// Bill 5 of reference 4, made on 5 March and cancelled, deleted with its
// lines: kept as deleted and as cancelled; nothing else is stored.
void keepBill5(Database &db)
{
    db.exec("INSERT INTO DELETED_BILLS (BILL_NO, DREF, BILL_DT) VALUES (5, '4', '2024-03-05')");
    db.exec("INSERT INTO CANCELLED_BILLS (BILL_NO) VALUES (5)");
}

qint64 count(Database &db, const char *table)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toLongLong();
}

} // namespace

// A deleted bill's number and reference are kept from new bills only while
// a stored record still carries them: its receipts, the bill totals kept
// beside DSALE, its laboratory results and their notes, its histopathology
// and general reports by its number (those of an earlier version by its
// reference and day). Once nothing does, it is forgotten and the numbering
// is the stored bills' again.
class KeptNumbersTest : public QObject
{
    Q_OBJECT
private slots:
    void aKeptBillStaysWhileARecordCarriesIt_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QStringList>("records"); // statements storing what is left
        QTest::addColumn<qint64>("number");       // the next bill number
        QTest::addColumn<qint64>("reference");    // the next reference, over all bills and on 5 March
        QTest::addColumn<bool>("kept");           // bill 5 still kept, as deleted and as cancelled
        for (const QString &engine : test_databases::engines()) {
            auto row = [&](const char *what, const QStringList &records, qint64 number, qint64 reference, bool kept) {
                QTest::addRow("%s: %s", qPrintable(engine), what) << engine << records << number << reference << kept;
            };
            row("nothing", {}, 1, 1, false);
            row("a receipt", {"INSERT INTO RECEIVE (DREC_NO, DREF, BL_DT) VALUES (5, '4', '2024-03-05')"}, 6, 5, true);
            row("a kept bill total", {"INSERT INTO dueS_rec (BILL_NO, DREF, BILL_DT) VALUES (5, '4', '2024-03-05')"}, 6,
                5, true);
            row("a laboratory result", {"INSERT INTO PER_DT (REF_NO, REC_DT, BILL_NO) VALUES (4, '2024-03-06', 5)"}, 6,
                5, true);
            row("a report's notes", {"INSERT INTO DNOTE_PER (DREF, BILL_NO) VALUES ('4', 5)"}, 6, 5, true);
            row("a histopathology report", {"INSERT INTO PERH_DT (REF_NO, REC_DT, S_CODE, BILL_NO) VALUES (4, '2024-03-09', 1, 5)"},
                6, 5, true);
            row("a general report", {"INSERT INTO PERG_DT (REF_NO, REC_DT, PAD, BILL_NO) VALUES ('4', '2024-03-09', 'GENERAL', 5)"},
                6, 5, true);
            // A report an upgrade took off the bill, which one step puts back.
            row("a histopathology report taken off it",
                {"INSERT INTO PERH_DT (REF_NO, REC_DT, S_CODE, UNTIED_BILL_NO) VALUES (4, '2024-03-09', 1, 5)"}, 6, 5,
                true);
            // Reports saved without a bill number are their reference's bill of their day.
            row("an earlier version's histopathology report of its day",
                {"INSERT INTO PERH_DT (REF_NO, REC_DT, S_CODE) VALUES (4, '2024-03-05', 1)"}, 6, 5, true);
            row("an earlier version's general report of its day",
                {"INSERT INTO PERG_DT (REF_NO, REC_DT, PAD) VALUES ('4', '2024-03-05', 'GENERAL')"}, 6, 5, true);
            // Reports that are not the deleted bill's: another bill's, of another
            // reference, of another day.
            row("another bill's report", {"INSERT INTO PERH_DT (REF_NO, REC_DT, S_CODE, BILL_NO) VALUES (4, '2024-03-05', 1, 3)"},
                4, 1, false);
            row("a report of another reference",
                {"INSERT INTO PERH_DT (REF_NO, REC_DT, S_CODE) VALUES (3, '2024-03-05', 1)"}, 1, 1, false);
            row("a report of a later day",
                {"INSERT INTO PERG_DT (REF_NO, REC_DT, PAD) VALUES ('4', '2024-03-06', 'GENERAL')"}, 1, 1, false);
        }
    }
    void aKeptBillStaysWhileARecordCarriesIt()
    {
        QFETCH(QString, engine);
        QFETCH(QStringList, records);
        QFETCH(qint64, number);
        QFETCH(qint64, reference);
        QFETCH(bool, kept);
        auto db = test_databases::freshWithSchema(engine);
        keepBill5(*db);
        for (const QString &record : records)
            db->exec(record);

        kept_numbers::forgetUncarried(*db);
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM DELETED_BILLS WHERE BILL_NO = 5").toLongLong(), qint64(kept ? 1 : 0));
        QCOMPARE(count(*db, "CANCELLED_BILLS"), qint64(kept ? 1 : 0));
        QCOMPARE(bill_cancel::isCancelled(*db, 5), kept);
        QCOMPARE(bill_numbering::nextBillNumber(*db), number);
        QCOMPARE(bill_numbering::nextReference(*db, false, {}), reference);
        QCOMPARE(bill_numbering::nextReference(*db, true, Day), kept ? qint64(5) : qint64(1));
        QCOMPARE(bill_numbering::referenceTaken(*db, "4", Day), kept);
    }

    // Narrowed to the bills a delete touched, the other kept rows stay as they are.
    void aNarrowedLookLeavesTheOtherKeptBills_data() { PATHLAB_ENGINE_ROWS() }
    void aNarrowedLookLeavesTheOtherKeptBills()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        keepBill5(*db);
        db->exec("INSERT INTO DELETED_BILLS (BILL_NO, DREF, BILL_DT) VALUES (6, '5', '2024-03-05')");
        kept_numbers::forgetUncarried(*db, QStringLiteral("BILL_NO = ?"), {6});
        QCOMPARE(db->scalar("SELECT MAX(BILL_NO) FROM DELETED_BILLS").toLongLong(), qint64(5));
        QCOMPARE(count(*db, "CANCELLED_BILLS"), qint64(1));
        QCOMPARE(bill_numbering::nextBillNumber(*db), qint64(6));
    }
};

PATHLAB_TEST(KeptNumbersTest)
#include "kept_numbers_test.moc"
