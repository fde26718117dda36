/*
 * Saves sample bills into a fresh database and reads them back through bill_load. The tests follow
 * the ways to a bill: find turns a reference and an optional day into a list of matches, load
 * takes a bill number, and loadTypedNumber takes the number as text. A loaded bill brings its
 * header, lines and receipts together. The tests run once for each database engine, and the last
 * one writes its rows directly, to have columns that saveNew would fill.
 */
#include "billing/bill/bill_load.h"
#include "billing/bill/bill_totals.h"
#include "data/database.h"
#include "data/rows.h"
#include "billing/sample_bill.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QTest>

namespace {

// The values carry no column names, so their order matters. Only the bill and the amount vary: the
// reference stays "7" even for bill 16, which is saved under 8, so a total that comes out right
// was gathered by bill number and not by reference.
void receipt(Database &db, qint64 bill, qint64 amount)
{
    rows::insert(db, "RECEIVE", {"2024-03-05", "RAVI", 1005, 100, 954, amount, 0, "2024-03-09", bill, "7"});
}

// Keeps the order in which the bills were found, so a comparison with the expected list checks the
// order as well.
QStringList numbersOf(const QList<bill_load::Found> &found)
{
    QStringList numbers;
    for (const bill_load::Found &bill : found)
        numbers << QString::number(bill.billNumber);
    return numbers;
}

} // namespace

