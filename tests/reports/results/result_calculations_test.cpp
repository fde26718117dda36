/*
 * Runs the result calculations on an in-memory list of lines, with no window or database, and
 * compares the texts, marks and next rows they give. FakeLines stands in for the grid: a
 * calculation reads codes and values through it, writes its results back and asks for range
 * checks. The table-driven tests reach the calculations through run(), which evens out their
 * different parameters. The differential-count and remarks tests call them directly, passing one
 * Kept from step to step, so there the order of calls matters.
 */
#include "reports/ranges/normal_range.h"
#include "reports/results/result_calculations.h"
#include "support/test_registry.h"

#include <QHash>
#include <QTest>

namespace {

namespace calc = result_calculations;

// Grid lines written as "CODE=value" or "CODE=value|range"; row 1 is the first.
class FakeLines : public calc::Lines
{
public:
    // The first '=' ends the code and the first '|' after it starts the range. "NL=|0-100" gives
    // code NL, an empty value and range 0-100; "NTO=200" gives an empty range. The four lists grow
    // together, so an index means the same line in each of them.
    explicit FakeLines(const QStringList &lines)
    {
        for (const QString &line : lines) {
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            const QString rest = line.mid(equals + 1);
            const qsizetype bar = rest.indexOf(QLatin1Char('|'));
            codes << line.left(equals);
            values << (bar < 0 ? rest : rest.left(bar));
            ranges << (bar < 0 ? QString() : rest.mid(bar + 1));
            marks << QString();
        }
    }
    int lastRow() const override { return int(codes.size()); }
    // Rows count from 1 and the lists from 0, hence the row - 1 here and in the other accessors. A
    // row outside 1..lastRow() is out of bounds for at().
    QString code(int row) const override { return codes.at(row - 1); }
    QString value(int row) const override { return values.at(row - 1); }
    // Remembers the text as well as storing it, so that holdsCalculated() can later tell a
    // calculated value from one put there by other means. Tests that imitate typing change values
    // directly and leave written alone.
    void write(int row, const QString &text) override
    {
        values[row - 1] = text;
        written[row] = text;
    }
    // A line counts as calculated only while it still shows exactly what was last written to it.
    // If 30 was written and a person typed 31 over it, the two differ and the line is the
    // person's.
    bool holdsCalculated(int row) const override { return written.contains(row) && written.value(row) == values.at(row - 1); }
    void check(int row) override
    {
        // The answer is optional: no verdict gives the same mark "0" as a value within its range,
        // and only a definite out-of-range gives "1".
        const std::optional<bool> out = normal_range::outOfRange(values.at(row - 1), ranges.at(row - 1), {});
        marks[row - 1] = out && *out ? QStringLiteral("1") : QStringLiteral("0");
    }
    // A mark stays empty until check() is called for its row, which lets a test tell a line that
    // was not checked from one checked and found in range ("0").
    QStringList codes, values, ranges, marks;
    QHash<int, QString> written; // what the calculations wrote, by row
};

// Names the calculation as a plain value, so that one data table can hold rows for functions with
// different signatures.
enum class Calculation { Lipid, Bilirubin, Proteins, RedCells, Glucose, Egfr, BloodSchedule };

// Returns the row the calculation says to go to next. trigger is the 1-based row it is started
// from, and above is how many rows over that one its window reaches; age matters only to egfr.
int run(Calculation which, FakeLines &lines, int trigger, int above, const QString &age)
{
    // Made anew on each call, so nothing kept in one run reaches the next. When a test runs a
    // calculation twice, the second run can recognise earlier results only through the lines
    // themselves.
    calc::Kept kept;
    switch (which) {
    case Calculation::Lipid: return calc::lipidProfile(lines, trigger, above);
    case Calculation::Bilirubin: return calc::bilirubin(lines, trigger, above);
    case Calculation::Proteins: return calc::proteins(lines, trigger, above);
    case Calculation::RedCells: return calc::redCellIndices(lines, trigger, above, kept);
    case Calculation::Glucose: return calc::averageGlucose(lines, trigger, above);
    case Calculation::Egfr: return calc::egfr(lines, trigger, above, age);
    case Calculation::BloodSchedule: return calc::bloodSchedule(lines, trigger, above);
    }
    // Not reached for the listed enumerators, since every case returns. With no default label, a
    // compiler can warn when a new enumerator has no case.
    return 0;
}

} // namespace

