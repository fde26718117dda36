/*
 * Pins down how the numbers functions turn text into numbers and numbers into text, rounding and
 * paise included. Qt Test runs a slot once for each row its _data partner adds, and QFETCH reads
 * the columns by name. Two ways of reading stand side by side: numberOf takes the number a text
 * begins with, while typedAmount takes the whole text or refuses it. amountOf and boxAmount follow
 * the strict way and differ in what they give for refused text. The tests share no state, so their
 * order does not matter.
 */
#include "common/numbers.h"
#include "support/test_registry.h"

#include <QTest>
#include <cmath>
#include <limits>

class NumbersTest : public QObject
{
    Q_OBJECT
private slots:
    // Blanks are dropped even between digits, so "1 2 3" reads as 123, and reading stops at the
    // first character that cannot go on with the number, so "1.2.3" gives 1.2. A text with no
    // number at its start gives 0, which a caller cannot tell from a typed 0.
    void numberOf_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("plain") << "150" << 150.0;
        QTest::newRow("fraction") << "12.5" << 12.5;
        QTest::newRow("leading blanks") << "   42" << 42.0;
        QTest::newRow("blanks inside") << "1 2 3" << 123.0;
        QTest::newRow("trailing text") << "12abc" << 12.0;
        QTest::newRow("unit after value") << "4.5 mg/dl" << 4.5;
        QTest::newRow("negative") << "-7.25" << -7.25;
        QTest::newRow("plus sign") << "+3" << 3.0;
        QTest::newRow("starts with a point") << ".5" << 0.5;
        QTest::newRow("second point stops") << "1.2.3" << 1.2;
        QTest::newRow("exponent") << "1E3" << 1000.0;
        QTest::newRow("letter e without digits") << "2e" << 2.0;
        QTest::newRow("not a number") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("sign only") << "-" << 0.0;
        QTest::newRow("point at the end") << "1." << 1.0;
        QTest::newRow("negative fraction") << "-0.5" << -0.5;
        QTest::newRow("longer than a short number") << QString(40, QLatin1Char('1')) << 1.1111111111111111e39;
        QTest::newRow("digits of another script") << QStringLiteral("\u0661\u0662") << 0.0;
    }
    void numberOf()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        // QCOMPARE lets doubles differ by about one part in 10^12, which absorbs a last binary
        // digit. An expected 0 is matched by 0 alone, since the tolerance shrinks with the values
        // compared.
        QCOMPARE(numbers::numberOf(text), expected);
    }

    void roundHalfEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("expected");
        // The expected value is wrapped in qint64 because a cell must have exactly its column's
        // type; a bare 2 would be an int, which Qt Test rejects.
        QTest::newRow("2.5") << 2.5 << qint64(2);
        QTest::newRow("3.5") << 3.5 << qint64(4);
        QTest::newRow("-2.5") << -2.5 << qint64(-2);
        QTest::newRow("2.6") << 2.6 << qint64(3);
        QTest::newRow("2.4") << 2.4 << qint64(2);
        QTest::newRow("0.5") << 0.5 << qint64(0);
        QTest::newRow("1.5") << 1.5 << qint64(2);
        // qint64 ends near 9.22e18, and converting a double beyond that is undefined in C++. The
        // result must therefore be held at the nearer end, and a NaN, which has no nearer end,
        // gives 0.
        QTest::newRow("beyond the range") << 1e308 << std::numeric_limits<qint64>::max();
        QTest::newRow("below the range") << -1e19 << std::numeric_limits<qint64>::min();
        QTest::newRow("no number") << qQNaN() << qint64(0);
    }
    void roundHalfEven()
    {
        QFETCH(double, value);
        QFETCH(qint64, expected);
        QCOMPARE(numbers::roundHalfEven(value), expected);
    }

    // The "large" row tells fifteen digits from Qt's default of six, which would write 1234567 as
    // 1.23457e+06.
    void numberText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole") << 150.0 << "150";
        QTest::newRow("fraction") << 12.5 << "12.5";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negative") << -3.25 << "-3.25";
        QTest::newRow("large") << 1234567.0 << "1234567";
    }
    void numberText()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(numbers::numberText(value), expected);
    }

    // Whatever the number, its text is the general format's with fifteen
    // digits: amounts of whole paise, large and small, and numbers that are none.
    void numberTextIsTheGeneralFormat()
    {
        QList<double> values{0.001, 1.0 / 3.0, -2.0 / 3.0, 1e-7, 123456789012.345, 99999999999.99, 1e11, 1e20,
                             -1e15, 0.125, 1234.5678};
        // 97 shares no factor with 100, so the 4124 steps from -2000.03 to 1999.28 meet each
        // two-digit paise ending. They pass over 0 itself, which numberText_data has as a row.
        for (qint64 paise = -200003; paise <= 200003; paise += 97)
            values << double(paise) / 100.0;
        for (const qint64 paise : {1LL, 5LL, 10LL, 99LL, 999999999999LL, 9999999999999LL, 10000000000000LL})
            values << double(paise) / 100.0 << -double(paise) / 100.0;
        for (const double value : values)
            QCOMPARE(numbers::numberText(value), QString::number(value, 'g', 15));
    }

    // A 0 in the pattern prints its digit even when that is nought, a # only when it is needed:
    // 0.5 is ".50" under ######.00 and "0.50" under 0.00. The pattern's decimals set where the
    // value is rounded, and trailing noughts under a # are then left out.
    void formatPattern_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        QTest::newRow("amount") << 150.0 << "######.00" << "150.00";
        QTest::newRow("below one has no leading zero") << 0.5 << "######.00" << ".50";
        QTest::newRow("zero") << 0.0 << "######.00" << ".00";
        // The double nearest to 2.675 lies a little below it, so rounding the binary value would
        // give 2.67. The expected 2.68 needs rounding on the decimal digits.
        QTest::newRow("rounds half up") << 2.675 << "######.00" << "2.68";
        QTest::newRow("more digits than #") << 12345678.9 << "######.00" << "12345678.90";
        QTest::newRow("negative") << -12.3 << "######.00" << "-12.30";
        QTest::newRow("forced zero") << 0.5 << "0.00" << "0.50";
        QTest::newRow("whole pattern") << 7.6 << "####" << "8";
        QTest::newRow("thousands grouped") << 1250.0 << "#,##0.00" << "1,250.00";
        QTest::newRow("grouping below a thousand") << 450.0 << "#,##0.00" << "450.00";
        QTest::newRow("grouping of millions, negative") << -1234567.5 << "#,##0.00" << "-1,234,567.50";
        QTest::newRow("grouped zero keeps its 0") << 0.0 << "#,##0.00" << "0.00";
        QTest::newRow("optional decimals: a third to three") << 7.0 / 3.0 << "#,##0.###" << "2.333";
        QTest::newRow("optional decimals: rounded up") << 16.666665 << "#,##0.###" << "16.667";
        QTest::newRow("optional decimals: trailing zeros go") << 2.5 << "#,##0.###" << "2.5";
        QTest::newRow("optional decimals: a whole number has no point") << 1234.0 << "#,##0.###" << "1,234";
        // 0.1 + 0.2 is 0.30000000000000004 as a double; to three places that is 0.300, and the two
        // optional noughts go.
        QTest::newRow("optional decimals: a tiny rest rounds away") << 0.1 + 0.2 << "0.###" << "0.3";
        QTest::newRow("optional decimals: negative") << -0.0625 << "0.###" << "-0.063";
        QTest::newRow("one decimal always, one more when needed") << 3.0 << "0.0#" << "3.0";
    }
    void formatPattern()
    {
        QFETCH(double, value);
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        QCOMPARE(numbers::formatPattern(value, pattern), expected);
    }

    // A float is written with at most seven significant digits, and with an exponent once its
    // whole part needs eight: 9999999 stays plain, 10000000 becomes 1E+07.
    void singleText_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("tenth keeps 7 digits") << 0.1f << "0.1";
        QTest::newRow("one third") << float(1.0 / 3.0) << "0.3333333";
        QTest::newRow("whole") << 14.8f << "14.8";
        QTest::newRow("rounded to 7 digits") << 123456.789f << "123456.8";
        QTest::newRow("large uses exponent") << 12345678.0f << "1.234568E+07";
        QTest::newRow("zero") << 0.0f << "0";
        // 1234568.5 is exact as a float, whose steps are an eighth at this size, so the eighth
        // digit is a true tie. Rounding to even would give 1234568; the expected text goes away
        // from zero.
        QTest::newRow("tie at the eighth digit rounds up") << 1234568.5f << "1234569";
        QTest::newRow("negative tie rounds away from zero") << -1234568.5f << "-1234569";
        QTest::newRow("whole amount") << 150.0f << "150";
        QTest::newRow("negative whole amount") << -5.0f << "-5";
        QTest::newRow("largest whole of seven digits") << 9999999.0f << "9999999";
        QTest::newRow("whole of eight digits uses exponent") << 10000000.0f << "1E+07";
    }
    void singleText()
    {
        QFETCH(float, value);
        QFETCH(QString, expected);
        QCOMPARE(numbers::singleText(value), expected);
        // Widening 0.1f directly gives about 0.10000000149, which is outside QCOMPARE's tolerance
        // for 0.1, so singleValue has to give what the seven-digit text reads as.
        QCOMPARE(numbers::singleValue(value), expected.toDouble());
    }

    // The stored value of a single is what its text reads as, over a sweep of
    // amounts, rates and quantities such as bills carry.
    void singleValueReadsAsItsText()
    {
        // Each start is followed by its next neighbouring floats, with none skipped. 65535 crosses
        // 65536, where the spacing of floats doubles, and 1.0e7 brings in texts written with an
        // exponent.
        for (const float start : {0.01f, 0.3f, 7.0f, 99.99f, 1234.5f, 65535.0f, 1.0e7f, -250.75f}) {
            float value = start;
            for (int step = 0; step < 2000; ++step, value = std::nextafter(value, 1.0e30f))
                QCOMPARE(numbers::singleValue(value), numbers::singleText(value).toDouble());
        }
        // QCOMPARE takes -0.0 and 0.0 as equal, so the sign has to be looked at by itself.
        QVERIFY(!std::signbit(numbers::singleValue(-0.0f))); // stored as 0, as its text "0" reads
    }

    // What the amount and quantity boxes take; the leading-number reading
    // of other texts is numberOf's.
    void typedAmount_data()
    {
        // The value column counts only where taken is true; in a refused row its 0.0 is a filler
        // that the test does not compare.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<double>("value");
        QTest::newRow("whole") << " 250 " << true << 250.0;
        QTest::newRow("decimals") << "99.5" << true << 99.5;
        QTest::newRow("point at the end") << "5." << true << 5.0;
        QTest::newRow("starts with a point") << ".50" << true << 0.5;
        // A plus sign, an exponent or a blank between digits is refused here, although numberOf
        // reads "+3" as 3, "1E3" as 1000 and "1 2 3" as 123.
        QTest::newRow("plus sign") << "+7" << false << 0.0;
        QTest::newRow("negative") << "-20" << true << -20.0;
        QTest::newRow("exponent") << "1e3" << false << 0.0;
        QTest::newRow("exponent in capitals") << "1E3" << false << 0.0;
        QTest::newRow("hexadecimal") << "0x10" << false << 0.0;
        QTest::newRow("a blank between digits") << " 5 5" << false << 0.0;
        QTest::newRow("digits of another script") << QStringLiteral("\u0661\u0662") << false << 0.0;
        QTest::newRow("full-width digits") << QStringLiteral("\uFF11\uFF12") << false << 0.0;
        QTest::newRow("two points") << "1.2.3" << false << 0.0;
        QTest::newRow("a point alone") << "." << false << 0.0;
        QTest::newRow("a sign alone") << "-" << false << 0.0;
        QTest::newRow("a sign after the digits") << "5-" << false << 0.0;
        QTest::newRow("two signs") << "--5" << false << 0.0;
        QTest::newRow("a blank after the sign") << "- 5" << false << 0.0;
        // Twelve digits are taken and thirteen refused, in line with AmountLimit, which paise()
        // shows to be 999999999999.99.
        QTest::newRow("twelve digits") << "999999999999" << true << 999999999999.0;
        QTest::newRow("thirteen digits") << "9999999999999" << false << 0.0;
        QTest::newRow("twenty digits") << "12345678901234567890" << false << 0.0;
        QTest::newRow("1e308") << "1e308" << false << 0.0;
        QTest::newRow("1e999") << "1e999" << false << 0.0;
        QTest::newRow("nan") << "nan" << false << 0.0;
        QTest::newRow("inf") << "inf" << false << 0.0;
        QTest::newRow("-inf") << "-inf" << false << 0.0;
        QTest::newRow("text after") << "12abc" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        // Commas must form one of two complete groupings: threes throughout, or a last group of
        // three with twos before it. "1,00,000" is 100000 the second way, while "1,00,000,000"
        // mixes the two and is refused. The first group may be shorter, but not a lone 0.
        QTest::newRow("thousands") << "1,000" << true << 1000.0;
        QTest::newRow("thousands with decimals") << " 12,345.50 " << true << 12345.5;
        QTest::newRow("grouped the Indian way") << "1,00,000" << true << 100000.0;
        QTest::newRow("Indian grouping with decimals") << "-12,34,567.5" << true << -1234567.5;
        QTest::newRow("a comma that groups nothing") << "1,5" << false << 0.0;
        QTest::newRow("a group too long") << "1,0000" << false << 0.0;
        QTest::newRow("millions in thousands") << "1,000,000" << true << 1000000.0;
        QTest::newRow("hundred thousand in thousands") << "100,000.25" << true << 100000.25;
        QTest::newRow("ten lakh the Indian way") << "10,00,000" << true << 1000000.0;
        QTest::newRow("a crore the Indian way") << "1,00,00,000" << true << 10000000.0;
        QTest::newRow("the two groupings mixed") << "1,00,000,000" << false << 0.0;
        QTest::newRow("a short last group") << "1,000,00" << false << 0.0;
        QTest::newRow("a group of one inside") << "1,0,000" << false << 0.0;
        QTest::newRow("a group before a nought") << "0,100" << false << 0.0;
        QTest::newRow("a comma first") << ",100" << false << 0.0;
        QTest::newRow("a comma last") << "100," << false << 0.0;
        QTest::newRow("a comma after the point") << "1.000,5" << false << 0.0;
        QTest::newRow("grouped, point at the end") << "1,000." << true << 1000.0;
    }
    void typedAmount()
    {
        QFETCH(QString, text);
        QFETCH(bool, taken);
        QFETCH(double, value);
        const std::optional<double> read = numbers::typedAmount(text);
        QCOMPARE(read.has_value(), taken);
        // typedWholeAmount must take and refuse the very same texts, and round as roundHalfEven
        // does: " 12,345.50 " gives 12346 and ".50" gives 0.
        QCOMPARE(numbers::typedWholeAmount(text).has_value(), taken);
        if (taken) {
            QCOMPARE(*read, value);
            QCOMPARE(*numbers::typedWholeAmount(text), numbers::roundHalfEven(value));
        }
    }

    // A money box's text, whatever reads it: grouped digits whole, any other
    // text as 0, never as the number it begins with.
    void amountOf_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "250" << 250.0;
        QTest::newRow("thousands") << "1,000" << 1000.0;
        QTest::newRow("Indian grouping") << "2,50,000.75" << 250000.75;
        // numberOf would give 250 here. amountOf gives 0, the same as for an empty text, so a
        // caller that must tell a refused text from an empty one needs boxAmount.
        QTest::newRow("a unit after it") << "250/-" << 0.0;
        QTest::newRow("a comma that groups nothing") << "1,5" << 0.0;
        QTest::newRow("a letter O for a nought") << "5O" << 0.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("negative") << "-20" << -20.0;
        QTest::newRow("an exponent") << "1e3" << 0.0;
        QTest::newRow("a plus sign") << "+5" << 0.0;
    }
    void amountOf()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(numbers::amountOf(text), value);
        // What a save takes as an amount is what every other reading shows.
        if (const std::optional<double> typed = numbers::typedAmount(text))
            QCOMPARE(*typed, value);
    }

    // A money or quantity box as it is left: well-grouped digits read whole,
    // nothing typed is 0, anything else is refused.
    void boxAmount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("lowest");
        QTest::addColumn<double>("highest");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<double>("value");
        const double top = numbers::AmountLimit;
        QTest::newRow("plain") << "250" << 0.0 << top << true << 250.0;
        QTest::newRow("thousands") << "1,000" << 0.0 << top << true << 1000.0;
        QTest::newRow("thousands with decimals") << "2,500.50" << 0.0 << top << true << 2500.5;
        QTest::newRow("Indian grouping") << "12,34,567.00" << 0.0 << top << true << 1234567.0;
        // An empty or blank box counts as 0 here, where typedAmount refuses the empty text.
        QTest::newRow("nothing typed") << "" << 0.0 << top << true << 0.0;
        QTest::newRow("blanks only") << "   " << 0.0 << top << true << 0.0;
        QTest::newRow("a group of two") << "5,00" << 0.0 << top << false << 0.0;
        QTest::newRow("a group of four") << "1,0000" << 0.0 << top << false << 0.0;
        QTest::newRow("a short group before decimals") << "2,50.5" << 0.0 << top << false << 0.0;
        QTest::newRow("a comma that groups nothing") << "1,5" << 0.0 << top << false << 0.0;
        QTest::newRow("letter O for a nought") << "5O" << 0.0 << top << false << 0.0;
        QTest::newRow("letters O for noughts") << "4OO" << 0.0 << top << false << 0.0;
        QTest::newRow("letters") << "abc" << 0.0 << top << false << 0.0;
        QTest::newRow("negative where none is taken") << "-3" << 0.0 << top << false << 0.0;
        QTest::newRow("negative where one is taken") << "-3" << -top << top << true << -3.0;
        // The bounds themselves are taken: 100 passes with a highest of 100, while 150 is refused
        // rather than brought down to 100.
        QTest::newRow("a percent within") << "100" << 0.0 << 100.0 << true << 100.0;
        QTest::newRow("a percent above") << "150" << 0.0 << 100.0 << false << 0.0;
        QTest::newRow("beyond the amounts") << "1e308" << 0.0 << top << false << 0.0;
        // -0.0 is not less than 0.0, so a plain range check would let this pass; the sign has to
        // be looked at as well when lowest is 0. With a negative lowest the same text is taken as
        // 0.
        QTest::newRow("minus nought where no negative is taken") << "-0" << 0.0 << top << false << 0.0;
        QTest::newRow("minus nought with decimals") << "-0.00" << 0.0 << top << false << 0.0;
        QTest::newRow("minus nought where negatives are taken") << "-0" << -top << top << true << 0.0;
        QTest::newRow("an exponent") << "1e3" << 0.0 << top << false << 0.0;
        QTest::newRow("a plus sign") << "+5" << 0.0 << top << false << 0.0;
    }
    void boxAmount()
    {
        QFETCH(QString, text);
        QFETCH(double, lowest);
        QFETCH(double, highest);
        QFETCH(bool, taken);
        QFETCH(double, value);
        const std::optional<double> read = numbers::boxAmount(text, lowest, highest);
        QCOMPARE(read.has_value(), taken);
        if (taken)
            QCOMPARE(*read, value);
    }

    void paise()
    {
        QCOMPARE(numbers::toPaise(0.1 + 0.2), qint64(30));
        QCOMPARE(numbers::toPaise(199.99), qint64(19999));
        QCOMPARE(numbers::fromPaise(12345), 123.45);
        // The largest amount has fourteen digits in paise. That is below 2^53, about 9.0e15, so a
        // double still holds each whole number of paise up to it exactly.
        QCOMPARE(numbers::toPaise(numbers::AmountLimit), qint64(99999999999999));
        // An amount past the range is held at the largest qint64 and does not wrap round to a
        // negative count.
        QCOMPARE(numbers::toPaise(1e308), std::numeric_limits<qint64>::max());
    }
};

PATHLAB_TEST(NumbersTest)
#include "numbers_test.moc"
