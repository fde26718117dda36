/*
 * Checks the stock and item-wise reports by filling a fresh database with a few rows, running a
 * report for April 2024 and comparing its rows, as text, and its total with figures worked out by
 * hand. The small helpers before the class write materials, formulations, products, bills and
 * other lines, and textOf turns a result into comparable strings. Tests that fetch an engine name
 * run once for each engine or table row, the others on SQLite alone. Each test builds its own
 * database, so no test depends on the order they run in.
 */
#include "billing/saved/record_purge.h"
#include "common/dates.h"
#include "data/database.h"
#include "data/schema.h"
#include "purchase/stock/stock_reports.h"
#include "support/desks.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QTest>

using namespace stock_reports;

namespace {

// Both ends belong to the range. March31 is the last day that counts towards the opening balance,
// so lines on these three dates catch a comparison that is off by one day.
const Range April{QDate(2024, 4, 1), QDate(2024, 4, 30)};
const QDate March31(2024, 3, 31);

// The code is "C-" and the first three characters of the name, spaces and quotes included: "AT
// LEVEL" gets "C-AT " and "DR'S KIT" gets "C-DR'". A null reorderAt means the material has no
// reorder level, which is not the same as a level of 0.
void addMaterial(Database &db, const QString &name, const QVariant &reorderAt = QVariant(),
                 const QVariant &price = QVariant(), const QString &unit = QStringLiteral("ML"))
{
    db.exec("INSERT INTO SCHEEMR (SG_CODE, SG_NAME, GR_NAME, PRICE, TAX, OD_QTY) VALUES (?, ?, ?, ?, 0, ?)",
            {QStringLiteral("C-") + name.left(3), name, unit, price, reorderAt});
}

// Making qty tests takes used of the material, so one test takes used / qty: 5 and 2 give 0.4 a
// test.
void addFormulation(Database &db, const QString &test, double qty, const QString &material, double used)
{
    db.exec("INSERT INTO frmu (item, qty, unit, rm_name, rm_qty) VALUES (?, ?, 'TEST', ?, ?)", {test, qty, material, used});
}

// A table name cannot be a bound parameter, so it is put into the SQL text while the values stay
// bound. PUR, RMOUT and NSALES all take these four columns.
void addLine(Database &db, const QString &table, const QDate &date, const QString &item, double qty, double amount)
{
    db.exec(QStringLiteral("INSERT INTO %1 (BILL_DT, ITEM, QTY, AMOUNT) VALUES (?, ?, ?, ?)").arg(table),
            {dates::toIso(date), item, qty, amount});
}

// The bill number is 1 for every sale, so rows are told apart by date, test and waiter. RPT_REM is
// left unset; the purge test writes its cancelled bill with its own INSERT for that reason.
void addSale(Database &db, const QDate &date, const QString &test, double qty, double amount = 100,
             const QString &waiter = QStringLiteral("RAVI"))
{
    db.exec("INSERT INTO SALES (BILL_NO, BILL_DT, WT_NAME, ITEM, QTY, AMOUNT) VALUES (1, ?, ?, ?, ?, ?)",
            {dates::toIso(date), waiter, test, qty, amount});
}

// Every product gets the code 7, which is why the expected sale rows start with "7|". A null price
// is allowed and shows as an empty rate.
void addProduct(Database &db, const QString &group, const QString &name, const QVariant &price)
{
    db.exec("INSERT INTO scheem (SG_CODE, SG_NAME, GR_NAME, PRICE) VALUES ('7', ?, ?, ?)", {name, group, price});
}

// The rows as text, one line per row: the columns' values joined by "|".
QStringList textOf(const ReportRows &rows)
{
    QStringList lines;
    for (int r = 0; r < rows.count(); ++r) {
        QStringList values;
        for (const QString &c : rows.columns()) {
            const QVariant v = rows.value(r, c);
            // Twelve significant digits drop binary noise from the sums and print whole numbers
            // without a decimal point, so 2000.0 reads "2000". A null value becomes an empty
            // string.
            values << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 12) : v.toString());
        }
        lines << values.join(QLatin1Char('|'));
    }
    return lines;
}

} // namespace

