/*
 * Checks the date helpers against fixed calendar dates, from typed text through to the shown and
 * stored forms. Typed text goes through a strict reader that wants day, month and year, or through
 * a lenient one that fills in what is missing from a given today. Whether the year is acceptable
 * is a separate question, so a date can be read and still lie outside the taken years. The
 * remaining cases cover the refusal message, the display and ISO texts, times of day, and the
 * reading of stored dates, which is held against Qt's own.
 */
#include "common/dates.h"
#include "support/test_registry.h"

#include <QTest>

// Qt Test runs a slot once for each row of the slot with the same name plus _data, so the two
// names have to change together. QFETCH finds a column by its name and type, so those must match
// the addColumn call as well.
class DatesTest : public QObject
{
    Q_OBJECT
private slots:
    // The one reading of a typed date, in every date box.
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected"); // invalid: refused
        QTest::newRow("full") << "12/12/2026" << QDate(2026, 12, 12);
        QTest::newRow("single digits") << "5/3/2026" << QDate(2026, 3, 5);
        QTest::newRow("two-digit year") << "01/02/29" << QDate(2029, 2, 1);
        // With the row above, this rules out a pivot year: 29 and 30 both land in the 2000s, where
        // a window ending at 2029 would turn 30 into 1930.
        QTest::newRow("a two-digit year is of this century") << "01/02/30" << QDate(2030, 2, 1);
        QTest::newRow("dashes") << "01-02-2026" << QDate(2026, 2, 1);
        QTest::newRow("dots") << "05.03.2024" << QDate(2024, 3, 5);
        QTest::newRow("blanks") << "05 03 2024" << QDate(2024, 3, 5);
        QTest::newRow("blanks around") << "  05/03/2024 " << QDate(2024, 3, 5);
        QTest::newRow("eight digits") << "05032024" << QDate(2024, 3, 5);
        QTest::newRow("six digits") << "050324" << QDate(2024, 3, 5);
        QTest::newRow("six digits, a leap day") << "290224" << QDate(2024, 2, 29);
        // A blank alone separates parts in an earlier row, but here the blanks beside the slashes
        // must not count as extra empty parts: 5, 3 and 24 remain, giving 5 March 2024.
        QTest::newRow("a masked box typed short") << "5 /3 /24  " << QDate(2024, 3, 5);
        QTest::newRow("a masked box with a two-digit year") << "05/03/24  " << QDate(2024, 3, 5);
        QTest::newRow("leap day") << "29/02/2024" << QDate(2024, 2, 29);
        // Reading sets no limit on the year; takenYears below refuses this same date.
        QTest::newRow("a year far away is still a date") << "05/03/2426" << QDate(2426, 3, 5);
        QTest::newRow("no leap day") << "29/02/2023" << QDate();
        QTest::newRow("eight digits, no leap day") << "29022023" << QDate();
        QTest::newRow("no 31 February") << "31/02/2024" << QDate();
        QTest::newRow("month 13") << "01/13/2026" << QDate();
        QTest::newRow("day 0") << "00/03/2024" << QDate();
        QTest::newRow("letters") << "ab/cd/efgh" << QDate();
        QTest::newRow("a word") << "abc" << QDate();
        QTest::newRow("letters after the date") << "05/03/2024xyz" << QDate();
        QTest::newRow("a letter among digits") << "05o32024" << QDate();
        QTest::newRow("two parts") << "12/12" << QDate();
        QTest::newRow("four parts") << "05/03/20/24" << QDate();
        QTest::newRow("a year of three digits") << "05/03/202" << QDate();
        QTest::newRow("a year of one digit") << "05/03/4" << QDate();
        QTest::newRow("a day of three digits") << "005/03/2024" << QDate();
        // Without separators only six or eight digits can be split, as two for the day, two for
        // the month and the rest for the year. Seven would leave a year of three digits.
        QTest::newRow("seven digits") << "0503202" << QDate();
        QTest::newRow("five digits") << "05032" << QDate();
        QTest::newRow("four digits") << "0503" << QDate();
        QTest::newRow("a separator first") << "/05/03/2024" << QDate();
        // The six digits alone would read as 5 March 2024, so this pins that a leading separator
        // is refused and not skipped.
        QTest::newRow("a minus first") << "-050324" << QDate();
        QTest::newRow("a masked box with no year") << "05/03/    " << QDate();
        QTest::newRow("an empty masked box") << "  /  /    " << QDate();
        // These escapes are the Arabic-Indic digits for 05. A check by QChar::isDigit would accept
        // them, so the reader has to hold to ASCII 0 to 9.
        QTest::newRow("other digits") << QStringLiteral("\u0660\u0665/03/2024") << QDate();
        QTest::newRow("empty") << "" << QDate();
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        const auto parsed = dates::parseDayMonthYear(text);
        // An invalid expected date stands for a refusal. Comparing presence first also protects
        // the dereference below, since QCOMPARE leaves the function when it fails.
        QCOMPARE(parsed.has_value(), expected.isValid());
        if (parsed)
            QCOMPARE(*parsed, expected);
    }

    // A quick date box: a day, or a day and month, completed from today
    // (12 December 2026); anything else read as above.
    void complete_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("day") << "5" << QDate(2026, 12, 5);
        QTest::newRow("a day of two digits") << "05" << QDate(2026, 12, 5);
        QTest::newRow("day and month") << "5/3" << QDate(2026, 3, 5);
        QTest::newRow("two-digit day and month") << "05/04" << QDate(2026, 4, 5);
        QTest::newRow("day and a two-digit month") << "1/12" << QDate(2026, 12, 1);
        // Four digits are a day and month here, 12 and 04, with the year from today; the strict
        // reader above refuses four digits.
        QTest::newRow("day and month of four digits") << "1204" << QDate(2026, 4, 12);
        QTest::newRow("day, blank, month") << "12 5" << QDate(2026, 5, 12);
        // An empty third part counts as a year not yet typed and is completed, while the strict
        // reader refuses a box with its year left blank.
        QTest::newRow("day and month with a separator after them") << "12/05/" << QDate(2026, 5, 12);
        QTest::newRow("full") << "5/3/2025" << QDate(2025, 3, 5);
        QTest::newRow("other separators") << "05-04.2023" << QDate(2023, 4, 5);
        QTest::newRow("blanks as separators") << "12 05 2024" << QDate(2024, 5, 12);
        QTest::newRow("a one-digit month") << "15-5-2024" << QDate(2024, 5, 15);
        QTest::newRow("a two-digit year") << "05/03/23" << QDate(2023, 3, 5);
        // A typed 00 is the year 2000, not a missing year; treating zero as absent would give
        // 2026.
        QTest::newRow("a year of 0") << "01/04/00" << QDate(2000, 4, 1);
        QTest::newRow("six digits") << "050324" << QDate(2024, 3, 5);
        QTest::newRow("eight digits") << "05032024" << QDate(2024, 3, 5);
        QTest::newRow("three digits say no one date") << "125" << QDate();
        // November has 30 days. The completed date is refused, neither moved back to the 30th nor
        // rolled over to 1 December.
        QTest::newRow("day beyond the month") << "31/11" << QDate();
        QTest::newRow("no 31 February") << "31/02" << QDate();
        QTest::newRow("no day 32") << "32" << QDate();
        QTest::newRow("a month without digits") << "12/ab/2024" << QDate();
        QTest::newRow("a letter for the month") << "12 a" << QDate();
        QTest::newRow("a letter in a whole date's month") << "12/0a/2024" << QDate();
        QTest::newRow("letters after the date") << "05/03/2024xyz" << QDate();
        QTest::newRow("letters") << "x" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }
    void complete()
    {
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        // Today is passed in, so the expected dates do not depend on the day the test runs.
        const auto completed = dates::completeDayMonthYear(text, QDate(2026, 12, 12));
        QCOMPARE(completed.has_value(), expected.isValid());
        if (completed)
            QCOMPARE(*completed, expected);
    }

    // Typed dates are taken from 2000 to the year after today's.
    void takenYears_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("taken");
        const QDate today(2026, 12, 14);
        QTest::newRow("today") << today << today << true;
        QTest::newRow("the first day taken") << today << QDate(2000, 1, 1) << true;
        QTest::newRow("the day before it") << today << QDate(1999, 12, 31) << false;
        QTest::newRow("1900") << today << QDate(1900, 1, 1) << false;
        // The upper limit is the end of the next calendar year, not twelve months from today: for
        // 14 December 2026 it is 31 December 2027.
        QTest::newRow("the last day of next year") << today << QDate(2027, 12, 31) << true;
        QTest::newRow("the year after next") << today << QDate(2028, 1, 1) << false;
        QTest::newRow("2100") << today << QDate(2100, 1, 1) << false;
        QTest::newRow("a stale year left in a box") << today << QDate(2426, 3, 5) << false;
        // The limit moves as soon as the year turns: from 1 January 2027, the end of 2028 is
        // taken.
        QTest::newRow("on the first of January") << QDate(2027, 1, 1) << QDate(2028, 12, 31) << true;
    }
    void takenYears()
    {
        QFETCH(QDate, today);
        QFETCH(QDate, date);
        QFETCH(bool, taken);
        // Both arguments are a QDate, so swapping them would still compile; the date to judge
        // comes first and today second.
        QCOMPARE(dates::inTakenYears(date, today), taken);
    }

    // The message shows the refused date in display form, and its last year is worked out from
    // today: 2026 plus one gives 2027.
    void aYearRefusalNamesTheBoxAndTheYears()
    {
        QCOMPARE(dates::yearRefusal(QStringLiteral("BILL DATE"), QDate(2426, 3, 5), QDate(2026, 12, 14)),
                 QStringLiteral("BILL DATE 05/03/2426 IS OUTSIDE THE YEARS 2000 TO 2027"));
    }

    // Each date as the screens show it and as it is stored.
    void displayAndStoredTexts_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("one-digit day and month") << QDate(2026, 1, 9) << "09/01/2026" << "2026-01-09";
        QTest::newRow("two-digit day and month") << QDate(1999, 12, 31) << "31/12/1999" << "1999-12-31";
        QTest::newRow("leap day") << QDate(2024, 2, 29) << "29/02/2024" << "2024-02-29";
        // The year is padded to four digits in both forms, which keeps the stored text at ten
        // characters.
        QTest::newRow("year of three digits") << QDate(987, 6, 5) << "05/06/0987" << "0987-06-05";
        QTest::newRow("last day known") << QDate(9999, 12, 31) << "31/12/9999" << "9999-12-31";
        QTest::newRow("no date") << QDate() << "" << "";
    }
    void displayAndStoredTexts()
    {
        QFETCH(QDate, date);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        QCOMPARE(dates::toDisplay(date), shown);
        QCOMPARE(dates::toIso(date), stored);
        // The stored form must also equal Qt's ISO text, including the empty text for an invalid
        // date.
        QCOMPARE(dates::toIso(date), date.toString(Qt::ISODate));
    }

    // Besides the round trip, this pins that the display form is not accepted as a stored date.
    void isoRoundTrip()
    {
        const QDate date(2026, 1, 9);
        QCOMPARE(dates::toIso(date), QStringLiteral("2026-01-09"));
        QCOMPARE(dates::fromIso(QStringLiteral("2026-01-09")).value(), date);
        QCOMPARE(dates::toDisplay(date), QStringLiteral("09/01/2026"));
        QVERIFY(!dates::fromIso(QStringLiteral("09/01/2026")).has_value());
        QCOMPARE(dates::timeText(QTime(14, 5, 9)), QStringLiteral("14:05:09"));
        QCOMPARE(dates::timeText(QTime(0, 0, 0)), QStringLiteral("00:00:00"));
        // Milliseconds are cut off; rounding up would carry the time past midnight.
        QCOMPARE(dates::timeText(QTime(23, 59, 59, 999)), QStringLiteral("23:59:59"));
        // Midnight is a valid time and has a text, while an invalid QTime gives an empty one.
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
        // Added apart from the list because these digits lie outside Latin-1, which the loop
        // converts from.
        QTest::newRow("other digits") << QStringLiteral("\u0662\u0660\u0662\u0666-01-09");
    }
    void storedDatesReadAsIsoDates()
    {
        QFETCH(QString, stored);
        // The expectation comes from Qt at run time, so the rows carry none of their own. Cutting
        // to ten characters drops a time part: "2026-01-09 10:15:30" is read as 9 January 2026.
        const QDate asQtReadsIt = QDate::fromString(stored.left(10), Qt::ISODate);
        const std::optional<QDate> read = dates::fromIso(stored);
        QCOMPARE(read.has_value(), asQtReadsIt.isValid());
        if (read)
            QCOMPARE(*read, asQtReadsIt);
    }
};

PATHLAB_TEST(DatesTest)
#include "dates_test.moc"
