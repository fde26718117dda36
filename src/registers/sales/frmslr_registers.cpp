// The sale register's workbooks, grid register and clearing of the bills.
#include "registers/sales/frmslr.h"

#include "data/database_roles.h"
#include "data/settings.h"
#include "registers/bills/bill_clearing.h"
#include "registers/bills/grid_register.h"
#include "registers/workbooks/register_workbooks.h"
#include "registers/workbooks/workbook_run.h"
#include "ui/grid_cell_editor.h"
#include "ui/guarded.h"
#include "ui/message_service.h"

#include <QLineEdit>
#include <QTableWidget>

namespace {

const QString NoDataFound = QStringLiteral("NO DATA FOUND");

} // namespace

// The bill, business and purchase workbooks all pass through here, so each run gets the same
// context, parent window and openWorkbook handler. Callers differ only in the base name, the
// no-data text and the function that makes the workbook.
void FRMSLR::writeRegister(const QString &baseName, const QString &empty, const MakeWorkbook &make)
{
    workbook_run::write(context(), this, baseName, empty, make, openWorkbook);
}

void FRMSLR::Command5_Click()
{
    const auto r = range();
    if (!r)
        return;
    // The box is read once, before the run, so the workbook is made for the user text that stood
    // there at the click.
    const QString user = TXTUSER->text();
    writeRegister(QStringLiteral("AS29"), NoDataFound,
                  [&](Database &db, const register_workbooks::Progress &progress) {
                      return register_workbooks::billWise(db, context().settings, *r, user, progress);
                  });
}

void FRMSLR::CMD_BL_IT_Click()
{
    const auto r = range();
    if (!r)
        return;
    const QString doctor = TXTINV->text();
    const QString salesPerson = TXT_SALES_PER->text();
    writeRegister(QStringLiteral("AS29I"), NoDataFound, [&](Database &db, const register_workbooks::Progress &progress) {
        return register_workbooks::billAndItem(db, context().settings, *r, doctor, salesPerson, progress);
    });
}

void FRMSLR::Command6_Click()
{
    // The setting chooses the sheet: 0 gives the doctor sheet, 1 or more the company sheet. Both
    // end in businessSheet and differ only in the kind they pass.
    if (context().settings.D_LIC_MOD < 1)
        DR_SALE();
    else
        D_LIC_SALE();
}

void FRMSLR::DR_SALE()
{
    businessSheet(BusinessSheet::Kind::Doctor);
}

void FRMSLR::D_LIC_SALE()
{
    businessSheet(BusinessSheet::Kind::Company);
}

void FRMSLR::businessSheet(BusinessSheet::Kind kind)
{
    const QString doctor = TXTINV->text();
    const QString salesPerson = TXT_SALES_PER->text();
    // One filled box is enough to go on. Trimming serves this test only: two boxes holding just
    // spaces stop here, but the texts handed to the workbook keep their spaces.
    if (doctor.trimmed().isEmpty() && salesPerson.trimmed().isEmpty()) {
        context().messages.inform(QStringLiteral("DOCTOR/COMPANY NOT SELECTED "));
        return;
    }
    const auto r = range();
    if (!r)
        return;
    writeRegister(QStringLiteral("AS29"), QStringLiteral(" NO DATA FOUND"),
                  [&](Database &db, const register_workbooks::Progress &progress) {
                      return register_workbooks::business(db, kind, context().settings, *r, doctor, salesPerson,
                                                          progress);
                  });
}

void FRMSLR::SLRCAL()
{
    const auto r = range();
    if (!r)
        return;
    // The rows are fetched before the grid is touched. When guarded reports a failure the method
    // returns here and the grid keeps what it showed before.
    QList<grid_register::Row> rows;
    if (!guarded(context().messages,
                 [&] { rows = grid_register::fill(context().databases.main(), r->from, r->to, TXTINV->text()); }))
        return;
    GridCellEditor &g = *m_grid;
    g.clearLines();
    // The heading row 0 and the number column 0 are blanked cell by cell. Both loops start at 1,
    // so neither touches cell (0, 0).
    for (int c = 1; c <= g.grid()->columnCount(); ++c)
        g.setText(0, c, QString());
    for (int line = 1; line <= g.lineCount(); ++line)
        g.setText(line, 0, QString());
    // The last row's number is taken as the highest, which relies on fill returning the rows in
    // ascending order. The grid only grows here: with 30 lines, a last number of 42 makes it 42,
    // while 12 leaves it at 30.
    if (!rows.isEmpty() && rows.last().number > g.lineCount())
        g.setLineCount(rows.last().number);
    // Each row goes to the line its own number names, not to its position in the list, so a gap in
    // the numbers leaves a line blank. Index 0 of the cells is skipped, and the other indexes are
    // the grid columns.
    for (const grid_register::Row &row : rows)
        for (int c = 1; c < int(row.cells.size()); ++c)
            g.setText(row.number, c, row.cells[size_t(c)]);
    g.takeFocus();
}

void FRMSLR::Command4_Click()
{
    clearEveryBill(context());
}
