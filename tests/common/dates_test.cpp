#include "common/dates.h"
#include "support/test_registry.h"

#include <QTest>

class DatesTest : public QObject
{
    Q_OBJECT
private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected"); // invalid: refused
        QTest::newRow("full") << "12/12/2026" << QDate(2026, 12, 12);
        QTest::newRow("single digits") << "5/3/2026" << QDate(2026, 3, 5);
        QTest::newRow("two-digit year 2000s") << "01/02/29" << QDate(2029, 2, 1);
        QTest::newRow("two-digit year 1900s") << "01/02/30" << QDate(1930, 2, 1);
        QTest::newRow("dashes") << "01-02-2026" << QDate(2026, 2, 1);
        QTest::newRow("leap day") << "29/02/2024" << QDate(2024, 2, 29);
        QTest::newRow("no leap day") << "29/02/2023" << QDate();
        QTest::newRow("month 13") << "01/13/2026" << QDate();
        QTest::newRow("letters") << "ab/cd/efgh" << QDate();
        QTest::newRow("two parts") << "12/12" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        const auto parsed = dates::parseDayMonthYear(text);
        QCOMPARE(parsed.has_value(), expected.isValid());
        if (parsed)
            QCOMPARE(*parsed, expected);
    }

    void complete_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("day") << "5" << QDate(2026, 12, 5);
        QTest::newRow("day and month") << "5/3" << QDate(2026, 3, 5);
        QTest::newRow("full") << "5/3/2025" << QDate(2025, 3, 5);
        QTest::newRow("day beyond the month") << "31/11" << QDate();
        QTest::newRow("letters") << "x" << QDate();
    }
    void complete()
    {
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        const auto completed = dates::completeDayMonthYear(text, QDate(2026, 12, 12));
        QCOMPARE(completed.has_value(), expected.isValid());
        if (completed)
            QCOMPARE(*completed, expected);
    }

    void displayIsDayMonthYear_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one-digit day and month") << QDate(2026, 1, 9) << "09/01/2026";
        QTest::newRow("two-digit day and month") << QDate(1999, 12, 31) << "31/12/1999";
        QTest::newRow("leap day") << QDate(2024, 2, 29) << "29/02/2024";
        QTest::newRow("year of three digits") << QDate(987, 6, 5) << "05/06/0987";
        QTest::newRow("last day known") << QDate(9999, 12, 31) << "31/12/9999";
        QTest::newRow("no date") << QDate() << "";
    }
    void displayIsDayMonthYear()
    {
        QFETCH(QDate, date);
        QFETCH(QString, shown);
        QCOMPARE(dates::toDisplay(date), shown);
    }

    void isoRoundTrip()
    {
        const QDate date(2026, 1, 9);
        QCOMPARE(dates::toIso(date), QStringLiteral("2026-01-09"));
        QCOMPARE(dates::fromIso(QStringLiteral("2026-01-09")).value(), date);
        QCOMPARE(dates::toDisplay(date), QStringLiteral("09/01/2026"));
        QVERIFY(!dates::fromIso(QStringLiteral("09/01/2026")).has_value());
        QCOMPARE(dates::timeText(QTime(14, 5, 9)), QStringLiteral("14:05:09"));
        QCOMPARE(dates::timeText(QTime(0, 0, 0)), QStringLiteral("00:00:00"));
        QCOMPARE(dates::timeText(QTime(23, 59, 59, 999)), QStringLiteral("23:59:59"));
        QCOMPARE(dates::timeText(QTime()), QString());
    }

    // A stored date reads as Qt reads the first ten characters of an ISO
    // date, whatever the text: a date of its own, or none.
    void storedDatesReadAsIsoDates_data()
    {
        QTest::addColumn<QString>("stored");
        for (const char *text : {"2026-01-09", "2026-01-09 10:15:30", "2024-02-29", "2023-02-29", "2026-13-01",
                                 "2026-00-10", "2026-12-32", "0000-01-01", "0001-01-01", "9999-12-31", "2026-1-09",
                                 "2026/01/09", " 2026-01-09", "2026-01-0", "", "20260109", "+2026-01-09",
                                 "2026-01-09T10:15", "abcd-ef-gh"})
            QTest::newRow(text) << QString::fromLatin1(text);
        QTest::newRow("other digits") << QStringLiteral("\u0662\u0660\u0662\u0666-01-09");
    }
    void storedDatesReadAsIsoDates()
    {
        QFETCH(QString, stored);
        const QDate asQtReadsIt = QDate::fromString(stored.left(10), Qt::ISODate);
        const std::optional<QDate> read = dates::fromIso(stored);
        QCOMPARE(read.has_value(), asQtReadsIt.isValid());
        if (read)
            QCOMPARE(*read, asQtReadsIt);
    }
};

PATHLAB_TEST(DatesTest)
#include "dates_test.moc"
