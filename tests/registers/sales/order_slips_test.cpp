/*
 * Checks the rows behind the two order slips, the summary by test and the list of patients under
 * each test, straight from the database and without a window. One seeding routine supplies tests
 * and bill lines on both sides of a two-day range, and the expected rows are written as texts with
 * the fields joined by "|". Rounding, grouping, separators and empty results are all visible in
 * those texts.
 */
#include "registers/register_fixture.h"

#include "data/database.h"
#include "registers/sales/order_slips.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QTest>

namespace {

const QDate March5(2024, 3, 5);
const QDate March6(2024, 3, 6);

// The billed amounts differ from today's rates on purpose: CBC was billed at 250 and 400 with a
// rate of 300, so a slip that summed the bills would give other figures.
void seedSlips(Database &db)
{
    addTest(db, "ALBUMIN", 112.5);
    addTest(db, "CBC", 300);
    // The rate is null, not 0. The summary must show it as blank and still work out an amount.
    addTest(db, "LIPID", QVariant());
    addTest(db, "SUGAR", 100);
    addTest(db, "URINE", 80);
    // Albumin billed at 100 today's rate 112.5; CBC 1 and 1.5 (one line in small letters); Sugar 0.5 only.
    addLine(db, {.bill = 1, .reference = "1", .date = March5, .sl = 1, .item = "ALBUMIN", .amount = 100,
                 .patient = "ONE", .doctor = "Dr. ROY"});
    addLine(db, {.bill = 1, .reference = "1", .date = March5, .sl = 2, .item = "CBC", .amount = 250, .patient = "ONE",
                 .doctor = "Dr. ROY"});
    // The doctor is given as empty because a line added without one gets Dr. ROY, as the SUGAR
    // line shows in the details.
    addLine(db, {.bill = 2, .reference = "2", .date = March6, .sl = 1, .item = "cbc", .amount = 400,
                 .patient = "TWO", .doctor = "", .qty = 1.5});
    addLine(db, {.bill = 2, .reference = "2", .date = March6, .sl = 2, .item = "LIPID", .amount = 700,
                 .patient = "TWO", .doctor = ""});
    addLine(db, {.bill = 2, .reference = "2", .date = March6, .sl = 3, .item = "SUGAR", .amount = 0.5,
                 .patient = "TWO"});
    // One day after the range used by the tests, so URINE must not appear.
    addLine(db, {.bill = 3, .reference = "3", .date = QDate(2024, 3, 7), .item = "URINE", .amount = 80});
}

} // namespace

// The order slips' rows, on both engines.
class OrderSlipsTest : public QObject
{
    Q_OBJECT
private slots:
    void summary_data() { PATHLAB_ENGINE_ROWS() }
    void summary()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        seedSlips(*db);
        const order_slips::Summary s = order_slips::summary(*db, March5, March6);
        QCOMPARE(s.rows.columns(), (QStringList{"ICODE", "ITEM", "QTY", "RATE", "AMOUNT"}));
        // Quantity 2.5 is 2 and an amount of 112.5 is 112 (halves to the even neighbour); the
        // amount is today's rate times the quantity; a test without a rate amounts to 0.
        QCOMPARE(rowsOf(s.rows), (QStringList{"|ALBUMIN|1|112.5|112", "|CBC|2|300|600", "|LIPID|1||0",
                                              "|------------|-----|----|-----", "|TOTAL|-----|----|712"}));
        QCOMPARE(s.total, 712);
        QVERIFY(!s.noTests);

        // A range without sales gives no rows at all, not even the dashes and the total, while
        // noTests above is about the list of tests.
        const order_slips::Summary none = order_slips::summary(*db, QDate(2024, 4, 1), QDate(2024, 4, 30));
        QCOMPARE(none.rows.count(), 0);
        QCOMPARE(none.total, 0);
    }

    void noTestsAtAll()
    {
        auto db = test_databases::freshWithSchema(QStringLiteral("sqlite"));
        // A sale exists but no test is defined, so noTests tells this case apart from a range
        // without sales.
        addLine(*db, {});
        const order_slips::Summary s = order_slips::summary(*db, March5, March5);
        QVERIFY(s.noTests);
        QCOMPARE(s.rows.count(), 0);
    }

    void details_data() { PATHLAB_ENGINE_ROWS() }
    void details()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        seedSlips(*db);
        const QString dashes10(10, '-'), dashes50(50, '-');
        // Each column has its own width of dashes: 10, 10, 50 and 50.
        const QString separator = QStringList{dashes10, dashes10, dashes50, dashes50}.join('|');
        // An empty test name means all tests; a name limits the list to that test.
        const ReportRows all = order_slips::details(*db, March5, March6, QString());
        QCOMPARE(all.columns(), (QStringList{"BILL_NO", "BILL_DT", "WT_NAME", "DR_NAME"}));
        // Every test gives a heading, a separator, its patients and a closing separator. The line
        // billed as "cbc" comes under the CBC heading.
        QCOMPARE(rowsOf(all), (QStringList{"||ALBUMIN|", separator, "1|05. 03. 24|ONE|Dr. ROY", separator,
                                           "||CBC|", separator, "1|05. 03. 24|ONE|Dr. ROY", "2|06. 03. 24|TWO|",
                                           separator, "||LIPID|", separator, "2|06. 03. 24|TWO|", separator,
                                           "||SUGAR|", separator, "2|06. 03. 24|TWO|Dr. ROY", separator}));
        QCOMPARE(rowsOf(order_slips::details(*db, March5, March6, QStringLiteral("CBC"))),
                 (QStringList{"||CBC|", separator, "1|05. 03. 24|ONE|Dr. ROY", "2|06. 03. 24|TWO|", separator}));
        QCOMPARE(order_slips::details(*db, March5, March6, QStringLiteral("NO SUCH TEST")).count(), 0);
        // URINE is a known test sold only outside the range, so it gets no heading, just like a
        // name that does not exist.
        QCOMPARE(order_slips::details(*db, March5, March6, QStringLiteral("URINE")).count(), 0);
    }
};

PATHLAB_TEST(OrderSlipsTest)
#include "order_slips_test.moc"
