#pragma once
#include "output/layouts/report_layout.h"

#include <memory>
#include <vector>

class LayoutRegistry;

// The laboratory report layouts: one letter-head design in four kinds
// (culture, biochemistry, urine and stool, every other test), drawn in three
// type sizes, with or without the method column. Bound to the rows of the
// print work table, they print DESCRIPTION, DMETHOD (with the method column),
// TEST_V and n_v of every row.
namespace lab_report_layouts {

enum class Kind { Culture, Biochemistry, UrineStool, General };
enum class MethodColumn { Shown, Left };
// The detail line in 9.75, 11.25 or 12 points.
enum class TypeSize { Standard, Medium, Big };

// The four layouts a print chooses from by the test name.
struct LayoutSet
{
    TypeSize size = TypeSize::Standard;
    MethodColumn method = MethodColumn::Shown;
    friend bool operator==(const LayoutSet &, const LayoutSet &) = default;
};

// The kind a test name prints on: the name trimmed, compared exactly
// ("CULTURE", "BIOCHEM", "URINE" or "STOOL"; anything else is general).
Kind kindFor(const QString &testName);

// RPTCU, RPTBIO, RPTUS, RPTID; "_M" after it for the medium type, "_B" for
// the big type, then "_WM" without the method column.
QString nameOf(Kind kind, LayoutSet set);

// The layout as designed.
std::unique_ptr<ReportLayout> build(Kind kind, LayoutSet set);

// The sets drawn: every type size with and without the method column.
const std::vector<LayoutSet> &drawnSets();

// The patient block the laboratory and general report layouts share on
// their page header: the captions, colons and value labels of the patient,
// the doctor (lbldr) and the investigation (lblinv, both growing), the dates
// and the reference, and the column headings "Test Description" and "Ref
// Range", in Times New Roman.
void addPatientBlock(Section &header);

// Registers every layout of the drawn sets under its name.
void registerLayouts(LayoutRegistry &registry);

} // namespace lab_report_layouts