// Lets QTest columns and QFETCH carry Calculation values. The macro specialises a Qt template, so
// it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Calculation)

// The calculated lines, on lines without a window.
class ResultCalculationsTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs this with calculations() through the _data suffix, so the two must be renamed
    // together. The values streamed into a row must follow the order and types of the columns
    // below.
    void calculations_data()
    {
        QTest::addColumn<Calculation>("which");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("trigger");
        QTest::addColumn<int>("above");
        QTest::addColumn<QString>("age");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("next");
        // Trigger 5 with 3 above takes its inputs from rows 2 to 4. VLDL is 150 / 5 = 30, LDL is
        // 200 - 45 - 30 = 125, and the ratios are 200 / 45 = 4.4 and 125 / 45 = 2.8. The SP lines
        // at both ends must stay empty.
        const QStringList lipid{"SP=", "NTO=200", "NT=150", "NH=45", "NL=", "NV=", "NTCH=", "NLDHD=", "SP="};
        QTest::newRow("lipid profile")
            << Calculation::Lipid << lipid << 5 << 3 << ""
            << QStringList{"", "200", "150", "45", "125", "30", "4.4", "2.8", ""} << 9;
        QTest::newRow("lipid profile, whole ratio")
            << Calculation::Lipid << QStringList{"NTO=180", "NT=100", "NH=40", "NL=", "NV=", "NTCH=", "NLDHD="} << 4 << 3
            << "" << QStringList{"180", "100", "40", "120", "20", "4.5", "3"} << 8;
        QTest::newRow("lipid profile, lower-case codes")
            << Calculation::Lipid << QStringList{"nto=180", "nt=100", "nh=40", "nl=", "nv=", "ntch=", "nldhd="} << 4 << 3
            << "" << QStringList{"180", "100", "40", "120", "20", "4.5", "3"} << 8;
        // The comma in 1,200 is read as digit grouping: 1200 - 40 - 20 = 1140, and 1140 / 40 =
        // 28.5. The input line itself keeps its comma.
        QTest::newRow("lipid profile, grouped total")
            << Calculation::Lipid << QStringList{"NTO=1,200", "NT=100", "NH=40", "NL=", "NV=", "NTCH=", "NLDHD="} << 4 << 3
            << "" << QStringList{"1,200", "100", "40", "1140", "20", "30", "28.5"} << 8;
        // VLDL needs only the triglycerides, 150 / 5 = 30. The other three depend on HDL and stay
        // empty; an empty HDL must not count as 0, which would give an LDL of 170.
        QTest::newRow("lipid profile, no HDL: nothing written but VLDL")
            << Calculation::Lipid << QStringList{"NTO=200", "NT=150", "NH=", "NL=", "NV=", "NTCH=", "NLDHD="} << 4 << 3
            << "" << QStringList{"200", "150", "", "", "30", "", ""} << 8;
        QTest::newRow("lipid profile, window starting at the trigger reads nothing above")
            << Calculation::Lipid << QStringList{"NTO=200", "NT=150", "NH=45", "NL=99", "NV=", "NTCH=", "NLDHD="} << 4 << 0
            << "" << QStringList{"200", "150", "45", "99", "", "", ""} << 8;
        // The last ratio is still 2.8, that is 125 / 45, so it comes from the calculated LDL and
        // not from the text left standing on the NL line.
        QTest::newRow("lipid profile, a text result line is not written over")
            << Calculation::Lipid << QStringList{"NTO=200", "NT=150", "NH=45", "NL=see note", "NV=", "NTCH=", "NLDHD="} << 4
            << 3 << "" << QStringList{"200", "150", "45", "see note", "30", "4.4", "2.8"} << 8;
        QTest::newRow("lipid profile, no end line")
            << Calculation::Lipid << QStringList{"NTO=200", "NT=150", "NH=45", "NL="} << 4 << 3 << ""
            << QStringList{"200", "150", "45", "125"} << 5;
        QTest::newRow("bilirubin")
            << Calculation::Bilirubin << QStringList{"NTB=1.2", "NDB=0.3", "NINDB=", "X="} << 3 << 2 << ""
            << QStringList{"1.2", "0.3", "0.9", ""} << 4;
        // A total of 0 counts as no total, so the 0.5 already on the result line stays; 0 - 0.3 is
        // not written.
        QTest::newRow("bilirubin, no total")
            << Calculation::Bilirubin << QStringList{"SP=", "NTB=0", "NDB=0.3", "NINDB=0.5", "X=", "X="} << 4 << 2 << ""
            << QStringList{"", "0", "0.3", "0.5", "", ""} << 5;
        QTest::newRow("bilirubin, direct not a number")
            << Calculation::Bilirubin << QStringList{"NTB=1.2", "NDB=high", "NINDB="} << 3 << 2 << ""
            << QStringList{"1.2", "high", ""} << 4;
        // Globulin is 7.2 - 4.2 = 3 and the ratio is 4.2 / 3 = 1.4. With both written the next row
        // is 5; without a total, in the row after this one, it is 4.
        QTest::newRow("proteins")
            << Calculation::Proteins << QStringList{"NTP=7.2", "NALB=4.2", "NGLB=", "NAGR=", "X="} << 3 << 2 << ""
            << QStringList{"7.2", "4.2", "3", "1.4", ""} << 5;
        QTest::newRow("proteins, no total")
            << Calculation::Proteins << QStringList{"NTP=", "NALB=4.2", "NGLB=", "NAGR=", "X="} << 3 << 2 << ""
            << QStringList{"", "4.2", "", "", ""} << 4;
        // The three results are 45 / 5 * 10 = 90, 15 / 5 * 10 = 30 and 15 / 45 * 100 = 33.33. The
        // next row is 6, the last result line itself, not the line after it.
        QTest::newRow("red-cell indices")
            << Calculation::RedCells << QStringList{"NRBC=5", "NHB=15", "NPCV=45", "NMCV=", "NMCH=", "NMCHC=", "X="} << 4
            << 3 << "" << QStringList{"5", "15", "45", "90", "30", "33.33", ""} << 6;
        QTest::newRow("red-cell indices without haemoglobin")
            << Calculation::RedCells << QStringList{"NRBC=5", "NHB=", "NPCV=45", "NMCV=", "NMCH=29", "NMCHC=33"} << 4 << 3
            << "" << QStringList{"5", "", "45", "90", "29", "33"} << 6;
        // Only the two indices divided by the red-cell count are left out. The third needs
        // haemoglobin and packed cells alone, so 33.33 is still written.
        QTest::newRow("red-cell indices, no red-cell count: no division")
            << Calculation::RedCells << QStringList{"NRBC=0", "NHB=15", "NPCV=45", "NMCV=", "NMCH=", "NMCHC="} << 4 << 3
            << "" << QStringList{"0", "15", "45", "", "", "33.33"} << 6;
        QTest::newRow("average glucose")
            << Calculation::Glucose << QStringList{"GHP=6.5", "GHC=", "GHA="} << 2 << 1 << ""
            << QStringList{"6.5", "", "139.85"} << 1;
        // Each GHA line takes the GHP line before it: 28.7 * 5 - 46.7 = 96.8 and 28.7 * 6.5 - 46.7
        // = 139.85. The first output is above the trigger row and the second below it, and both
        // are filled.
        QTest::newRow("average glucose, two outputs")
            << Calculation::Glucose << QStringList{"GHP=5", "GHA=", "GHP=6.5", "GHC=", "GHA="} << 4 << 3 << ""
            << QStringList{"5", "96.8", "6.5", "", "139.85"} << 1;
        QTest::newRow("average glucose, lower-case input passed over")
            << Calculation::Glucose << QStringList{"ghp=6.5", "GHC=", "GHA="} << 2 << 1 << ""
            << QStringList{"6.5", "", ""} << 1;
        QTest::newRow("average glucose, no HbA1c")
            << Calculation::Glucose << QStringList{"GHP=", "GHC=", "GHA="} << 2 << 1 << "" << QStringList{"", "", ""} << 1;
        // The age passed in is written to the empty NGAG line, so 45 appears among the expected
        // values although the input has none there.
        QTest::newRow("eGFR")
            << Calculation::Egfr << QStringList{"NGAG=", "NGWT=60", "NGC=1.2", "NGGFR=", "X="} << 4 << 3 << "45"
            << QStringList{"45", "60", "1.2", "87.5", ""} << 1;
        // The age is filled in even though a creatinine of 0 leaves the result empty.
        QTest::newRow("eGFR, creatinine 0")
            << Calculation::Egfr << QStringList{"NGAG=", "NGWT=60", "NGC=0", "NGGFR="} << 4 << 3 << "45"
            << QStringList{"45", "60", "0", ""} << 1;
        // With nothing above the trigger in the window, the NGAG line keeps its 30 instead of
        // taking the age 45, and the next row is the trigger itself, not 1.
        QTest::newRow("eGFR, window at the trigger")
            << Calculation::Egfr << QStringList{"NGAG=30", "NGWT=60", "NGC=1.2", "NGGFR="} << 4 << 0 << "45"
            << QStringList{"30", "60", "1.2", ""} << 4;
        QTest::newRow("blood schedule")
            << Calculation::BloodSchedule << QStringList{"NBIR=20", "NBFR=3", "NBLSCH="} << 3 << 2 << ""
            << QStringList{"20", "3", "40.0"} << 1;
        QTest::newRow("blood schedule, divisor 0")
            << Calculation::BloodSchedule << QStringList{"NBIR=20", "NBFR=0", "NBLSCH="} << 3 << 2 << ""
            << QStringList{"20", "0", ""} << 1;
    }
    void calculations()
    {
        QFETCH(Calculation, which);
        QFETCH(QStringList, lines);
        QFETCH(int, trigger);
        QFETCH(int, above);
        QFETCH(QString, age);
        QFETCH(QStringList, after);
        QFETCH(int, next);
        FakeLines grid(lines);
        QCOMPARE(run(which, grid, trigger, above, age), next);
        // The whole list is compared, so a write to a line the calculation should leave alone
        // fails the test as well as a wrong result.
        QCOMPARE(grid.values, after);
    }

    // A line a calculation wrote is emptied (and its mark taken away) when an
    // input it came from is emptied; a value it did not write stays.
    void linesOfAnInputThatWentAreEmptied_data()
    {
        QTest::addColumn<Calculation>("which");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("trigger");
        QTest::addColumn<int>("above");
        QTest::addColumn<int>("emptied"); // the input line emptied between the two runs
        QTest::addColumn<QStringList>("after");
        // The range on NL makes the first run mark it "1", as 125 is over 100. Without that mark
        // the test could not show that emptying the line takes it away.
        const QStringList lipid{"NTO=200", "NT=150|0-150", "NH=45", "NL=|0-100", "NV=", "NTCH=", "NLDHD="};
        // Only the results that need triglycerides go: VLDL, the LDL worked out from it, and the
        // LDL ratio. Total over HDL, 200 / 45 = 4.4, does not use them and stays.
        QTest::newRow("lipid, triglycerides") << Calculation::Lipid << lipid << 4 << 3 << 2
                                              << QStringList{"200", "", "45", "", "", "4.4", ""};
        QTest::newRow("lipid, HDL") << Calculation::Lipid << lipid << 4 << 3 << 3
                                    << QStringList{"200", "150", "", "", "30", "", ""};
        QTest::newRow("bilirubin, total") << Calculation::Bilirubin << QStringList{"NTB=1.2", "NDB=0.3", "NINDB="} << 3 << 2
                                          << 1 << QStringList{"", "0.3", ""};
        QTest::newRow("proteins, albumin")
            << Calculation::Proteins << QStringList{"NTP=7.2", "NALB=4.2", "NGLB=", "NAGR="} << 3 << 2 << 2
            << QStringList{"7.2", "", "", ""};
        // 36.95 / 4.47 * 10 = 82.66 does not use haemoglobin and survives; the other two results
        // do and are emptied.
        QTest::newRow("red cells, haemoglobin")
            << Calculation::RedCells << QStringList{"NRBC=4.47", "NHB=12", "NPCV=36.95", "NMCV=", "NMCH=", "NMCHC="} << 4
            << 3 << 2 << QStringList{"4.47", "", "36.95", "82.66", "", ""};
        QTest::newRow("glucose, HbA1c") << Calculation::Glucose << QStringList{"GHP=6.5", "GHC=", "GHA="} << 2 << 1 << 1
                                        << QStringList{"", "", ""};
        QTest::newRow("eGFR, creatinine")
            << Calculation::Egfr << QStringList{"NGAG=", "NGWT=60", "NGC=1.2", "NGGFR="} << 4 << 3 << 3
            << QStringList{"45", "60", "", ""};
        QTest::newRow("blood schedule, divisor")
            << Calculation::BloodSchedule << QStringList{"NBIR=20", "NBFR=3", "NBLSCH="} << 3 << 2 << 2
            << QStringList{"20", "", ""};
    }
    void linesOfAnInputThatWentAreEmptied()
    {
        QFETCH(Calculation, which);
        QFETCH(QStringList, lines);
        QFETCH(int, trigger);
        QFETCH(int, above);
        QFETCH(int, emptied);
        QFETCH(QStringList, after);
        FakeLines grid(lines);
        run(which, grid, trigger, above, QStringLiteral("45"));
        // Empties the input behind the calculation's back, as a person would, on the same grid.
        // The second run must use this grid, because its record of written texts is what marks the
        // old results as calculated.
        grid.values[emptied - 1].clear();
        run(which, grid, trigger, above, QStringLiteral("45"));
        QCOMPARE(grid.values, after);
        // Lines with no mark were not checked and are passed over; a line that is now empty but
        // was checked must show "0".
        for (int row = 1; row <= grid.lastRow(); ++row)
            if (after.at(row - 1).isEmpty() && !grid.marks.at(row - 1).isEmpty())
                QCOMPARE(grid.marks.at(row - 1), QStringLiteral("0"));
    }

    // Values a person typed on the result lines stay when the inputs give no result.
    void typedResultsStayWithoutInputs()
    {
        // Without triglycerides there is no new LDL, VLDL or LDL ratio, so the typed 130, 28 and
        // 2.9 stay. The total ratio has both its inputs and is still filled with 4.4.
        FakeLines lipid({"NTO=200", "NT=", "NH=45", "NL=130", "NV=28", "NTCH=", "NLDHD=2.9"});
        calc::lipidProfile(lipid, 4, 3);
        QCOMPARE(lipid.values, (QStringList{"200", "", "45", "130", "28", "4.4", "2.9"}));
        // Typed over what the calculation wrote: the person's value stays too.
        FakeLines cells({"NRBC=5", "NHB=15", "NPCV=45", "NMCV=", "NMCH=", "NMCHC="});
        calc::Kept kept;
        calc::redCellIndices(cells, 4, 3, kept);
        // The first run wrote 30 here, so 31 no longer matches the record and is kept. The line
        // after it still shows the written 33.33 and is emptied once haemoglobin is gone.
        cells.values[4] = QStringLiteral("31");
        cells.values[1].clear();
        calc::redCellIndices(cells, 4, 3, kept);
        QCOMPARE(cells.values.mid(3), (QStringList{"90", "31", ""}));
    }

    // Results written are checked against their ranges; the glucose line is not.
    void writtenResultsAreChecked()
    {
        // The result is 87.5, just under the lower limit of 90, so the line is marked "1".
        FakeLines eg({"NGAG=", "NGWT=60", "NGC=1.2", "NGGFR=|90-120"});
        calc::egfr(eg, 4, 3, QStringLiteral("45"));
        QCOMPARE(eg.marks.at(3), QStringLiteral("1"));
        // LDL 125 is over 100 and gives "1"; VLDL 30 lies within 0-40 and gives "0".
        FakeLines lipid({"NTO=200", "NT=150", "NH=45", "NL=|0-100", "NV=|0-40", "NTCH=", "NLDHD="});
        calc::lipidProfile(lipid, 4, 3);
        QCOMPARE(lipid.marks.mid(3, 2), (QStringList{"1", "0"}));
        // 139.85 would be out of 0-100, so an empty mark shows that no check was asked for at all.
        FakeLines glucose({"GHP=6.5", "GHC=", "GHA=|0-100"});
        calc::averageGlucose(glucose, 2, 1);
        QCOMPARE(glucose.marks.at(2), QString());
    }

    // The calculation starts from the HBC line but rewrites the haemoglobin line above it, adding
    // the value as a percentage of the factor: 12.5 / 14.6 * 100 = 85.62.
    void haemoglobinPercent()
    {
        FakeLines lines({"NHB=12.5", "HBC="});
        QCOMPARE(calc::haemoglobinPercent(lines, 2, true, 14.6f), 3);
        QCOMPARE(lines.values.at(0), QStringLiteral("12.5  gm/dl    85.62 %"));
        // Again on the composed text: not a number any more, left as it is.
        calc::haemoglobinPercent(lines, 2, true, 14.6f);
        QCOMPARE(lines.values.at(0), QStringLiteral("12.5  gm/dl    85.62 %"));
        FakeLines lower({"nhb=12.5", "HBC#="});
        calc::haemoglobinPercent(lower, 2, true, 14.6f);
        QCOMPARE(lower.values.at(0), QStringLiteral("12.5  gm/dl    85.62 %"));
        // Conversion switched off, or a factor of 0 that cannot be divided by, leaves the value
        // alone. The next row is 3 all the same.
        for (const auto &[converting, factor] : {std::pair{false, 14.6f}, std::pair{true, 0.0f}}) {
            FakeLines off({"NHB=12.5", "HBC="});
            QCOMPARE(calc::haemoglobinPercent(off, 2, converting, factor), 3);
            QCOMPARE(off.values.at(0), QStringLiteral("12.5"));
        }
    }

    void differentialCount_data()
    {
        QTest::addColumn<QStringList>("percentages");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("counts");
        QTest::newRow("adds up") << QStringList{"60", "30", "5", "4", "1"} << ""
                                 << QStringList{"4800", "2400", "400", "320", "80"};
        // The total, 99.5, is joined straight onto the message text, which is why it reads
        // 10099.5. The counts are still expected: 0.5 % of 8000 is 40.
        QTest::newRow("99.5") << QStringList{"60", "30", "5", "4", "0.5"} << "Your Differenetial Count must be 10099.5"
                              << QStringList{"4800", "2400", "400", "320", "40"};
        // 33.33 + 33.33 + 33.34 must pass as 100 despite binary fractions. The counts keep one
        // decimal: 33.33 % of 8000 is 2666.4.
        QTest::newRow("thirds round to 100") << QStringList{"33.33", "33.33", "33.34", "0", "0"} << ""
                                             << QStringList{"2666.4", "2666.4", "2667.2", "0", "0"};
    }
    void differentialCount()
    {
        QFETCH(QStringList, percentages);
        QFETCH(QString, message);
        QFETCH(QStringList, counts);
        // The layout fixes the row numbers used below: the leucocyte count on row 1, its trigger
        // on row 4, percentages on rows 5 to 9, the check on row 10 and the absolute counts on
        // rows 11 to 15.
        QStringList lines{"TLC=8,000", "X=", "X=", "Y*="};
        for (const QString &p : percentages)
            lines << "X=" + p;
        lines << "*=";
        for (int i = 1; i <= 5; ++i)
            lines << QStringLiteral("Ndfv%1=").arg(i);
        FakeLines grid(lines);
        calc::Kept kept;
        // The three steps share kept and must run in this order: the leucocyte count is taken
        // first, then the percentages are checked, and the absolute counts are worked out from
        // what those two left there.
        QCOMPARE(calc::takeLeucocytes(grid, 4, kept), 5);
        const calc::Check check = calc::checkDifferential(grid, 10, kept);
        QCOMPARE(check.message, message);
        // A wrong total sends the user back to row 5, the first percentage; a right one goes on to
        // row 11, the first absolute count.
        QCOMPARE(check.nextRow, message.isEmpty() ? 11 : 5);
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(calc::absoluteCount(grid, 10 + i, i, kept), 11 + i);
        QCOMPARE(grid.values.mid(10, 5), counts);
    }

    // With a new Kept there is no leucocyte count or percentage to work from, so the old text must
    // stay instead of becoming 0. The next row still moves on.
    void countsBeforeAnyCheckWriteNothing()
    {
        FakeLines grid({"Ndfv2=old"});
        calc::Kept kept;
        QCOMPARE(calc::absoluteCount(grid, 1, 2, kept), 2);
        QCOMPARE(grid.values.at(0), QStringLiteral("old"));
    }

    // Remarks go 3, 6 and 7 rows below the trigger and replace the text standing there, unlike the
    // calculated results, which spare typed values. The returned 8 is the row of the last remark.
    void remarks()
    {
        QStringList lines{"ESC="};
        for (int i = 0; i < 8; ++i)
            lines << "X=x";
        FakeLines grid(lines);
        calc::Kept kept;
        const std::array<QString, 3> remarks{"TLC within normal limit. No immature cell seen", "Adequate in no.", "None found"};
        QCOMPARE(calc::fillRemarks(grid, 1, kept, remarks), 8);
        QCOMPARE(grid.values,
                 (QStringList{"", "x", "x", remarks[0], "x", "x", remarks[1], remarks[2], "x"}));
        // The first call left row 1 empty because no red-cell count was kept yet; once there is
        // one, the trigger line shows it.
        kept.redCells = 4.5f;
        calc::fillRemarks(grid, 1, kept, remarks);
        QCOMPARE(grid.values.at(0), QStringLiteral("4.5"));
    }
};

PATHLAB_TEST(ResultCalculationsTest)
#include "result_calculations_test.moc"