// The stock register's reports worked out on small sets of bills, purchases and issues.
class StockReportsTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the _data slot before the test of the same name, which then runs once for each
    // row added here. The percentage scales quantities, while the purchase amounts behind the
    // stock value stay whole.
    void stockThroughFormulation_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<double>("percent");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<qint64>("total");
        for (const QString &e : test_databases::engines()) {
            // REAGENT X opens with 100 bought less 75 x 2 / 5 = 30 used, so 70. April adds 50 and
            // uses 50 x 2 / 5 = 20, leaving 100. Purchases up to 30 April cost 3000 for 150, or 20
            // each, so the stock is worth 2000.
            QTest::newRow(qPrintable(e + " at 100 %"))
                << e << 100.0
                << QStringList{"C-DR'|DR'S KIT|10|0|10|0|BOX|55", "C-EMP|EMPTY ONE|0|0|0|0|ML|0",
                               "C-REA|REAGENT X|50|20|100|70|ML|2000"}
                << qint64(2055);
            // Every quantity is halved but the value holds: 3000 over 75 is 40 each, and 50 x 40
            // is 2000 again.
            QTest::newRow(qPrintable(e + " at 50 %"))
                << e << 50.0
                << QStringList{"C-DR'|DR'S KIT|5|0|5|0|BOX|55", "C-EMP|EMPTY ONE|0|0|0|0|ML|0",
                               "C-REA|REAGENT X|25|10|50|35|ML|2000"}
                << qint64(2055);
            // With nothing counted as bought there is no rate to work out, and the value must come
            // to 0 instead of a division by zero.
            QTest::newRow(qPrintable(e + " at 0 %"))
                << e << 0.0
                << QStringList{"C-DR'|DR'S KIT|0|0|0|0|BOX|0", "C-EMP|EMPTY ONE|0|0|0|0|ML|0",
                               "C-REA|REAGENT X|0|0|0|0|ML|0"}
                << qint64(0);
        }
    }
    void stockThroughFormulation()
    {
        QFETCH(QString, engine);
        QFETCH(double, percent);
        QFETCH(QStringList, rows);
        QFETCH(qint64, total);
        auto db = test_databases::freshWithSchema(engine);
        addMaterial(*db, "REAGENT X");
        addMaterial(*db, "EMPTY ONE");
        // The quote in the name shows that a material is still matched to its purchases when its
        // name holds an SQL delimiter.
        addMaterial(*db, "DR'S KIT", QVariant(), QVariant(), "BOX");
        // Five glucose tests use two of the reagent; a formulation made of nothing uses none.
        addFormulation(*db, "GLUCOSE", 5, "REAGENT X", 2);
        addFormulation(*db, "BROKEN", 0, "REAGENT X", 3);
        addLine(*db, "PUR", QDate(2024, 3, 20), "REAGENT X", 100, 1000);
        addLine(*db, "PUR", QDate(2024, 4, 10), "REAGENT X", 50, 2000);
        // Bought the day after the range, this must change neither the stock nor the average rate;
        // its large amount would show at once in the value.
        addLine(*db, "PUR", QDate(2024, 5, 1), "REAGENT X", 500, 99999);
        addLine(*db, "PUR", QDate(2024, 4, 30), "DR'S KIT", 10, 55);
        // 75 tests before the range (the day before it counts there), 50 in it (both ends), none after.
        addSale(*db, QDate(2024, 3, 1), "GLUCOSE", 5);
        addSale(*db, March31, "GLUCOSE", 70);
        addSale(*db, April.from, "GLUCOSE", 40);
        addSale(*db, April.to, "GLUCOSE", 10);
        addSale(*db, QDate(2024, 5, 1), "GLUCOSE", 1000);
        // Nine tests of a formulation whose made quantity is 0 must leave SALE at 20, without
        // dividing by that 0.
        addSale(*db, April.from, "BROKEN", 9);

        const Result result = ITST(*db, April, percent);
        // A report counts as listed as soon as there are materials to go through, even at 0 %
        // where every figure is 0.
        QVERIFY(result.listed);
        QCOMPARE(result.rows.columns(),
                 (QStringList{"ICODE", "ITEM", "PUR", "SALE", "STOCK", "OP", "UNIT", "STOCK_VALUE"}));
        QCOMPARE(textOf(result.rows), rows);
        QCOMPARE(result.total, total);
    }

    // Purging January's bills leaves April's opening balance as it was: what
    // the purged bills consumed still counts, a cancelled bill's tests never.
    void purgedBillsStillConsume_data() { PATHLAB_ENGINE_ROWS() }
    void purgedBillsStillConsume()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        addMaterial(*db, "REAGENT");
        addFormulation(*db, "CBC", 1, "REAGENT", 1);
        addLine(*db, "PUR", QDate(2024, 1, 1), "REAGENT", 200, 2000);
        addSale(*db, QDate(2024, 1, 10), "CBC", 20);
        addSale(*db, QDate(2024, 1, 31), "CBC", 5);
        // Nine more tests that must not be consumed. If they were, the balance would be 163 before
        // the purge, or would change to it afterwards.
        db->exec("INSERT INTO SALES (BILL_NO, BILL_DT, ITEM, QTY, AMOUNT, RPT_REM) VALUES (2, ?, 'CBC', 9, 900, ?)",
                 {dates::toIso(QDate(2024, 1, 20)), QStringLiteral("CANCELLED")});
        addSale(*db, QDate(2024, 2, 1), "CBC", 3); // the day after the purge stays as it is
        // 200 bought less 20, 5 and 3 used leaves 172, at 2000 / 200 = 10 each. No purchase or
        // sale falls in April, so the opening and the closing stock are the same.
        const QStringList april{"C-REA|REAGENT|0|0|172|172|ML|1720"};
        QCOMPARE(textOf(ITST(*db, April, 100).rows), april);
        record_purge::purge(*db, QDate(2024, 1, 1), QDate(2024, 1, 31));
        // Of the four bills only the one of 1 February is left, so the same balance now has to
        // come from something other than the January rows in SALES.
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM SALES").toInt(), 1);
        QCOMPARE(textOf(ITST(*db, April, 100).rows), april);
        // January itself: the purged tests are still used in it.
        QCOMPARE(textOf(ITST(*db, {QDate(2024, 1, 1), QDate(2024, 1, 31)}, 100).rows),
                 QStringList{"C-REA|REAGENT|200|25|175|0|ML|1750"});
    }

    // Use adds up over formulations: 10 x 2 / 5 = 4 for CBC and 6 x 0.5 = 3 for ESR make 7.
    // Nothing was bought, so the stock goes below zero and, having no rate, is worth 0.
    void twoTestsShareARawMaterial()
    {
        auto db = test_databases::freshWithSchema("sqlite");
        addMaterial(*db, "ALCOHOL");
        addFormulation(*db, "CBC", 5, "ALCOHOL", 2);
        addFormulation(*db, "ESR", 1, "ALCOHOL", 0.5);
        addSale(*db, April.from, "CBC", 10);
        addSale(*db, April.from, "ESR", 6);
        QCOMPARE(textOf(ITST(*db, April, 100).rows), QStringList{"C-ALC|ALCOHOL|0|7|-7|0|ML|0"});
    }

    // A test, a raw material or a product is found by its name whatever the
    // letter case it was typed in, in the lists and in the lines alike.
    void namesMatchWhateverTheirLetterCase_data() { PATHLAB_ENGINE_ROWS() }
    void namesMatchWhateverTheirLetterCase()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        addMaterial(*db, "Alcohol");
        addFormulation(*db, "CBC", 1, "ALCOHOL", 1);
        addFormulation(*db, "esr", 1, "alcohol", 2);
        addLine(*db, "PUR", March31, "ALCOHOL", 40, 400);
        addLine(*db, "PUR", April.from, "alcohol", 10, 100);
        addSale(*db, April.from, "cbc", 3);
        addSale(*db, April.to, "Cbc", 4);
        addSale(*db, March31, "ESR", 5);
        // The opening is 40 less 5 ESR at 2 each, so 30. April buys 10 and uses 3 + 4 = 7 for CBC,
        // leaving 33 at 500 / 50 = 10 each. The name is shown as the material list spells it.
        QCOMPARE(textOf(ITST(*db, April, 100).rows), QStringList{"C-Alc|Alcohol|10|7|33|30|ML|330"});
        addLine(*db, "RMOUT", April.from, "ALCOHOL", 6, 0);
        // ITSTD takes use from the RMOUT issues and not from the bills, so the opening is the full
        // 40 and 40 + 10 - 6 = 44.
        QCOMPARE(textOf(ITSTD(*db, April, 100).rows), QStringList{"C-Alc|Alcohol|10|6|44|40|ML|440"});
        addProduct(*db, "TESTS", "CBC", 100);
        // The two sales typed "cbc" and "Cbc" become one row under the product's own spelling: 3 +
        // 4 tests and 100 + 100 in amount.
        QCOMPARE(textOf(RPTRM(*db, April, 100, "RAVI").rows), QStringList{"7|CBC|7|100|200"});
    }

    void stockThroughIssuesAndReorderList_data() { PATHLAB_ENGINE_ROWS() }
    void stockThroughIssuesAndReorderList()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        // Both moving materials end at a stock of 100, so only their levels, 100 and 99.5, can
        // make them differ in the reorder list.
        addMaterial(*db, "AT LEVEL", 100);
        addMaterial(*db, "ABOVE LEVEL", 99.5);
        addMaterial(*db, "NO LEVEL");
        addMaterial(*db, "UNTOUCHED", 0);
        for (const char *name : {"AT LEVEL", "ABOVE LEVEL"}) {
            addLine(*db, "PUR", March31, name, 100, 1000);
            addLine(*db, "RMOUT", March31, name, 30, 0);
            addLine(*db, "PUR", April.to, name, 50, 2000);
            addLine(*db, "RMOUT", April.from, name, 20, 0);
        }
        // For each of the two, 100 - 30 = 70 opens and 70 + 50 - 20 = 100 closes. At 3000 / 150 =
        // 20 each that is 2000, so the total is 4000.
        const Result stock = ITSTD(*db, April, 100);
        QCOMPARE(textOf(stock.rows),
                 (QStringList{"C-ABO|ABOVE LEVEL|50|20|100|70|ML|2000", "C-AT |AT LEVEL|50|20|100|70|ML|2000",
                              "C-NO |NO LEVEL|0|0|0|0|ML|0", "C-UNT|UNTOUCHED|0|0|0|0|ML|0"}));
        QCOMPARE(stock.total, qint64(4000));

        // A material is listed when its stock is at or below its level: 100 against 100 is in, 100
        // against 99.5 is out. A level of 0 with no stock is in too, but a material with no level
        // is left out.
        const Result reorder = ITROD(*db, April, 100);
        QCOMPARE(reorder.rows.columns(),
                 (QStringList{"ICODE", "ITEM", "PUR", "SALE", "STOCK", "OP", "UNIT", "MINST", "ODQTY"}));
        QCOMPARE(textOf(reorder.rows),
                 (QStringList{"C-AT |AT LEVEL|50|20|100|70|ML|100|0", "C-UNT|UNTOUCHED|0|0|0|0|ML|0|0"}));
    }

    // The running total is rounded, half to even, after each material: 0 + 0.5 gives 0, and so
    // does the next 0.5, although the exact sum is 1. The later amount of 3,000,000,000 does not
    // fit a signed 32-bit integer, so the total needs 64 bits.
    void stockValueTotalRoundsAtEachAddition()
    {
        auto db = test_databases::freshWithSchema("sqlite");
        addMaterial(*db, "A");
        addMaterial(*db, "B");
        addLine(*db, "PUR", April.from, "A", 1, 0.5);
        addLine(*db, "PUR", April.from, "B", 1, 0.5);
        QCOMPARE(ITST(*db, April, 100).total, qint64(0));
        addMaterial(*db, "C");
        addLine(*db, "PUR", April.from, "C", 1, 3'000'000'000.0);
        QCOMPARE(ITST(*db, April, 100).total, qint64(3'000'000'000));
    }

    // With the master tables empty each report must give no rows, a total of 0 and listed as
    // false, which tells this case from a list whose figures are all 0.
    void nothingToWalk()
    {
        auto db = test_databases::freshWithSchema("sqlite");
        for (const Result &r : {ITST(*db, April, 100), ITSTD(*db, April, 100), ITROD(*db, April, 100),
                                ITCALP(*db, April, 100), ITCLO(*db, April, 100), ITCAL(*db, April, 100, SaleLines::Bills),
                                RPTRM(*db, April, 100, "RAVI")}) {
            QVERIFY(!r.listed);
            QCOMPARE(r.rows.count(), 0);
            QCOMPARE(r.total, qint64(0));
        }
    }

    void itemWiseSale_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<double>("percent");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<qint64>("total");
        for (const QString &e : test_databases::engines()) {
            // Below 100 % the quantity is scaled and rounded, and the amount becomes that quantity
            // times the rate: FLOUR's 3 becomes 1.5, then 2, and 2 x 110 = 220, not half of the
            // 300 billed. DRINKS goes altogether, as its one product is not listed.
            QTest::newRow(qPrintable(e + " at 50 %"))
                << e << 50.0
                << QStringList{"|GRAINS|-----|----|-----", "7|FLOUR|2|110|220", "7|Rice|1|40|40",
                               "7|RICE |1|40|40", "|------------|-----|----|-----", "|TOTAL|-----|----|300"}
                << qint64(300);
            // At 100 % the billed amounts stand, so FLOUR shows 300 and not 3 x 110. The groups
            // come in name order with a total each, and 1 + 385 gives 386. "Rice" keeps its 2.5
            // while "RICE " is rounded, half to even, to 2.
            QTest::newRow(qPrintable(e + " at 100 %"))
                << e << 100.0
                << QStringList{"|DRINKS|-----|----|-----", "7|TEA|1|5|1", "|------------|-----|----|-----",
                               "|TOTAL|-----|----|1", "|GRAINS|-----|----|-----", "7|FLOUR|3|110|300",
                               "7|Rice|2.5|40|30", "7|RICE |2|40|55", "|------------|-----|----|-----",
                               "|TOTAL|-----|----|385"}
                << qint64(386);
        }
    }
    void itemWiseSale()
    {
        QFETCH(QString, engine);
        QFETCH(double, percent);
        QFETCH(QStringList, rows);
        QFETCH(qint64, total);
        auto db = test_databases::freshWithSchema(engine);
        for (const char *group : {"GRAINS", "DRINKS", "NOTHING SOLD"})
            db->exec("INSERT INTO PGP (GR_NAME) VALUES (?)", {QString::fromLatin1(group)});
        addProduct(*db, "GRAINS", "FLOUR", 110);
        addProduct(*db, "GRAINS", "Rice", 40);
        // The trailing space makes this a separate product from "Rice", although letter case alone
        // would not. Both sell 2.5, so their rows differ by name and amount only.
        addProduct(*db, "GRAINS", "RICE ", 40);
        addProduct(*db, "DRINKS", "TEA", 5);
        addProduct(*db, "NOTHING SOLD", "SALT", 10);
        addSale(*db, April.from, "FLOUR", 1, 100);
        addSale(*db, April.to, "FLOUR", 2, 200);
        addSale(*db, March31, "FLOUR", 50, 5000);
        addSale(*db, April.from, "Rice", 2.5, 30);
        addSale(*db, April.from, "RICE ", 2.5, 55);
        addSale(*db, April.from, "TEA", 1, 1); // at 50 % its amount 0.5 rounds to 0: not listed
        const Result result = ITCAL(*db, April, percent, SaleLines::Bills);
        QCOMPARE(textOf(result.rows).join("\n"), rows.join("\n"));
        QCOMPARE(result.total, total);
    }

    void nonChargeableAndWaiterSales()
    {
        auto db = test_databases::freshWithSchema("sqlite");
        db->exec("INSERT INTO PGP (GR_NAME) VALUES ('TESTS')");
        addProduct(*db, "TESTS", "CBC", 300);
        addProduct(*db, "TESTS", "ESR", QVariant());
        addLine(*db, "NSALES", April.from, "CBC", 2, 0); // recorded without an amount: not listed
        addLine(*db, "NSALES", April.from, "ESR", 3, 75.5);
        // ESR has no price, so its rate is empty, yet the recorded 75.5 is still listed, rounded
        // to 76.
        QCOMPARE(textOf(ITCAL(*db, April, 100, SaleLines::NonChargeable).rows),
                 (QStringList{"|TESTS|-----|----|-----", "7|ESR|3||76", "|------------|-----|----|-----",
                              "|TOTAL|-----|----|76"}));

        addSale(*db, April.from, "CBC", 1, 300.5, "RAVI");
        addSale(*db, April.from, "CBC", 2, 600, "ASHA");
        addSale(*db, April.to, "ESR", 1, 50.25, "RAVI");
        // Only RAVI's bills count, so ASHA's two CBC are missing from the quantity and the amount.
        // The rows keep their paise while the total is rounded at each step; the exact sum,
        // 350.75, would have rounded to 351.
        const Result ravi = RPTRM(*db, April, 100, "RAVI");
        QCOMPARE(textOf(ravi.rows), (QStringList{"7|CBC|1|300|300.5", "7|ESR|1||50.25"}));
        QCOMPARE(ravi.total, qint64(350)); // 300.5 is held as 300, a half to the even rupee; then 350.25
    }

    void itemWisePurchaseAndIssues_data() { PATHLAB_ENGINE_ROWS() }
    void itemWisePurchaseAndIssues()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        addMaterial(*db, "ACID", QVariant(), 12);
        addMaterial(*db, "Rice", QVariant(), 40, "KG");
        addMaterial(*db, "SMALL", QVariant(), 30);
        addLine(*db, "PUR", April.from, "ACID", 3, 100);
        addLine(*db, "PUR", April.from, "Rice", 2.5, 90);
        addLine(*db, "PUR", April.from, "SMALL", 0.8, 10);
        addLine(*db, "RMOUT", April.to, "ACID", 1, 12);
        // At 100 % the recorded amounts are shown, whatever quantity times rate would give.
        // SMALL's 0.8 is rounded to 1, while Rice keeps its 2.5.
        QCOMPARE(textOf(ITCALP(*db, April, 100).rows),
                 (QStringList{"C-ACI|ACID|3|12|100|ML", "C-Ric|Rice|2.5|40|90|KG", "C-SMA|SMALL|1|30|10|ML"}));
        // At 50 % the amounts are worked out again from the rounded quantities: 1.5 becomes 2 x 12
        // = 24, 1.25 becomes 1 x 40 = 40 and 0.4 becomes 0. SMALL stays in the list at 0, unlike a
        // sale whose amount rounds to 0.
        const Result half = ITCALP(*db, April, 50);
        QCOMPARE(textOf(half.rows),
                 (QStringList{"C-ACI|ACID|2|12|24|ML", "C-Ric|Rice|1|40|40|KG", "C-SMA|SMALL|0|30|0|ML"}));
        QCOMPARE(half.total, qint64(64));
        QCOMPARE(textOf(ITCLO(*db, April, 100).rows), QStringList{"C-ACI|ACID|1|12|12|ML"});
    }

    void billWiseScalesTheDesksOwnCopy_data() { PATHLAB_ENGINE_ROWS() }
    void billWiseScalesTheDesksOwnCopy()
    {
        QFETCH(QString, engine);
        // The location is kept because a second desk opens the same database further down. This
        // connection therefore has to create the schema itself before the first INSERT.
        const QString location = test_databases::freshLocation(engine);
        auto db = std::make_unique<Database>(location, QStringLiteral("test"), true);
        schema::create(*db);
        db->exec("INSERT INTO DSALE (BILL_NO, BILL_DT, gross, discount, net_amount) VALUES (1, ?, 1000, 100, 900)",
                 {dates::toIso(April.from)});
        db->exec("INSERT INTO DSALE (BILL_NO, BILL_DT, gross, discount, net_amount) VALUES (2, ?, 500, 0, 500)",
                 {dates::toIso(March31)});
        db->exec("INSERT INTO DPUR (BILL_NO, BILL_DT, GROSS, DISCOUNT, SV_AMT, NET_AMOUNT) VALUES (5, ?, 200, 20, 10, 190)",
                 {dates::toIso(April.to)});

        const ReportRows sales = billWise(*db, April, 70, BillTotals::Sales);
        QCOMPARE(sales.count(), 1);
        QCOMPARE(sales.value(0, "GROSS").toDouble(), 700.0);
        QCOMPARE(sales.value(0, "DISCOUNT").toDouble(), 70.0);
        QCOMPARE(sales.value(0, "NET_AMOUNT").toDouble(), 630.0);
        // Scaling to 70 % must touch the work rows in TDSALE only. DSALE still sums to 1000 + 500,
        // and the March bill is not copied at all.
        QCOMPARE(db->scalar("SELECT SUM(gross) FROM DSALE").toDouble(), 1500.0);
        QCOMPARE(db->scalar("SELECT SUM(GROSS) FROM TDSALE").toDouble(), 700.0);

        const ReportRows purchases = billWise(*db, April, 100, BillTotals::Purchases);
        QCOMPARE(purchases.count(), 1);
        QCOMPARE(purchases.value(0, "SV_AMT").toDouble(), 10.0);
        QCOMPARE(purchases.value(0, "NET_AMOUNT").toDouble(), 190.0);
        // Sales and purchases share TDSALE, so each run has to clear this desk's earlier rows
        // first; otherwise the sales row would still be there and the count would be 2.
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM TDSALE").toInt(), 1);

        // Another desk on the same database has no work rows of this one.
        const QStringList failures = desks::atOnce(location, {"OTHER"}, [](Database &other, const QString &) {
            const ReportRows own = billWise(other, {QDate(2024, 3, 1), QDate(2024, 3, 31)}, 100, BillTotals::Sales);
            if (own.count() != 1 || own.value(0, "GROSS").toDouble() != 500.0)
                throw DbError(QStringLiteral("other desk"), QStringLiteral("it saw another desk's work rows"));
        });
        QCOMPARE(failures, QStringList());
        // The other desk's run must not have cleared or added to this desk's rows: the 200 of the
        // purchase is still all it sees.
        QCOMPARE(db->scalar("SELECT SUM(GROSS) FROM TDSALE").toDouble(), 200.0);
    }
};

PATHLAB_TEST(StockReportsTest)
#include "stock_reports_test.moc"
