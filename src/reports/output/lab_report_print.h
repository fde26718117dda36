#pragma once
#include "output/print/printers.h"
#include "reports/output/lab_report_dressing.h"
#include "reports/output/lab_report_layouts.h"

#include <QTime>
#include <array>
#include <memory>
#include <optional>

class Database;
class FRMRP;
class QWidget;
class ReportLayout;
class ReportRows;
struct Context;
struct Settings;

// The print run of the laboratory report: the print work table TEMP_DT_PRINT
// read in serial order, completed for the page, put on the layout the test
// name chooses, dressed, and previewed or printed at once. One run serves
// every type size, with and without the method column: the set of layouts
// and where their dressing differs are its parameters.
namespace lab_report_print {

using lab_report_layouts::LayoutSet;
using lab_report_layouts::MethodColumn;
using lab_report_layouts::TypeSize;

// The four layouts a run chooses from and where their dressing differs.
struct RunDesign
{
    LayoutSet layouts;
    const lab_report_dressing::QuirkTable *quirks;
};

inline const RunDesign standardWithMethod{{TypeSize::Standard, MethodColumn::Shown}, &lab_report_dressing::standardQuirks};
inline const RunDesign standardWithoutMethod{{TypeSize::Standard, MethodColumn::Left},
                                             &lab_report_dressing::standardWithoutMethodQuirks};
inline const RunDesign mediumWithMethod{{TypeSize::Medium, MethodColumn::Shown}, &lab_report_dressing::mediumQuirks};
inline const RunDesign bigWithMethod{{TypeSize::Big, MethodColumn::Shown}, &lab_report_dressing::bigQuirks};
// Without the method column the medium type is dressed as the big type.
inline const RunDesign mediumWithoutMethod{{TypeSize::Medium, MethodColumn::Left}, &lab_report_dressing::bigQuirks};
inline const RunDesign bigWithoutMethod{{TypeSize::Big, MethodColumn::Left}, &lab_report_dressing::bigQuirks};

// What a print takes besides the work table's rows.
struct Inputs
{
    RunDesign design = standardWithMethod;
    QString testName;                 // PICK_TEXT
    std::array<QString, 11> notes;    // the note lines 1..10 at [1]..[10]
    lab_report_dressing::Screen screen;
    lab_report_dressing::Signatures signatures;
    QString pictureFolder;
    QTime now = QTime::currentTime();
    bool colour = false;              // RPT_BLACK is 0: marked results print red too
};

struct Prepared
{
    std::unique_ptr<ReportLayout> layout; // null when there was no row to print
    qint32 lineCount = 0;                 // LINE_COUNT
};

// The rows of TEMP_DT_PRINT in S_CODE order. Throws DbError.
ReportRows workTableRows(Database &workTables);

// A new layout of the chosen kind bound to the completed rows, with the
// settings' margins, dressed. Nothing for no rows.
Prepared prepare(const Inputs &inputs, const Settings &settings, ReportRows rows);

// The report window's boxes as the patient block shows them.
lab_report_dressing::Screen screenOf(const FRMRP &window, const Context &context);

// The print run the report window's dispatch calls once it has filled
// TEMP_DT_PRINT on `workTables`: previewed (modeless) when PREVIEW_FLAG is
// -1, else printed at once, without a dialog, on the report printer of the
// settings. `window` is the laboratory report window (its boxes fill the
// patient block; its PRINT button takes the focus afterwards). A table
// without rows puts nothing out; a database failure is told.
OutputResult run(Context &context, QWidget *window, Database &workTables, const RunDesign &design);

// The standard, the medium and the big type, each with the method column
// and without it.
OutputResult PRT1(Context &context, QWidget *window, Database &workTables);
OutputResult PRT_WM(Context &context, QWidget *window, Database &workTables);
OutputResult PRT_M(Context &context, QWidget *window, Database &workTables);
OutputResult PRT_M_WM(Context &context, QWidget *window, Database &workTables);
OutputResult PRT_B(Context &context, QWidget *window, Database &workTables);
OutputResult PRT_B_WM(Context &context, QWidget *window, Database &workTables);

// The layout set whose run a settings row selects: none unless the print
// mode is exactly "D"; then the method column with a method switch of 1 or
// more, none below; 10 the standard type, 12 the big type, every other value
// the medium type.
std::optional<LayoutSet> runFor(const QString &printMode, qint16 methodSwitch, qint16 typeSize);

// The run of a layout set: PRT1, PRT_WM, PRT_M, PRT_M_WM, PRT_B or PRT_B_WM.
using Run = OutputResult (*)(Context &context, QWidget *window, Database &workTables);
Run runOf(LayoutSet set);

} // namespace lab_report_print
