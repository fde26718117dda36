/*
 * Checks the discount arithmetic on plain values, with no database. One test asks whether a saved
 * total, typed figure and discount money mean a percent or an amount; the other offers a stored
 * discount to bill_totals::figures and compares the labels that come back. Each test reads its
 * rows from the slot of the same name ending in _data, which Qt Test runs before it.
 */
#include "billing/bill/bill_discount.h"
#include "billing/bill/bill_totals.h"
#include "support/test_registry.h"

#include <QTest>

// How a saved bill's discount was given, and its money kept while nothing of it changes.
class BillDiscountTest : public QObject
{
    Q_OBJECT
private slots:
    void theWayASavedBillsDiscountWasGiven_data()
    {
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("typed");    // DISCP
        QTest::addColumn<double>("discount"); // DISCOUNT
        QTest::addColumn<int>("given");       // 1 percent, 0 amount, -1 not told
        QTest::newRow("ten percent of 400") << 400.0 << 10.0 << 40.0 << 1;
        QTest::newRow("40 rupees off 400") << 400.0 << 40.0 << 40.0 << 0;
        // Ten percent of 999 is 99.9, so the paise must survive the comparison: an amount would
        // have stored 10.
        QTest::newRow("ten percent of 999, with paise") << 999.0 << 10.0 << 99.9 << 1;
        QTest::newRow("100 rupees off 1000") << 1000.0 << 100.0 << 100.0 << 0;
        QTest::newRow("the whole bill as a percent") << 1000.0 << 100.0 << 1000.0 << 1;
        // The typed 12 and the stored 12.4 differ by paise only, while 12 percent of 400 would be
        // 48, so this still reads as an amount.
        QTest::newRow("an amount with paise an older program stored") << 400.0 << 12.0 << 12.4 << 0;
        QTest::newRow("no discount") << 400.0 << 0.0 << 0.0 << -1;
        QTest::newRow("a total of 100 reads alike both ways") << 100.0 << 10.0 << 10.0 << -1;
        QTest::newRow("figures that fit neither way") << 400.0 << 10.0 << 25.0 << -1;
    }
    void theWayASavedBillsDiscountWasGiven()
    {
        QFETCH(double, total);
        QFETCH(double, typed);
        QFETCH(double, discount);
        QFETCH(int, given);
        const std::optional<bool> percent = bill_discount::givenAsPercent(total, typed, discount);
        // An empty optional becomes -1, which keeps "not told" apart from a plain false, 0.
        QCOMPARE(percent ? int(*percent) : -1, given);
    }

    // The stored money stands while the box and the total are as loaded;
    // once either changes, the discount is worked out again the bill's way.
    void aStoredDiscountStandsUntilItsBoxOrTotalChanges_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<qint64>("gross");
        QTest::addColumn<QString>("discount"); // lbldisamt
        QTest::addColumn<QString>("net");      // LBLDISTOT
        // The stored 40.40 shows here, not the 40.00 that ten percent of 400 gives. The net is 400
        // - 40.40 + 50 = 409.60, shown as 410.00; the 100 paid is not taken off.
        QTest::newRow("as loaded") << "10" << qint64(400) << "40.40" << "410.00";
        QTest::newRow("the percent changed") << "20" << qint64(400) << "80.00" << "370.00";
        QTest::newRow("the total changed") << "10" << qint64(500) << "50.00" << "500.00";
    }
    void aStoredDiscountStandsUntilItsBoxOrTotalChanges()
    {
        QFETCH(QString, box);
        QFETCH(qint64, gross);
        const bill_discount::Stored stored{QStringLiteral("10"), 400, 40.4f}; // as an older program stored it
        bill_totals::Entry entry;
        entry.gross = gross;
        entry.percentDiscount = true;
        entry.discount = box;
        // The stored money is offered against the current box and gross. In the later rows one of
        // them differs from the stored "10" and 400, so the percent is worked out anew: 20 percent
        // of 400 is 80.
        entry.storedDiscount = stored.standing(box, gross);
        entry.collectionCharge = QStringLiteral("50");
        entry.paid = QStringLiteral("100");
        const bill_totals::Figures figures = bill_totals::figures(entry);
        QTEST(figures.discountLabel, "discount");
        QTEST(figures.netLabel, "net");
        QCOMPARE(figures.discountBox, box);
    }
};

PATHLAB_TEST(BillDiscountTest)
#include "bill_discount_test.moc"
