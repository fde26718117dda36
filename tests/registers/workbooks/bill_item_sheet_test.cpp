/*
 * Checks the bill and item workbook cell by cell: the rows of the tests, the totals per bill, the
 * grand total and the block of dues collected below them. Each test fills a fresh database through
 * the fixture, has register_workbooks::billAndItem build the workbook for 5 March and reads it
 * back as a map from cell names to texts. Rows depend on how many tests and receipts there are,
 * and columns on the outside setting passed to laboratory.
 */
#include "registers/register_fixture.h"

#include "data/database.h"
#include "data/settings.h"
#include "registers/workbooks/register_workbooks.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QTest>

namespace {

const QDate March5(2024, 3, 5);

// Bill 12: A 100 from the outside laboratory, B 50, C 200 from outside,
// discount 30, 200 paid, 70 collected on a later day.
void bill12(Database &db)
{
    // Every line repeats the discount and payment of the whole bill, and the sheet must count them
    // once: 350 less 30 is 320, not 350 less 90.
    const SaleLine bill{.bill = 12, .reference = "12", .discount = 30, .payment = 200, .salesPerson = "Mr. SEN"};
    SaleLine a = bill, b = bill, c = bill;
    a.item = "A", a.amount = 100, a.place = "OUTSIDE", a.sl = 1;
    b.item = "B", b.amount = 50, b.sl = 2;
    c.item = "C", c.amount = 200, c.place = "OUTSIDE", c.sl = 3;
    for (const SaleLine &l : {a, b, c})
        addLine(db, l);
    // Later than the range of 5 March: it lowers the dues, 320 - 200 - 70 = 50 in L8, but the
    // collection total in I14 stays 0 and the cash in I16 stays 200.
    addReceipt(db, 12, "12", QDate(2024, 3, 20), 70);
}

} // namespace

