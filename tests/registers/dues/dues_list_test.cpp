#include "registers/register_fixture.h"

#include "billing/dues/dues_receipt.h"
#include "data/database.h"
#include "registers/dues/dues_list.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QTest>

namespace {

const QDate March4(2024, 3, 4);
const QDate March5(2024, 3, 5);
const QDate March6(2024, 3, 6);

// Row `row` (counted from 1) as the grid shows it; cells beyond it are all empty.
QStringList rowOf(const QList<QStringList> &grid, int row)
{
    return grid.value(row - 1, QStringList(dues_list::Columns, QString()));
}

QStringList cells(std::initializer_list<std::pair<int, QString>> set)
{
    QStringList row(dues_list::Columns, QString());
    for (const auto &[column, text] : set)
        row[column - 1] = text;
    return row;
}

} // namespace

// The dues list's grid read from the bills and the dues collected on them, on both engines.
class DuesListTest : public QObject
{
    Q_OBJECT
private slots:
    void billsShowPaidCollectedAndDue_data() { PATHLAB_ENGINE_ROWS() }
    void billsShowPaidCollectedAndDue()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        // Bill 1: 500 less 50, 100 paid, later cleared by two receipts. Bill 2: 300, 100 paid, then 250
        // handed over at the dues window: 200 collected, 50 handed back. Bill 3: 200.5 net, nothing paid.
        // Bill 9 is of the day before.
        addLine(*db, {.bill = 1, .reference = "1", .item = "CBC", .amount = 300, .discount = 50, .payment = 100,
                      .patient = "RAVI KUMAR"});
        addLine(*db, {.bill = 1, .reference = "1", .sl = 2, .item = "LFT", .amount = 200, .discount = 50,
                      .payment = 100, .patient = "RAVI KUMAR"});
        addLine(*db, {.bill = 2, .reference = "2", .amount = 300, .payment = 100, .patient = "ASHA DAS"});
        addLine(*db, {.bill = 3, .reference = "", .amount = 200.5, .patient = "NO REF"});
        addLine(*db, {.bill = 9, .reference = "9", .date = March4, .amount = 400, .payment = 0, .patient = "OLD BILL"});
        QVERIFY(dues_receipt::record(*db, 1, 150, March5));
        QVERIFY(dues_receipt::record(*db, 1, 200, March6)); // after the range, still paid on the bill
        QVERIFY(dues_receipt::record(*db, 2, 250, March5));
        QVERIFY(dues_receipt::record(*db, 9, 400, March5)); // an older bill cleared in the range

