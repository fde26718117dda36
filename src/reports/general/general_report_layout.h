#pragma once
#include "output/layouts/report_layout.h"
#include "reports/general/general_report_screen.h"
#include "reports/output/lab_report_dressing.h"

#include <memory>

class LayoutRegistry;
struct Settings;

// The general report's layout RPTGN over the print work table TEMPG_DT, and
// the four named reports that print it at once: REPORT15_G and REPORT6_G
// (RPTGN with and without the laboratory's letter-head) and their "_BG"
// kinds, framed. Each print builds its layout afresh and dresses it from the
// report's boxes and the settings.
namespace general_report {

inline const QString LayoutName = QStringLiteral("RPTGN");

// The named report of a paper type (D_RPT_TY: below 1 plain paper, with the
// letter-head) and background switch (D_BG: 1 or more, the "_BG" kind).
QString namedReportName(qint16 reportType, qint16 background);

// RPTGN and the four named reports, registered under their names.
void registerLayouts(LayoutRegistry &registry);

// The work table's rows (in print order) as the layout prints them: the
// rows a line longer than a field holds was stored in (one S_CODE, parted
// with the blank kept) joined again into one row, so that the line prints as
// one flowing text, and one blank line after the last row.
ReportRows printRows(ReportRows workRows);

// Dresses a layout for one print: the margins of the settings, the
// letter-head on plain paper (D_RPT_TY below 1), the logo, the patient block
// from the boxes (the receiving date beside "Date of Collection :", the
// report date beside "Date of Reporting :") and the signature band.
void dress(ReportLayout &layout, const Screen &screen, const Settings &settings,
           const lab_report_dressing::Signatures &signatures, const QString &pictureFolder);

} // namespace general_report