// Finding a saved bill by its reference and reading it back with its receipts.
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
            // A null QDate stands for "any day" in these rows; the test turns it into an empty
            // optional.
            row("7 finds 7 and 007 on any day", "7", QDate(), {"15", "16"});
            row("007 reads as 7", " 007", QDate(), {"15", "16"});
            row("per day: only that day's", "7", QDate(2024, 3, 6), {"16"});
            row("per day: a day without it", "7", QDate(2024, 3, 7), {});
            row("a reference that is no number", "7a", QDate(), {});
            // Bill 17 has reference 70, on the same day as bill 16, and is in none of the expected
            // lists: a reference matches as a whole number, not by its first digits.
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
        // References are counted per day here and this bill has a day of its own, so 007 can be
        // saved beside the 7 of the day before.
        QVERIFY(!saveNew(*db, sampleBill("16", "007", QDate(2024, 3, 6)), true).refusal);
        QVERIFY(!saveNew(*db, sampleBill("17", "70", QDate(2024, 3, 6)), true).refusal);
        const QList<bill_load::Found> found =
            bill_load::find(*db, reference, day.isValid() ? std::optional<QDate>(day) : std::nullopt);
        QTEST(numbersOf(found), "bills");
        // Rows that expect no bill end here, as first() needs a non-empty list.
        if (!found.isEmpty()) {
            QCOMPARE(found.first().name, QStringLiteral("RAVI O'BRIEN"));
            // The choice text shows the bill's date as day/month/year, which is why the expected
            // date depends on which bill comes first.
            QCOMPARE(bill_load::choiceText(found.first()),
                     QStringLiteral("BILL NO %1   %2   RAVI O'BRIEN")
                         .arg(found.first().billNumber)
                         .arg(found.first().billNumber == 15 ? "05/03/2024" : "06/03/2024"));
        }
    }

    // The macro has to supply the engine column, because the test fetches it by that name.
    void aBillComesBackWithItsLinesAndReceipts_data() { PATHLAB_ENGINE_ROWS() }
    void aBillComesBackWithItsLinesAndReceipts()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        QVERIFY(!saveNew(*db, sampleBill("15", "7")).refusal);
        QVERIFY(!saveNew(*db, sampleBill("16", "8")).refusal);
        receipt(*db, 15, 200);
        receipt(*db, 15, 100);
        // A receipt of another bill, large enough to be noticed if it slipped into the total of
        // bill 15: 200 + 100 must stay 300.
        receipt(*db, 16, 999);

        const std::optional<bill_load::Loaded> loaded = bill_load::load(*db, 15);
        QVERIFY(loaded);
        QCOMPARE(loaded->receipts.total, qint64(300));
        QCOMPARE(loaded->header.value("WT_NAME").toString(), QStringLiteral("RAVI O'BRIEN"));
        QCOMPARE(loaded->header.value("DREF").toString(), QStringLiteral("7"));
        QCOMPARE(loaded->lines.size(), 2);
        // The second line is compared cell by cell, over every column, so a column that is saved
        // or read in the wrong place fails here.
        const bill_lines::Line &lipid = loaded->lines.at(1);
        QStringList cells;
        for (int c = 1; c <= bill_lines::Columns; ++c)
            cells << lipid[size_t(c)];
        // Numbers in their plain form, empty cells stored as a blank come back so.
        QCOMPARE(cells, (QStringList{"LIPID PROFILE", "1", "705", "705", "102", "02", "Multi", "9", "0", "2.5",
                                     "BIOCHEMISTRY REPORT", " ", "0", "LIPID", "OUTSIDE"}));
        QCOMPARE(loaded->lines.at(0)[bill_lines::TestName], QStringLiteral("CBC"));

        QCOMPARE(bill_load::load(*db, 16)->receipts.total, qint64(999));
        // A number that no bill has gives an empty optional, not a bill without lines.
        QVERIFY(!bill_load::load(*db, 99));
    }

    // The cancel window's load: the bill number as typed, a whole number or
    // nothing found; the lines by the number of their test, 10 after 9.
    void aTypedBillNumberLoadsItsLinesByTest_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("tests"); // empty: nothing found
        for (const QString &engine : test_databases::engines()) {
            // The lipid line has test number 9 and CBC is given 10 below. Compared as text, "10"
            // would come before "9" and CBC would lead, so this order holds only if the numbers
            // are compared as numbers.
            const QStringList both{"LIPID PROFILE", "CBC"};
            QTest::addRow("%s, 15", qPrintable(engine)) << engine << "15" << both;
            QTest::addRow("%s, blanks around it", qPrintable(engine)) << engine << " 15 " << both;
            QTest::addRow("%s, a number of no bill", qPrintable(engine)) << engine << "99" << QStringList();
            QTest::addRow("%s, empty", qPrintable(engine)) << engine << "" << QStringList();
            QTest::addRow("%s, a letter after it", qPrintable(engine)) << engine << "15a" << QStringList();
            // 15.0 equals 15 in value but is not typed as a whole number, so it finds nothing
            // although bill 15 exists.
            QTest::addRow("%s, not whole", qPrintable(engine)) << engine << "15.0" << QStringList();
        }
    }
    void aTypedBillNumberLoadsItsLinesByTest()
    {
        QFETCH(QString, engine);
        QFETCH(QString, typed);
        QFETCH(QStringList, tests);
        auto db = test_databases::freshWithSchema(engine);
        bill_save::Bill bill = sampleBill("15", "7");
        // Set before the save, so that the stored order, CBC first, differs from the order
        // expected on loading.
        bill.lines[0][bill_lines::TCode] = QStringLiteral("10"); // CBC, billed first
        QVERIFY(!saveNew(*db, bill).refusal);

        const std::optional<bill_load::Loaded> loaded = bill_load::loadTypedNumber(*db, typed);
        QCOMPARE(bool(loaded), !tests.isEmpty());
        // With nothing found the comparison above was the whole check, and reading the empty
        // optional would be undefined.
        if (!loaded)
            return;
        QStringList found;
        for (const bill_lines::Line &line : loaded->lines)
            found << line[bill_lines::TestName];
        QCOMPARE(found, tests);
        QCOMPARE(loaded->header.value("BILL_NO").toLongLong(), qint64(15));
    }

    // Columns that hold nothing read as empty, and the total counts each
    // line's amount as the grid does: 100.5 and 200.5 make 100, then 300.
    void aBillWithEmptyColumnsLoads_data() { PATHLAB_ENGINE_ROWS() }
    void aBillWithEmptyColumnsLoads()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        // Only SALES gets rows, so the bill has no totals row in DSALE and still has to load.
        db->run("INSERT INTO SALES (BILL_NO, SL, ITEM, AMOUNT, T_CODE) VALUES (20, 1, 'CBC', 100.5, '4')");
        db->run("INSERT INTO SALES (BILL_NO, SL, ITEM, AMOUNT) VALUES (20, 2, 'SUGAR', 200.5)");

        const std::optional<bill_load::Loaded> loaded = bill_load::loadTypedNumber(*db, "20");
        QVERIFY(loaded);
        QCOMPARE(loaded->lines.size(), 2);
        const bill_lines::Line &sugar = loaded->lines.at(0); // no test number comes first
        QCOMPARE(sugar[bill_lines::TestName], QStringLiteral("SUGAR"));
        // These columns were left out of the insert. They must read as empty text, not as "0",
        // although they hold numbers.
        for (int c : {bill_lines::Qty, bill_lines::Rate, bill_lines::TsCode, bill_lines::TCode, bill_lines::DoctorPercent})
            QCOMPARE(sugar[size_t(c)], QString());
        QVERIFY(loaded->header.value("WT_NAME").toString().isEmpty());
        QCOMPARE(loaded->header.value("PAYMENT").toDouble(), 0.0);
        // The CBC line is taken alone first, to show that its 100.5 counts as 100. Added up
        // exactly, both lines would make 301; the 300 below shows that the halves are dropped on
        // the way and not carried into the sum.
        const bill_totals::Gross gross = bill_totals::gross(QList<bill_lines::Line>{loaded->lines.at(1)});
        QCOMPARE(gross.total, qint64(100));
        QCOMPARE(bill_totals::money(double(bill_totals::gross(loaded->lines).total)), QStringLiteral("300.00"));
    }
};

PATHLAB_TEST(BillLoadTest)
#include "bill_load_test.moc"
