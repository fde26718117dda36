// The dues list's buttons: the printed list, the workbooks and the clearing.
#include "registers/dues/frmdulist.h"

#include "data/settings.h"
#include "output/layouts/layout_registry.h"
#include "registers/bills/bill_clearing.h"
#include "registers/dues/dues_list.h"
#include "registers/dues/dues_list_layout.h"
#include "registers/dues/dues_print.h"
#include "registers/dues/dues_sheets.h"
#include "registers/shared/register_preview.h"
#include "registers/workbooks/workbook_run.h"
#include "ui/grid_cell_editor.h"

#include <QLineEdit>

// Prints from the grid's cells without reading the database again, so paper and screen show the
// same figures. The layout is registered first because both the preview and the printer are given
// it by name.
void FRMDULIST::putOut(bool preview)
{
    Context &c = context();
    dues_list_layout::registerLayout(layoutRegistry());
    ReportRows rows = dues_print::rows([this](int row, int column) { return m_grid->text(row, column); },
                                       m_grid->lineCount(), dues_list::Columns);
    // Taken from the range last listed, not from the date boxes: a date typed since then without
    // listing again does not change the title.
    const QString title = dues_print::title(m_listed.fromText, m_listed.toText);
    // Captures the local title and context by reference, so it may be called only while putOut()
    // is running.
    const auto dress = [&](ReportLayout &layout) { dues_print::dress(layout, c.settings, title); };
    if (preview)
        previewRegister(c, this, dues_list_layout::Name, std::move(rows), dress);
    else
        printRegister(c, dues_list_layout::Name, std::move(rows), dress);
}

void FRMDULIST::Command1_Click()
{
    putOut(false);
}

void FRMDULIST::Command3_Click()
{
    putOut(true);
}

void FRMDULIST::Command4_Click()
{
    // Just the context is handed over: neither the date boxes nor m_listed narrows what is
    // cleared.
    clearEveryBill(context());
}

void FRMDULIST::Command5_Click()
{
    // Unlike printing, the export reads the range from the date boxes at the click, so it can
    // differ from what the grid lists.
    const auto range = register_range::take(context(), TXTDT1, txtdt2);
    if (!range)
        return;
    workbook_run::write(context(), this, QStringLiteral("AS21"), QStringLiteral("NO DATA FOUND"),
                        [&](Database &db, const register_workbooks::Progress &) {
                            // An empty result, meaning a range without bills, is passed on as it
                            // is.
                            return dues_sheets::billWise(db, context().settings, *range);
                        },
                        openWorkbook);
}

void FRMDULIST::Command6_Click()
{
    const auto range = register_range::take(context(), TXTDT1, txtdt2);
    if (!range)
        return;
    workbook_run::write(context(), this, QStringLiteral("AS21"), QString(),
                        [&](Database &db, const register_workbooks::Progress &) {
                            // doctorWise() gives a workbook even for a range without bills, so
                            // this optional always holds one; it is wrapped to fit the same
                            // callback type as the bill-wise export.
                            return std::optional<Workbook>(dues_sheets::doctorWise(db, context().settings, *range));
                        },
                        openWorkbook);
}

void FRMDULIST::Command7_Click()
{
    workbook_run::writeBlankSheet(context(), this, openWorkbook);
}
