/*
 * Checks the number handling behind a typed result in three stages: the text it is stored as, the
 * readings that turn text into a number, and the verdict against a normal range written as free
 * text. Qt Test runs a slot ending in _data first, then the slot of the same name once per row, so
 * the columns added there must agree in name and type with the QFETCH calls. The remaining slots
 * hold their cases inline, and no case depends on another. A malformed number such as "13,5" runs
 * through all stages: stored as typed, read as no number, and given no verdict.
 */
#include "reports/range_cases.h"
#include "reports/ranges/normal_range.h"
#include "reports/shared/result_numbers.h"
#include "support/test_registry.h"

#include <QTest>

// How typed results are read and stored, and how they are judged against
// their normal range.
class ResultNumbersTest : public QObject
{
    Q_OBJECT
private slots:
    // Two kinds of row: text that is a well-formed number comes back trimmed and grouped the
    // Indian way, the last three digits and then pairs, while other text must come back unchanged
    // so that nothing the user typed is lost or altered.
    void committedResults_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("below a thousand") << "999" << "999";
        QTest::newRow("a thousand") << "1000" << "1,000";
        QTest::newRow("five digits") << "12345" << "12,345";
        QTest::newRow("99999") << "99999" << "99,999";
        QTest::newRow("six digits") << "150000" << "1,50,000";
        QTest::newRow("seven digits") << "2500000" << "25,00,000";
        QTest::newRow("eight digits") << "12345678" << "1,23,45,678";
        // Grouping stops after eight digits: 12345678 becomes 1,23,45,678, but one digit more
        // leaves the text ungrouped.
        QTest::newRow("nine digits as typed") << "123456789" << "123456789";
        QTest::newRow("decimals kept") << "1234.56" << "1,234.56";
        // Only the whole part is grouped and counted: 123456.5 has six digits before the point, so
        // it gives 1,23,456 and then .5 as typed.
        QTest::newRow("six digits with decimals") << "123456.5" << "1,23,456.5";
        QTest::newRow("sign kept") << "-150000" << "-1,50,000";
        QTest::newRow("typed grouped") << "150,000" << "1,50,000";
        QTest::newRow("blanks around") << " 4500 " << "4,500";
        // The unit keeps this from being a plain number, so even its leading 150000 stays
        // ungrouped.
        QTest::newRow("a number and a unit") << "150000 cells/cumm" << "150000 cells/cumm";
        QTest::newRow("text") << "Positive" << "Positive";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("small decimal") << "4.5" << "4.5";
        QTest::newRow("a decimal comma as typed") << "13,5" << "13,5";
        QTest::newRow("commas out of place as typed") << "1,2,3" << "1,2,3";
        QTest::newRow("a comma after four digits as typed") << "1000,0" << "1000,0";
        QTest::newRow("grouped in thousands") << "7,500" << "7,500";
        // Groups of three are accepted on input but not kept: 450,000 is read as 450000 and
        // written back as 4,50,000. With 7,500 the two styles look alike, so that row alone would
        // not show the regrouping.
        QTest::newRow("grouped in thousands, six digits") << "450,000" << "4,50,000";
    }
    void committedResults()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QCOMPARE(result_numbers::committed(typed), stored);
    }

    // Three readings differ in what they tolerate: strict needs the whole text to be a number,
    // leading takes the number at the start and ignores words after it, and lenient yields a plain
    // double, with 0 where no number can be read. The last lines cover the way numbers are written
    // back as text.
    void readingsAndPatterns()
    {
        using namespace result_numbers;
        QCOMPARE(strict(QStringLiteral(" 1,50,000 ")), std::optional<double>(150000));
        QCOMPARE(strict(QStringLiteral("-2.5")), std::optional<double>(-2.5));
        QVERIFY(!strict(QStringLiteral("12 mg")));
        QVERIFY(!strict(QString()));
        QVERIFY(!strict(QStringLiteral(".")));
        QVERIFY(!strict(QStringLiteral("1.2.3")));
        // Read as an amount box reads: grouped in thousands or the Indian
        // way, or with a decimal point; any other comma makes no number.
        QCOMPARE(strict(QStringLiteral("7,500")), std::optional<double>(7500));
        QCOMPARE(strict(QStringLiteral("12,345.5")), std::optional<double>(12345.5));
        // Each text breaks the grouping in its own way: too few digits after a comma, too many, a
        // short last group before the decimal point, or a comma with nothing on one side. The text
        // is also the failure message, so a failing entry names itself.
        for (const char *none : {"13,5", "1,2,3", "5,00", "1,0000", "2,50.5", ",5", "5,"})
            QVERIFY2(!strict(QString::fromLatin1(none)), none);
        // A badly formed number at the start is refused whole, not cut at the comma, since reading
        // 13 out of "13,5 mg/dl" would silently change the value.
        QVERIFY(!leading(QStringLiteral("13,5 mg/dl")));
        QVERIFY(!leading(QStringLiteral("1,2,3")));
        QVERIFY(!leading(QStringLiteral("1.2.3 g")));
        QCOMPARE(leading(QStringLiteral("7,500 cells")), std::optional<double>(7500));
        // A comma or point followed by a blank is punctuation and not part of the number, so 13 is
        // still read here, unlike in "13,5 mg/dl".
        QCOMPARE(leading(QStringLiteral("13, high")), std::optional<double>(13));
        QCOMPARE(leading(QStringLiteral("13. high")), std::optional<double>(13));
        // A zero from lenient can mean a real zero or unreadable text, as here and for "Nil"
        // below; where the difference matters, strict and leading return an empty optional
        // instead.
        QCOMPARE(lenient(QStringLiteral("13,5")), 0.0);
        QCOMPARE(lenient(QStringLiteral("12 mg/dl")), 12.0);
        // Blanks inside the text are dropped before reading, so "1 2" joins to 12 and does not
        // stop at 1.
        QCOMPARE(lenient(QStringLiteral("1 2")), 12.0);
        QCOMPARE(lenient(QStringLiteral("8,000")), 8000.0);
        QCOMPARE(lenient(QStringLiteral("Nil")), 0.0);
        QVERIFY(!leading(QStringLiteral("Nil")));
        QCOMPARE(oneDecimal(40), QStringLiteral("40.0"));
        // Below one the zero before the point is left out: 0.46 rounds to 0.5 and is written ".5".
        QCOMPARE(oneDecimal(0.46), QStringLiteral(".5"));
        QCOMPARE(twoDecimalsGrouped(1234.567), QStringLiteral("1,234.57"));
        QCOMPARE(upToTwoDecimals(139.85), QStringLiteral("139.85"));
        QCOMPARE(upToTwoDecimals(96.8), QStringLiteral("96.8"));
        // The decimal point stays even when no decimals follow, so 100 is written "100." and not
        // "100".
        QCOMPARE(upToTwoDecimals(100), QStringLiteral("100."));
        QCOMPARE(upToTwoDecimals(0.5), QStringLiteral(".5"));
        // Rounding goes through the written text: 0.46 becomes ".5", that is read back as 0.5, and
        // plainSingle then writes it with its leading zero.
        QCOMPARE(plainSingle(float(roundedThrough(oneDecimal(0.46)))), QStringLiteral("0.5"));
    }

    void ranges_data()
    {
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("female");
        QTest::addColumn<QString>("judged"); // "out", "in" or "none"
        QTest::newRow("upper bound inclusive") << "13-17" << "17" << false << "in";
        QTest::newRow("above") << "13-17" << "17.1" << false << "out";
        QTest::newRow("below") << "13-17" << "12.9" << false << "out";
        QTest::newRow("lower bound inclusive") << "13-17" << "13" << false << "in";
        QTest::newRow("units and blanks") << "13.5 - 17.5 gm/dl" << "14" << false << "in";
        QTest::newRow("grouped bounds and result") << "1,50,000 - 4,50,000" << "1,50,000" << false << "in";
        QTest::newRow("grouped result above") << "1,50,000 - 4,50,000" << "4,50,001" << false << "out";
        // A "<" bound is exclusive, so 200 itself is out, whereas both ends of a dashed range such
        // as 13-17 count as in.
        QTest::newRow("less than leaves its bound out") << "< 200" << "200" << false << "out";
        QTest::newRow("less than, below") << "< 200" << "199" << false << "in";
        QTest::newRow("less than, above") << "< 200" << "201" << false << "out";
        QTest::newRow("lone number is an upper bound") << "200" << "250" << false << "out";
        QTest::newRow("greater than is a lower bound") << "> 40" << "55" << false << "in";
        QTest::newRow("greater than, below") << "> 40" << "39" << false << "out";
        // The value 16 fits 13-17 but not 12-15, and 12.5 the reverse, so these rows fail if the
        // wrong sex's range is picked.
        QTest::newRow("male range for a male") << "13-17 M 12-15 F" << "16" << false << "in";
        QTest::newRow("female range for a female") << "13-17 M 12-15 F" << "16" << true << "out";
        QTest::newRow("12.5 male") << "13-17 M 12-15 F" << "12.5" << false << "out";
        QTest::newRow("12.5 female") << "13-17 M 12-15 F" << "12.5" << true << "in";
        QTest::newRow("lower-case markers, female") << "13-17 m 12-15 f" << "16" << true << "out";
        QTest::newRow("lower-case markers, male") << "13-17 m 12-15 f" << "16" << false << "in";
        QTest::newRow("digits after F ignored") << "13-17 M 12-15 F 2" << "14" << true << "in";
        QTest::newRow("female range decimals") << "0.7-1.3 M 0.6-1.1 F" << "1.2" << true << "out";
        // Were the M of Million taken for a male marker, a woman would have no range and the
        // verdict would be "none", as it is for "13-17 M" below.
        QTest::newRow("Million is no marker") << "4.5-5.5 Million/cmm" << "5" << true << "in";
        // Words for the sexes, after or before their ranges, with brackets, colons and commas.
        for (const char *text : {"13-17 (Male) 12-15 (Female)", "13-17 Male, 12-15 Female", "Male: 13-17 Female: 12-15",
                                 "M: 13-17, F: 12-15", "Men 13-17 Women 12-15", "(Female) 12-15 (Male) 13-17",
                                 "13-17 MALE 12-15 FEMALE gm/dl"}) {
            const QByteArray name(text);
            QTest::newRow(name + ", 16 female") << text << "16" << true << "out";
            QTest::newRow(name + ", 12.5 female") << text << "12.5" << true << "in";
            QTest::newRow(name + ", 16 male") << text << "16" << false << "in";
            QTest::newRow(name + ", 12.5 male") << text << "12.5" << false << "out";
        }
        QTest::newRow("fL is no marker") << "80-100 fL" << "90" << true << "in";
        QTest::newRow("mg is no marker") << "70-110 mg/dl" << "115" << true << "out";
        QTest::newRow("Million, female, within") << "4.5-5.5 Million/cmm" << "4.8" << true << "in";
        QTest::newRow("Million, female, above") << "4.5-5.5 Million/cmm" << "5.6" << true << "out";
        // A range marked for men is not borrowed for a woman: 12.5 would be out of 13-17, yet no
        // verdict is given.
        QTest::newRow("male range only: none for a female") << "Male: 13-17" << "12.5" << true << "none";
        QTest::newRow("no female range: none") << "13-17 M" << "16" << true << "none";
        QTest::newRow("male range only: a male's") << "13-17 M" << "12.5" << false << "out";
        QTest::newRow("lone female number is an upper bound") << "<200 M <180 F" << "190" << true << "out";
        QTest::newRow("lone female number, within") << "<200 M <180 F" << "170" << true << "in";
        // The first dash is a sign and the second separates the bounds. If the sign were lost, the
        // range would shrink to 2-2 and -1 would be out.
        QTest::newRow("signs kept") << "-2 - 2" << "-1" << false << "in";
        QTest::newRow("signs kept, above") << "-2 - 2" << "3" << false << "out";
        // Labels before their ranges, parted by a dash or a colon; several
        // labelled groups; a label's words choosing no sex: each text at,
        // beside and between its bounds, for both sexes.
        struct Form
        {
            const char *text;
            // The bounds expected for each sex; a text that names no sex repeats the same pair, so
            // both sexes are tested against it.
            double menLower, menUpper, womenLower, womenUpper;
        };
        const Form forms[] = {
            {"Fasting - 70-110 mg/dl", 70, 110, 70, 110},
            {"Fasting -70-110", 70, 110, 70, 110},
            {"Normal - 0.5-1.5", 0.5, 1.5, 0.5, 1.5},
            {"Adult: 0.6 - 1.2 mg/dl", 0.6, 1.2, 0.6, 1.2},
            {"0-15 mm in 1 hr", 0, 15, 0, 15},
            {"70 to 110 mg/dl", 70, 110, 70, 110},
            {"Male - 13-17, Female - 12-15", 13, 17, 12, 15},
            {"M - 13-17 F - 12-15", 13, 17, 12, 15},
            {"Female - 12-15, Male - 13-17", 13, 17, 12, 15},
            {"Child: 11-13 Male: 13-17 Female: 12-15", 13, 17, 12, 15},
            {"Child - 11-13, Female - 12-15, Male - 13-17", 13, 17, 12, 15},
            {"Male: 13 to 17 g/dl Female: 12 to 15 g/dl", 13, 17, 12, 15},
            {"13-17 M 12-15 F", 13, 17, 12, 15},
        };
        for (const Form &form : forms)
            for (const bool female : {false, true}) {
                const double lower = female ? form.womenLower : form.menLower;
                const double upper = female ? form.womenUpper : form.menUpper;
                // The step of 0.01 is the smallest that two decimals can show. For 13-17 the
                // values are 12.99 out, 13.00, 15.00 and 17.00 in, and 17.01 out; for 0-15 the
                // first is -0.01, so a negative result is judged too.
                const std::pair<double, const char *> values[] = {{lower - 0.01, "out"}, {lower, "in"},
                                                                  {(lower + upper) / 2, "in"}, {upper, "in"},
                                                                  {upper + 0.01, "out"}};
                for (const auto &[value, judged] : values) {
                    const QString result = QString::number(value, 'f', 2);
                    QTest::addRow("%s, %s, %s", form.text, female ? "female" : "male", qPrintable(result))
                        << form.text << result << female << judged;
                }
            }
        // Several ranges, one for each time the sample may be taken: judged
        // where the result lies on the same side of every one. Without words
        // that say whom or when each is for, no range is guessed.
        const struct
        {
            const char *text, *result, *judged;
        } timed[] = {
            {"Fasting: 70-110 Post Meal: 80-140", "60", "out"},
            {"Fasting: 70-110 Post Meal: 80-140", "90", "in"},
            {"Fasting: 70-110 Post Meal: 80-140", "120", "none"},
            {"Fasting: 70-110 Post Meal: 80-140", "200", "out"},
            {"Fasting: 70-110 mg/dL; 2 hrs after glucose: < 140", "60", "none"},
            {"Fasting: 70-110 mg/dL; 2 hrs after glucose: < 140", "90", "in"},
            {"Fasting: 70-110 mg/dL; 2 hrs after glucose: < 140", "120", "none"},
            {"Fasting: 70-110 mg/dL; 2 hrs after glucose: < 140", "200", "out"},
            {"Morning: 5-23 Evening: 3-16", "4", "none"},
            {"Morning: 5-23 Evening: 3-16", "10", "in"},
            {"Morning: 5-23 Evening: 3-16", "20", "none"},
            {"Morning: 5-23 Evening: 3-16", "30", "out"},
        };
        // A result of 120 is above 70-110 but inside 80-140, so the ranges disagree and the
        // verdict is "none"; 60 is below both and 200 above both, so each is out. With "< 140" as
        // the second range, 60 is inside it, and the verdict for 60 becomes "none".
        for (const auto &row : timed)
            QTest::addRow("%s, %s", row.text, row.result) << row.text << row.result << false << row.judged;
        // Without labels even agreement does not count: 90 is inside both ranges and 200 above
        // both, yet neither is judged.
        for (const char *result : {"60", "90", "120", "200"})
            QTest::addRow("70-110 / 80-140, %s", result) << "70-110 / 80-140" << result << false << "none";
        QTest::newRow("text result not judged") << "13-17" << "Positive" << false << "none";
        // Dropping the comma would make this 135 and mark it out, and reading only the 13 would
        // mark it in; both would be false verdicts.
        QTest::newRow("a decimal comma not judged") << "13-17" << "13,5" << false << "none";
        QTest::newRow("commas out of place not judged") << "0-5" << "1,2,3" << false << "none";
        QTest::newRow("grouped in thousands judged") << "4000-11000" << "7,500" << false << "in";
        QTest::newRow("grouped in thousands, above") << "4000-11000" << "12,500" << false << "out";
        QTest::newRow("empty result not judged") << "13-17" << "" << false << "none";
        QTest::newRow("range without a number") << "NEGATIVE" << "5" << false << "none";
        QTest::newRow("empty range") << "" << "5" << false << "none";
    }
    void ranges()
    {
        QFETCH(QString, range);
        QFETCH(QString, result);
        QFETCH(bool, female);
        QFETCH(QString, judged);
        // The optional has three outcomes: true for out of range, false for within it, and empty
        // when the result or the range allows no verdict. The result is passed before the range,
        // the reverse of the column order, and both are QString, so the compiler would not notice
        // a swap.
        const std::optional<bool> out = normal_range::outOfRange(result, range, range_cases::adult(female));
        QCOMPARE(out ? (*out ? QStringLiteral("out") : QStringLiteral("in")) : QStringLiteral("none"), judged);
    }

    // The sex is read from the age unit text and is case-sensitive: "Yrs./F" is female but
    // "yrs./f" is not, unlike the markers in range texts, where a small f works. Empty text counts
    // as not female.
    void femalePatients()
    {
        QVERIFY(normal_range::isFemale(QStringLiteral("Yrs./F")));
        QVERIFY(!normal_range::isFemale(QStringLiteral("Yrs./M")));
        QVERIFY(!normal_range::isFemale(QString()));
        QVERIFY(!normal_range::isFemale(QStringLiteral("yrs./f")));
    }
};

PATHLAB_TEST(ResultNumbersTest)
#include "result_numbers_test.moc"
