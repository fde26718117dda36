#pragma once
#include "output/print/printers.h"
#include "reports/general/general_report_screen.h"
#include "reports/general/general_report_work_table.h"
#include "reports/general/saved_general_reports.h"

class QWidget;
struct Context;

// What the general report window's PRINT and PRINT PREVIEW do with the
// report its boxes hold: SAVE fills the print work table, savep stores the
// report, and the report is put out, on the layout RPTGN or as a named
// report. The window reads its boxes into a Screen, calls these, shows the
// blanks the saves put into the Screen, and moves its focus.
namespace general_report {

// What every work row repeats from the program-wide values: the signature
// lines the window loaded, the footers, the letter-head and D_END_RPT.
Letterhead letterheadOf(const Context &context);

// PRT1: the paper type of COMPD into D_RPT_TY, then TEMPG_DT on RPTGN,
// shown in a preview window (PREVIEW_FLAG -1, `window` its parent) or
// printed at once on the report printer. An empty work table puts nothing
// out; a database failure is told.
OutputResult PRT1(Context &context, QWidget *window, const Screen &screen);

// SelectPrinter: TEMPG_DT printed once, at once, as the named report of the
// paper type and background on `printerName` with the margins DTPM, DftM,
// DlFM and DrTM. When that printer is installed its name is shown first (a
// second time on printed stationery); a printer that is not installed is
// told, and a PDF offered.
OutputResult SelectPrinter(Context &context, const Screen &screen, const QString &printerName);

// What a general report window's last PRINT or PRINT PREVIEW stored: the
// report on screen as it now stands, when it stored it.
struct Saving
{
    std::optional<held_reports::Held> held;
    bool stored = false;
};

// PRINT: SAVE, savep, then PRT1 printing at once (PREVIEW_FLAG 0). When
// SAVE fails nothing is put out; a save that savep refuses is told and the
// report still printed. The report the screen shows is replaced; without
// one, a report saved under the bill, or reference and date, that the
// window does not show (another desk's) is replaced only after the question
// (report_choices::storeAsking); No, or a failed savep, puts nothing out.
OutputResult printReport(Context &context, QWidget *window, Screen &screen, Saving &saving);

// PRINT PREVIEW: SAVE and savep as PRINT; then with the print mode "D"
// (exactly) PRT1 previews (PREVIEW_FLAG -1), with any other the named
// report prints on the report printer (D_KOT_PRINTER).
OutputResult previewReport(Context &context, QWidget *window, Screen &screen, Saving &saving);

} // namespace general_report
