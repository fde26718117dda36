/*
 * Checks how ages::ofPatient turns the age box and the age/sex text into an age in days. Each row
 * pairs two header texts with the days expected, and the test compares the optional it gets back,
 * with -1 in place of an empty one.
 */
#include "reports/ranges/ages.h"
#include "support/test_registry.h"

#include <QTest>

// The patient's age as the report header gives it: the age box and the unit
// before the "/" of the age/sex text, or a unit written in the age box.
class AgesTest : public QObject
{
    Q_OBJECT
private slots:
    void patientAgeFromTheHeader_data()
    {
        QTest::addColumn<QString>("age");
        QTest::addColumn<QString>("ageSex");
        QTest::addColumn<double>("days"); // -1: not known
        constexpr double Year = ages::DaysInYear;
        QTest::newRow("years") << "34" << "Yrs./F" << 34 * Year;
        QTest::newRow("months") << "6" << "Months/M" << Year / 2;
        // Months count as twelfths of DaysInYear, not as 30 days each, so 12 months and 1 year
        // give the same age and meet the same age limits.
        QTest::newRow("twelve months are a year") << "12" << "Months/M" << Year;
        QTest::newRow("days, as the bill names them") << "10" << "Day/M" << 10.0;
        QTest::newRow("hours") << "12" << "Hours/F" << 0.5;
        QTest::newRow("blanks around") << " 34 " << "Yrs./M" << 34 * Year;
        QTest::newRow("a decimal age") << "2.5" << "Yrs./F" << 2.5 * Year;
        QTest::newRow("the unit in the age box") << "34 Yrs" << "/M" << 34 * Year;
        QTest::newRow("the same unit in both") << "6 months" << "Months/M" << Year / 2;
        QTest::newRow("no sex picked") << "34" << "Yrs." << 34 * Year;
        QTest::newRow("no unit") << "34" << "/M" << -1.0;
        QTest::newRow("an empty age/sex text") << "34" << "" << -1.0;
        QTest::newRow("no age") << "" << "Yrs./M" << -1.0;
        QTest::newRow("units that disagree") << "34 Yrs" << "Months/M" << -1.0;
        // A lone M is not taken for months, so the age stays unknown.
        QTest::newRow("a unit that is none") << "6 M" << "/M" << -1.0;
        QTest::newRow("two parts") << "1 Yr 6 Months" << "Yrs./M" << -1.0;
        QTest::newRow("words") << "Adult" << "Yrs./M" << -1.0;
    }
    void patientAgeFromTheHeader()
    {
        QFETCH(QString, age);
        QFETCH(QString, ageSex);
        QFETCH(double, days);
        const std::optional<double> read = ages::ofPatient(age, ageSex);
        // QCOMPARE allows doubles a small relative difference, so products such as 2.5 * Year need
        // not agree to the last bit.
        QCOMPARE(read.value_or(-1), days);
    }
};

PATHLAB_TEST(AgesTest)
#include "ages_test.moc"