// "BILL & ITEM IN  EXCEL": a row per test, a TOTAL row per bill.
class BillItemSheetTest : public QObject
{
    Q_OBJECT
private slots:
    void withOutsideAmounts_data() { PATHLAB_ENGINE_ROWS() }
    void withOutsideAmounts()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        bill12(*db);
        const auto book = register_workbooks::billAndItem(*db, laboratory(1), rangeOf(March5, March5), {}, {});
        QVERIFY(book);
        // Column J adds up the outside amounts on the way down: 100 beside A, nothing beside B,
        // 300 beside C and 300 again in the TOTAL row. A10 to C10 are expected as cells with an
        // empty text.
        compareCells(cellsOf(*book),
                     {{"D1", "CITY LAB"}, {"C2", "SALES REPORT BILL & ITEM WISE FROM 05/03/2024 TO 05/03/2024"},
                      {"A4", "SL"}, {"B4", "BIL NO"}, {"C4", "DATE"}, {"D4", "PATIENT NAME"}, {"E4", "TEST NAME"},
                      {"F4", "AMOUNT"}, {"H4", "DISCOUNT"}, {"I4", "NET AMOUNT"}, {"J4", "TEST AMT OUT"},
                      {"K4", "CASH REC."}, {"L4", "DUES"}, {"M4", "SALES PERSON"},
                      {"A5", "1"}, {"B5", "12"}, {"C5", " 05/03/2024"}, {"D5", "RAVI KUMAR"}, {"E5", "A"},
                      {"F5", "100"}, {"J5", "100"},
                      {"E6", "B"}, {"F6", "50"},
                      {"E7", "C"}, {"F7", "200"}, {"J7", "300"},
                      {"E8", "TOTAL"}, {"F8", "350"}, {"G8", "Dr. ROY"}, {"H8", "30"}, {"I8", "320"}, {"J8", "300"},
                      {"K8", "200"}, {"L8", "50"}, {"M8", "Mr. SEN"},
                      {"A10", ""}, {"B10", ""}, {"C10", ""}, {"D10", "GRAND TOTAL"}, {"F10", "350"}, {"H10", "30"},
                      {"I10", "320"}, {"J10", "300"}, {"K10", "200"}, {"L10", "50"},
                      {"C12", "DUES COLLECTION FROM 05/03/2024 TO 05/03/2024"},
                      {"F14", "TOTAL DUES COLLECTION"}, {"I14", "0"},
                      {"F16", "TOTAL CASH(SALE+DUE COLLECTION)"}, {"I16", "200"}});
        // cell takes the row, then the column, both counted from 1: (5, 6) is F5, (8, 7) is the
        // doctor in G8 and (10, 12) is L10.
        const Sheet &sheet = book->sheets().front();
        QCOMPARE(sheet.cell(5, 6)->font.size, 9.0);
        QVERIFY(!sheet.cell(5, 6)->font.bold);
        QVERIFY(sheet.cell(8, 7)->font.bold);
        QCOMPARE(sheet.cell(10, 2)->font.size, 12.0);
        QVERIFY(!sheet.cell(10, 2)->font.bold);
        QVERIFY(sheet.cell(10, 12)->font.bold);
    }

    void withoutOutsideAmounts()
    {
        auto db = test_databases::freshWithSchema(QStringLiteral("sqlite"));
        bill12(*db);
        const auto book = register_workbooks::billAndItem(*db, laboratory(0), rangeOf(March5, March5), {}, {});
        QVERIFY(book);
        const QHash<QString, QString> cells = cellsOf(*book);
        // Without the outside column, what stood in K, L and M moves one column to the left, in
        // the headings and the totals alike.
        QCOMPARE(cells.value("J4"), QStringLiteral("CASH REC."));
        QCOMPARE(cells.value("L4"), QStringLiteral("SALES PERSON"));
        QVERIFY(!cells.contains("M4"));
        QVERIFY(!cells.contains("J5"));
        QVERIFY(!cells.contains("J7"));
        QCOMPARE(cells.value("J8"), QStringLiteral("200"));
        QCOMPARE(cells.value("K8"), QStringLiteral("50"));
        QCOMPARE(cells.value("L8"), QStringLiteral("Mr. SEN"));
        QCOMPARE(cells.value("J10"), QStringLiteral("200"));
        QCOMPARE(cells.value("K10"), QStringLiteral("50"));
        QVERIFY(!cells.contains("L10"));
    }

    // One bill of one test: TOTAL on row 6, GRAND TOTAL on 8, the block's title on 10,
    // the collection on 12, its total on 14 and the cash on 16.
    void oneTestOneCollection()
    {
        auto db = test_databases::freshWithSchema(QStringLiteral("sqlite"));
        addLine(*db, {.bill = 3, .reference = "3", .amount = 500, .payment = 300});
        addReceipt(*db, 3, "3", March5, 120);
        const auto book = register_workbooks::billAndItem(*db, laboratory(0), rangeOf(March5, March5), {}, {});
        QVERIFY(book);
        const QHash<QString, QString> cells = cellsOf(*book);
        QCOMPARE(cells.value("E6"), QStringLiteral("TOTAL"));
        // 500 less 300 paid less 120 collected. This receipt lies in the range, so it is listed as
        // well, and 300 + 120 makes the 420 in I16.
        QCOMPARE(cells.value("K6"), QStringLiteral("80"));
        QCOMPARE(cells.value("D8"), QStringLiteral("GRAND TOTAL"));
        QCOMPARE(cells.value("C10").left(20), QStringLiteral("DUES COLLECTION FROM"));
        QCOMPARE(cells.value("I12"), QStringLiteral("120"));
        QCOMPARE(cells.value("I14"), QStringLiteral("120"));
        QCOMPARE(cells.value("I16"), QStringLiteral("420"));
    }

    void doctorAndSalesPerson_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("doctor");
        QTest::addColumn<QString>("salesPerson");
        QTest::addColumn<QStringList>("patients");
        for (const QString &e : test_databases::engines()) {
            // Starts a row with the engine filled in. It hands back an address because a lambda
            // with a deduced return type would return the row by value, and QTestData cannot be
            // copied.
            const auto row = [&](const char *name) { return &(QTest::newRow(qPrintable(e + ": " + name)) << e); };
            *row("neither") << "" << "" << QStringList{"ONE", "TWO", "THREE"};
            *row("blanks choose nobody") << "  " << " " << QStringList{"ONE", "TWO", "THREE"};
            *row("doctor") << "Dr. D'SOUZA" << "" << QStringList{"TWO", "THREE"};
            *row("sales person") << "" << "Mr. SEN" << QStringList{"ONE", "THREE"};
            *row("both") << "Dr. D'SOUZA" << "Mr. SEN" << QStringList{"THREE"};
        }
    }
    void doctorAndSalesPerson()
    {
        QFETCH(QString, engine);
        QFETCH(QString, doctor);
        QFETCH(QString, salesPerson);
        QFETCH(QStringList, patients);
        auto db = test_databases::freshWithSchema(engine);
        // Bill 1 keeps the default doctor and bill 2 the default sales person, so either filter
        // alone drops one bill and both together leave bill 3. The apostrophe in the doctor's name
        // has to come through the query intact.
        addLine(*db, {.bill = 1, .reference = "1", .patient = "ONE", .salesPerson = "Mr. SEN"});
        addLine(*db, {.bill = 2, .reference = "2", .patient = "TWO", .doctor = "Dr. D'SOUZA"});
        addLine(*db, {.bill = 3, .reference = "3", .patient = "THREE", .doctor = "Dr. D'SOUZA", .salesPerson = "Mr. SEN"});
        const auto book =
            register_workbooks::billAndItem(*db, laboratory(0), rangeOf(March5, March5), doctor, salesPerson);
        QVERIFY(book);
        const QHash<QString, QString> cells = cellsOf(*book);
        QStringList listed;
        // A bill of one test fills two rows, the test and its TOTAL, so the patients stand in D5,
        // D7 and D9. E is blank in the row before the grand total, which ends the loop.
        for (int row = 5; cells.contains(QStringLiteral("E%1").arg(row)); row += 2)
            listed << cells.value(QStringLiteral("D%1").arg(row));
        QCOMPARE(listed, patients);
    }
};

PATHLAB_TEST(BillItemSheetTest)
#include "bill_item_sheet_test.moc"
