#pragma once
#include "output/report_layout.h"

#include <memory>

class LayoutRegistry;

// The laboratory report layouts of the standard type size: one letter-head
// design in four kinds (culture, biochemistry, urine and stool, every other
// test), each with and without its method column. Bound to the rows of the
// print work table, they print DESCRIPTION, DMETHOD (with the method column),
// TEST_V and n_v of every row.
namespace lab_report_layouts {

enum class Kind { Culture, Biochemistry, UrineStool, General };
enum class MethodColumn { Shown, Left };

// The kind a test name prints on: the name trimmed, compared exactly
// ("CULTURE", "BIOCHEM", "URINE" or "STOOL"; anything else is general).
Kind kindFor(const QString &testName);

// RPTCU, RPTBIO, RPTUS, RPTID; with "_WM" after it without the method column.
QString nameOf(Kind kind, MethodColumn method);

// The layout as designed.
std::unique_ptr<ReportLayout> build(Kind kind, MethodColumn method);

// Registers the eight under their names.
void registerLayouts(LayoutRegistry &registry);

} // namespace lab_report_layouts