        const QList<QStringList> grid = dues_list::list(*db, March5, March5);
        QCOMPARE(rowOf(grid, 1), QStringList({"1", "05/03/2024", "RAVI KUMAR", "500", "50", "450", "450", "0",
                                              "100", "", ""}));
        QCOMPARE(rowOf(grid, 2), QStringList({"2", "05/03/2024", "ASHA DAS", "300", "0", "300", "300", "0",
                                              "100", "", ""}));
        // 200.5 nets 200, as the bill stores it (half to even); an empty reference shows as a blank.
        QCOMPARE(rowOf(grid, 3), QStringList({" ", "05/03/2024", "NO REF", "200.5", "0", "200", "0", "200",
                                              "0", "", ""}));
        QCOMPARE(rowOf(grid, 4), cells({}));
        QCOMPARE(rowOf(grid, 5), cells({}));
        QCOMPARE(rowOf(grid, 6), cells({{6, "TOTAL"}, {9, "200"}}));
        QCOMPARE(rowOf(grid, 7), cells({{3, "DUES COLLECTION"}}));
        // The collections of the day, the old bill's among them; the one of the next day is not.
        QCOMPARE(rowOf(grid, 8), cells({{1, "1"}, {2, "05/03/2024"}, {3, "RAVI KUMAR"}, {9, "0"}, {10, "150"}}));
        QCOMPARE(rowOf(grid, 9), cells({{1, "2"}, {2, "05/03/2024"}, {3, "ASHA DAS"}, {9, "0"}, {10, "200"}}));
        QCOMPARE(rowOf(grid, 10), cells({{1, "9"}, {2, "05/03/2024"}, {3, "OLD BILL"}, {9, "0"}, {10, "400"}}));
        QCOMPARE(rowOf(grid, 11), cells({}));
        QCOMPARE(rowOf(grid, 12), cells({}));
        QCOMPARE(rowOf(grid, 13), cells({{6, "TOTAL"}, {8, "200"}, {10, "750"}, {11, "950"}}));
        QCOMPARE(rowOf(grid, 14), cells({{1, "END"}}));
        QCOMPARE(grid.size(), 14);
    }

    // A bill's collection charge is part of what it asks for, as on the bill
    // and its receipts: counted in whole rupees (a charge stored with paise
    // by an earlier version too), and nothing on a cancelled bill.
    void theCollectionChargeIsOwedAsTheBillOwesIt_data() { PATHLAB_ENGINE_ROWS() }
    void theCollectionChargeIsOwedAsTheBillOwesIt()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        // Bill 1: 300 and a charge of 50, 300 paid, the charge collected later. Bill 2: 200 and a
        // charge stored as 12.5, 212 paid. Bill 3: cancelled, with a charge of 50.
        addLine(*db, {.bill = 1, .reference = "1", .amount = 300, .payment = 300, .charge = 50});
        addLine(*db, {.bill = 2, .reference = "2", .amount = 200, .payment = 212, .patient = "ASHA DAS", .charge = 12.5});
        addLine(*db, {.bill = 3, .reference = "3", .amount = 0, .patient = "NO SALE", .remark = "CANCELLED", .charge = 50});
        addReceipt(*db, 1, "1", March5, 50);

        const QList<QStringList> grid = dues_list::list(*db, March5, March5);
        QCOMPARE(rowOf(grid, 1), QStringList({"1", "05/03/2024", "RAVI KUMAR", "300", "0", "350", "350", "0",
                                              "300", "", ""}));
        QCOMPARE(rowOf(grid, 2), QStringList({"2", "05/03/2024", "ASHA DAS", "200", "0", "212", "212", "0",
                                              "212", "", ""}));
        QCOMPARE(rowOf(grid, 3), QStringList({"3", "05/03/2024", "NO SALE", "0", "0", "0", "0", "0", "0", "", ""}));
    }

    void emptyRangesKeepTheirTotals_data() { PATHLAB_ENGINE_ROWS() }
    void emptyRangesKeepTheirTotals()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        // Nothing at all: the totals move up a row.
        QList<QStringList> grid = dues_list::list(*db, March5, March5);
        QCOMPARE(grid.size(), 5);
        QCOMPARE(rowOf(grid, 2), cells({{6, "TOTAL"}, {9, "0"}}));
        QCOMPARE(rowOf(grid, 3), cells({{3, "DUES COLLECTION"}}));
        QCOMPARE(rowOf(grid, 4), cells({{6, "TOTAL"}, {8, "0"}, {10, "0"}, {11, "0"}}));
        QCOMPARE(rowOf(grid, 5), cells({{1, "END"}}));

        // One bill and no collection: the final total follows the heading.
        addLine(*db, {.bill = 4, .reference = "4", .amount = 120, .payment = 20});
        grid = dues_list::list(*db, March5, March5);
        QCOMPARE(rowOf(grid, 1)[7], QStringLiteral("100"));
        QCOMPARE(rowOf(grid, 4), cells({{6, "TOTAL"}, {9, "20"}}));
        QCOMPARE(rowOf(grid, 5), cells({{3, "DUES COLLECTION"}}));
        QCOMPARE(rowOf(grid, 6), cells({{6, "TOTAL"}, {8, "100"}, {10, "0"}, {11, "20"}}));
        QCOMPARE(rowOf(grid, 7), cells({{1, "END"}}));
        QCOMPARE(grid.size(), 7);

        // Collections alone: the first total stands in row 2.
        addReceipt(*db, 4, "4", March6, 30);
        grid = dues_list::list(*db, March6, March6);
        QCOMPARE(rowOf(grid, 2), cells({{6, "TOTAL"}, {9, "0"}}));
        QCOMPARE(rowOf(grid, 4), cells({{1, "4"}, {2, "06/03/2024"}, {3, "RAVI KUMAR"}, {9, "0"}, {10, "30"}}));
        QCOMPARE(rowOf(grid, 7), cells({{6, "TOTAL"}, {8, "0"}, {10, "30"}, {11, "30"}}));
        QCOMPARE(rowOf(grid, 8), cells({{1, "END"}}));
    }

    // Empty columns of a bill show as empty or 0, never as the bill before's.
    void emptyColumnsAreNotCarriedOver_data() { PATHLAB_ENGINE_ROWS() }
    void emptyColumnsAreNotCarriedOver()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        addLine(*db, {.bill = 1, .reference = "1", .amount = 500, .discount = 20, .payment = 80, .patient = "RAVI KUMAR"});
        addLine(*db, {.bill = 2, .reference = "2", .amount = 300});
        db->exec(QStringLiteral("UPDATE SALES SET WT_NAME = NULL, DREF = NULL, DISCOUNT = NULL, PAYMENT = NULL "
                                "WHERE BILL_NO = 2"));
        const QList<QStringList> grid = dues_list::list(*db, March5, March5);
        QCOMPARE(rowOf(grid, 1), QStringList({"1", "05/03/2024", "RAVI KUMAR", "500", "20", "480", "80", "400", "80",
                                              "", ""}));
        QCOMPARE(rowOf(grid, 2), QStringList({" ", "05/03/2024", "", "300", "0", "300", "0", "300", "0", "", ""}));
    }
};

PATHLAB_TEST(DuesListTest)
#include "dues_list_test.moc"
