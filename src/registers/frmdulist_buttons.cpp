// The dues list's buttons: the printed list.
#include "registers/frmdulist.h"

#include "output/layout_registry.h"
#include "registers/dues_list.h"
#include "registers/dues_list_layout.h"
#include "registers/dues_print.h"
#include "registers/register_preview.h"
#include "ui/grid_cell_editor.h"

void FRMDULIST::putOut(bool preview)
{
    Context &c = context();
    // Must come before either branch, because the layout is asked for by its name there.
    dues_list_layout::registerLayout(layoutRegistry());
    // The rows are read back from the grid, so the paper carries the texts the grid holds at this
    // moment.
    ReportRows rows = dues_print::rows([this](int row, int column) { return m_grid->text(row, column); },
                                       m_grid->lineCount(), dues_list::Columns);
    const QString title = dues_print::title(m_listed.fromText, m_listed.toText);
    // Holds the settings and title by reference, so it may run only while this method does.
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
