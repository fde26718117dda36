#pragma once
#include "output/print/printers.h"
#include "output/layouts/report_rows.h"

#include <QString>
#include <optional>

class LayoutRegistry;
class ReportLayout;
struct Settings;

// The named reports: "REPORT15" (the report prints the laboratory's
// letter-head, for plain paper) and "REPORT6" (printed stationery) with
// their variants "_M" (method column), "_BG" (background frame), "_C"
// (colour) and "_DES" (descriptive), as layouts of the program's layout
// engine over the print work table TEMP_DT_PRINT. They print at once, with
// no preview, on the report printer with the margins of the settings.
namespace named_reports {

// What chooses the report.
struct Choice
{
    int reportType = 0;         // D_RPT_TY: below 1 with letter-head, else stationery
    int methodShown = 0;        // D_MTHD_SHOW
    int background = 0;         // D_BG
    int descriptiveSetting = 0; // D_RPT_DES
    bool descriptivePressed = false; // RPT_DES_P is -1
    bool black = true;          // RPT_BLACK is -1
};

// The report's name; nothing where no report answers the choice (a
// descriptive report with the method column).
std::optional<QString> reportName(const Choice &choice);

// Every named report, registered in `registry`.
void registerLayouts(LayoutRegistry &registry);

// The margins of the settings: with letter-head top D_TOP_MRJ_WHD, bottom
// D_BOTT_MRJ_WHD, left D_LEFT_MRJ_WHD (right as designed); on stationery
// DTPM, DftM, DlFM, DrTM. False when the layout refused one (a negative
// value); the others are set all the same.
bool applyMargins(ReportLayout &layout, const Settings &settings);

} // namespace named_reports
