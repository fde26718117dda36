#pragma once
#include "output/print/output_prompts.h"
#include "output/layouts/report_layout.h"

#include <memory>

class ScriptedMessages;

// A small letter-head report for the engine's tests, in twips:
// page 11906 x 16838, margins 720 all round;
// report header 400 ("TITLE"), page header 600 ("LBLHD1" at 0, "LINE1" at 500),
// detail 300 ("Text1" bound to DESCRIPTION, 3000 wide, may grow; "Text2"
// bound to TEST_V at left 4000; "RowRule" line at 290),
// page footer 300 ("PageFoot"), report footer 800 ("LBL_END" and a hidden "Image1").
namespace sample {

constexpr int margin = 720;
constexpr int reportHeaderHeight = 400;
constexpr int pageHeaderHeight = 600;
constexpr int detailHeight = 300;
constexpr int pageFooterHeight = 300;
constexpr int reportFooterHeight = 800;
constexpr int pageHeight = 16838;
// Where the page footer starts: detail bands must end above it.
constexpr int footerTop = pageHeight - margin - pageFooterHeight;

std::unique_ptr<ReportLayout> makeLayout();
// Rows "ROW 1", "ROW 2", ... with results "R1", "R2", ...
ReportRows numberedRows(int count);

// Prompts answered by the scripted message service; PDF paths come from
// `pdfPaths` in turn (empty when none is left: cancelled).
OutputPrompts promptsFor(ScriptedMessages &messages, QStringList &pdfPaths);

} // namespace sample
