/*
 * Stores sample bills in a freshly created database, then checks what bill_load finds, reads back
 * and changes there. Bills go in through saveNew and receipts through a direct insert, so the
 * reading side is held against rows the saving side wrote. Each test has a _data partner that Qt
 * runs first; its rows name the database engine to run on, and a fresh database for each row lets
 * the same bill numbers be used again.
 */
#include "billing/bill_load.h"
#include "data/database.h"
#include "data/rows.h"
#include "sample_bill.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QTest>

namespace {

// The values go in by position, so their order must follow the table's columns. Only the bill
// number and the amount vary: a receipt for bill 16 carries the same patient and the same "7" as
// one for bill 15, which leaves the bill number to tell them apart.
void receipt(Database &db, qint64 bill, qint64 amount)
{
    rows::insert(db, "RECEIVE", {"2024-03-05", "RAVI", 1005, 100, 954, amount, 0, "2024-03-09", bill, "7"});
}

QStringList numbersOf(const QList<bill_load::Found> &found)
{
    QStringList numbers;
    for (const bill_load::Found &bill : found)
        numbers << QString::number(bill.billNumber);
    return numbers;
}

} // namespace

// Finding a saved bill by its reference, reading it back with its receipts,
// and cancelling it.
class BillLoadTest : public QObject
{
    Q_OBJECT
private slots:
    void aReferenceFindsItsBills_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QStringList>("bills");
        for (const QString &engine : test_databases::engines()) {
            auto row = [&](const char *name, const char *reference, QDate day, QStringList bills) {
                QTest::addRow("%s, %s", qPrintable(engine), name) << engine << reference << day << bills;
            };
            // Bill 15 is stored under "7", 16 under "007" and 17 under "70". References are
            // matched as numbers, so both spellings of 7 are found, 15 before 16, and 70 is left
            // out.
            row("7 finds 7 and 007 on any day", "7", QDate(), {"15", "16"});
            row("007 reads as 7", " 007", QDate(), {"15", "16"});
            // Bill 17 is of this day too, so both the day and the reference have to match.
            row("per day: only that day's", "7", QDate(2024, 3, 6), {"16"});
            row("per day: a day without it", "7", QDate(2024, 3, 7), {});
            // The leading 7 must not be enough to find bills 15 and 16.
            row("a reference that is no number", "7a", QDate(), {});
            row("an unused reference", "8", QDate(), {});
        }
    }
    void aReferenceFindsItsBills()
    {
        QFETCH(QString, engine);
        QFETCH(QString, reference);
        QFETCH(QDate, day);
        auto db = test_databases::freshWithSchema(engine);
        QVERIFY(!saveNew(*db, sampleBill("15", "7", QDate(2024, 3, 5)), true).refusal);
        QVERIFY(!saveNew(*db, sampleBill("16", "007", QDate(2024, 3, 6)), true).refusal);
        QVERIFY(!saveNew(*db, sampleBill("17", "70", QDate(2024, 3, 6)), true).refusal);
        // A test row cannot leave its day out, so an invalid QDate stands for "any day" and
        // becomes nullopt here.
        const QList<bill_load::Found> found =
            bill_load::find(*db, reference, day.isValid() ? std::optional<QDate>(day) : std::nullopt);
        QTEST(numbersOf(found), "bills");
        if (!found.isEmpty()) {
            QCOMPARE(found.first().name, QStringLiteral("RAVI O'BRIEN"));
            // The first bill found depends on the row: 15 when any day will do, 16 when only 6
            // March is asked for. The expected date therefore follows the number.
            QCOMPARE(bill_load::choiceText(found.first()),
                     QStringLiteral("BILL NO %1   %2   RAVI O'BRIEN")
                         .arg(found.first().billNumber)
                         .arg(found.first().billNumber == 15 ? "05/03/2024" : "06/03/2024"));
        }
    }

    void aBillComesBackWithItsLinesAndReceipts_data() { PATHLAB_ENGINE_ROWS() }
    void aBillComesBackWithItsLinesAndReceipts()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        QVERIFY(!saveNew(*db, sampleBill("15", "7")).refusal);
        QVERIFY(!saveNew(*db, sampleBill("16", "8")).refusal);
        receipt(*db, 15, 200);
        receipt(*db, 15, 100);
        receipt(*db, 16, 999);

        const std::optional<bill_load::Loaded> loaded = bill_load::load(*db, 15);
        QVERIFY(loaded);
        // 200 and 100 add up to 300; the 999 received on bill 16 must not be counted in.
        QCOMPARE(loaded->received, qint64(300));
        QCOMPARE(loaded->header.value("WT_NAME").toString(), QStringLiteral("RAVI O'BRIEN"));
        QCOMPARE(loaded->header.value("DREF").toString(), QStringLiteral("7"));
        QCOMPARE(loaded->lines.size(), 2);
        const bill_lines::Line &lipid = loaded->lines.at(1);
        QStringList cells;
        // Cells are numbered from 1, so cell 0 is not looked at.
        for (int c = 1; c <= bill_lines::Columns; ++c)
            cells << lipid[size_t(c)];
        // Numbers in their plain form, empty cells stored as a blank come back so.
        QCOMPARE(cells, (QStringList{"LIPID PROFILE", "1", "705", "705", "102", "02", "Multi", "9", "0", "2.5",
                                     "BIOCHEMISTRY REPORT", " ", "0", "LIPID", "OUTSIDE"}));
        QCOMPARE(loaded->lines.at(0)[bill_lines::TestName], QStringLiteral("CBC"));

        QCOMPARE(bill_load::load(*db, 16)->received, qint64(999));
        // A number with no bill gives no value at all, not an empty bill.
        QVERIFY(!bill_load::load(*db, 99));
    }

    void cancellingMarksOnlyThatBill_data() { PATHLAB_ENGINE_ROWS() }
    void cancellingMarksOnlyThatBill()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        QVERIFY(!saveNew(*db, sampleBill("15", "7", QDate(2024, 3, 5)), true).refusal);
        QVERIFY(!saveNew(*db, sampleBill("16", "7", QDate(2024, 3, 6)), true).refusal);
        // One line already has a remark, which shows that cancelling overwrites it and does not
        // just fill blank ones.
        db->exec("UPDATE SALES SET RPT_REM = 'PRINTED' WHERE BILL_NO = 15 AND SL = 1");
        receipt(*db, 15, 200);

        QCOMPARE(bill_load::cancel(*db, 15), 3); // two lines and the totals row
        const auto lines = db->rows("SELECT AMOUNT, RPT_REM, TOT_AMT, PAYMENT FROM SALES WHERE BILL_NO = 15");
        QCOMPARE(lines.size(), 2);
        for (const QSqlRecord &line : lines) {
            // Only the line's own amount is cleared; the bill's total of 1005 and the 900 paid
            // stay on every line.
            QCOMPARE(line.value(0).toDouble(), 0.0);
            QCOMPARE(line.value(1).toString(), QStringLiteral("CANCELLED"));
            QCOMPARE(line.value(2).toDouble(), 1005.0);
            QCOMPARE(line.value(3).toDouble(), 900.0);
        }
        const auto totals = db->firstRow("SELECT gross, net_amount, payment, dues FROM DSALE WHERE BILL_NO = 15");
        QCOMPARE(totals->value(0).toDouble(), 0.0);
        QCOMPARE(totals->value(1).toDouble(), 0.0);
        QCOMPARE(totals->value(2).toDouble(), 900.0);
        QCOMPARE(totals->value(3).toDouble(), 0.0); // nothing is owed on a cancelled bill
        // Money already collected keeps its record: the one receipt still stands at 200 after the
        // cancel.
        QCOMPARE(db->scalar("SELECT SUM(DUES_RECE) FROM RECEIVE").toLongLong(), qint64(200));
        // The other day's bill under the same reference is untouched.
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM SALES WHERE BILL_NO = 16 AND AMOUNT > 0").toInt(), 2);
        QCOMPARE(db->scalar("SELECT gross FROM DSALE WHERE BILL_NO = 16").toDouble(), 1005.0);
        // A bill that is not there changes nothing.
        QCOMPARE(bill_load::cancel(*db, 99), 0);
    }
};

PATHLAB_TEST(BillLoadTest)
#include "bill_load_test.moc"
