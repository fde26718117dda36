/*
 * Feeds short and whole typed dates to typed_date::complete with a fixed today of 10 December
 * 2026, so the results don't depend on the clock. Qt Test pairs the two slots by name:
 * completion() runs once for each row that completion_data() adds.
 */
#include "reports/shared/typed_date.h"
#include "support/test_registry.h"

#include <QTest>

// Completing a date typed short, by position, from today (10 December 2026).
class TypedDateTest : public QObject
{
    Q_OBJECT
private slots:
    void completion_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date"); // invalid: not a date
        QTest::newRow("a day") << "12" << QDate(2026, 12, 12);
        QTest::newRow("one digit") << "5" << QDate(2026, 12, 5);
        // Three digits split as two for the day and one for the month: 125 is 12 May.
        QTest::newRow("day and a one-digit month, three characters") << "125" << QDate(2026, 5, 12);
        QTest::newRow("day, blank, month") << "12 5" << QDate(2026, 5, 12);
        QTest::newRow("day, blank, two-digit month") << "12 05" << QDate(2026, 5, 12);
        QTest::newRow("day and month with a separator after them") << "12/05/" << QDate(2026, 5, 12);
        QTest::newRow("a whole date") << "12 05 2024" << QDate(2024, 5, 12);
        QTest::newRow("a two-digit year") << "12/05/24" << QDate(2024, 5, 12);
        // Two-digit years can fall in either century: 24 gives 2024, but 85 gives 1985.
        QTest::newRow("a year of the last century") << "12/05/85" << QDate(1985, 5, 12);
        QTest::newRow("a letter for the month") << "12 a" << QDate();
        QTest::newRow("a letter in a whole date's month") << "12/0a/2024" << QDate();
        QTest::newRow("no such day") << "31/02/2026" << QDate();
        QTest::newRow("letters") << "ab" << QDate();
    }
    void completion()
    {
        QFETCH(QString, typed);
        // A missing result becomes an invalid QDate, which equals the one in the rows for text
        // that is no date.
        QTEST(typed_date::complete(typed, QDate(2026, 12, 10)).value_or(QDate()), "date");
    }
};

PATHLAB_TEST(TypedDateTest)
#include "typed_date_test.moc"
