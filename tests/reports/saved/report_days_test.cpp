#include "reports/saved/report_days.h"
#include "support/test_registry.h"

#include <QTest>

// The days a report of a bill may be dated: from the bill's day on, never
// before it, save the day its saved report already carries; a later day is
// the report's own, whoever else is billed under the reference that day.
class ReportDaysTest : public QObject
{
    Q_OBJECT
private slots:
    void theDaysOfABill_data()
    {
        QTest::addColumn<QDate>("savedDay"); // invalid: none saved
        QTest::addColumn<QDate>("day");
        QTest::addColumn<bool>("holds");
        QTest::addColumn<QDate>("nearest");
        const QDate bill(2026, 3, 5);
        QTest::newRow("the bill's day") << QDate() << bill << true << bill;
        QTest::newRow("a later day") << QDate() << QDate(2026, 3, 20) << true << QDate(2026, 3, 20);
        QTest::newRow("the day before the bill") << QDate() << QDate(2026, 3, 4) << false << bill;
        QTest::newRow("no day") << QDate() << QDate() << false << bill;
        QTest::newRow("saved later: an earlier day") << QDate(2026, 3, 6) << QDate(2026, 3, 4) << false << bill;
        QTest::newRow("saved before the bill's day: that day") << QDate(2026, 3, 1) << QDate(2026, 3, 1) << true
                                                               << QDate(2026, 3, 1);
        QTest::newRow("saved before the bill's day: a day before it") << QDate(2026, 3, 1) << QDate(2026, 2, 28)
                                                                      << false << QDate(2026, 3, 1);
    }
    void theDaysOfABill()
    {
        QFETCH(QDate, savedDay);
        QFETCH(QDate, day);
        QFETCH(bool, holds);
        QFETCH(QDate, nearest);
        const report_days::Days days =
            report_days::ofBill(QDate(2026, 3, 5), savedDay.isValid() ? std::optional<QDate>(savedDay) : std::nullopt);
        QCOMPARE(days.holds(day), holds);
        QCOMPARE(days.nearest(day), nearest);
    }
};

PATHLAB_TEST(ReportDaysTest)
#include "report_days_test.moc"
