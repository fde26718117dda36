#pragma once
#include <QString>
#include <array>
#include <optional>

// The calculated lines of the result grid: each calculation scans the lines
// around the line Enter was pressed on, reads its inputs there afresh and
// writes its results. When an input is missing (no line, or no number on
// it) or a divisor is 0, a result line that still holds what a calculation
// wrote there is emptied, and any other value stays; a result line that
// holds a text other than a number is never written over. Each returns the
// line the cursor goes to next; a line outside 1..lastRow() means the cursor
// stays where it is.
namespace result_calculations {

// The grid's lines as the calculations see them.
class Lines
{
public:
    virtual ~Lines() = default;
    virtual int lastRow() const = 0;
    virtual QString code(int row) const = 0;  // the row code
    virtual QString value(int row) const = 0; // the result
    virtual void write(int row, const QString &text) = 0;
    // Whether the line holds the text a calculation last wrote there: not a
    // value typed or loaded since.
    virtual bool holdsCalculated(int row) const = 0;
    // Checks the result of `row` against its normal range and marks it.
    virtual void check(int row) = 0;
};

// What the window keeps between calculations of one bill: the total
// leucocyte count and the absolute counts of the last differential check, and
// the red-cell count the red-cell indices last read.
struct Kept
{
    std::optional<float> leucocytes;
    std::optional<std::array<float, 5>> absoluteCounts;
    std::optional<float> redCells;
};

// Lipid profile, from the "NL" line: VLDL = TG / 5, LDL = TC - (HDL + VLDL),
// TC/HDL and LDL/HDL to one decimal. `above`: the rows above the trigger
// line where the scan starts.
int lipidProfile(Lines &lines, int trigger, int above);
// Indirect bilirubin = total - direct, from the "NINDB" line.
int bilirubin(Lines &lines, int trigger, int above);
// Globulin = total protein - albumin and the albumin/globulin ratio, from the "NGLB" line.
int proteins(Lines &lines, int trigger, int above);
// MCV = PCV / RBC x 10, MCH = Hb / RBC x 10, MCHC = Hb x 100 / PCV, from the "NMCV" line.
int redCellIndices(Lines &lines, int trigger, int above, Kept &kept);
// Estimated average glucose = 28.7 x HbA1c - 46.7, from the "GHC" line.
int averageGlucose(Lines &lines, int trigger, int above);
// The haemoglobin line above the "HBC" line completed with its percent of
// `hundredPercent` g/dl, when `converting`.
int haemoglobinPercent(Lines &lines, int trigger, bool converting, float hundredPercent);
// eGFR = (age + weight) / creatinine, from the "NGGFR" line; `age` is the
// header's age text, repeated on the "NGAG" line.
int egfr(Lines &lines, int trigger, int above, const QString &age);
// Blood schedule = (first value + 100) / second value, from the "NBLSCH" line.
int bloodSchedule(Lines &lines, int trigger, int above);

// The differential count. The total leucocyte count is three lines above the
// "Y*" heading; the five percentages stand directly above the "*" check line.
int takeLeucocytes(Lines &lines, int heading, Kept &kept);
struct Check
{
    int nextRow;
    QString message; // empty when the percentages add up to 100
};
Check checkDifferential(Lines &lines, int checkLine, Kept &kept);
// Writes the absolute count `number` (1..5) of the last check on an "Ndfv" line.
int absoluteCount(Lines &lines, int row, int number, const Kept &kept);
// The blood-picture remark block from its "ESC" line: the red-cell count
// there, and the default remarks 3, 6 and 7 lines below.
int fillRemarks(Lines &lines, int row, const Kept &kept, const std::array<QString, 3> &remarks);

} // namespace result_calculations
