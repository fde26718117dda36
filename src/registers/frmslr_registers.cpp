// The sale register's workbooks, grid register and clearing of the bills.
#include "registers/frmslr.h"

#include "data/database.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "data/settings.h"
#include "registers/grid_register.h"
#include "registers/register_workbooks.h"
#include "registers/work_progress.h"
#include "ui/grid_cell_editor.h"
#include "ui/guarded.h"
#include "ui/message_service.h"

#include <QDir>
#include <QLineEdit>
#include <QTableWidget>

namespace {

const QString NoDataFound = QStringLiteral("NO DATA FOUND");

} // namespace

// Runs in two steps under one guard: `make` reads the database into a workbook, then the workbook
// is saved and opened. The book is declared outside the guarded block so that the test at the end
// can tell an empty result from a failed read.
void FRMSLR::writeRegister(const QString &baseName, const QString &empty, const MakeWorkbook &make)
{
    Context &c = context();
    std::optional<Workbook> book;
    const bool read = guarded(c.messages, [&] {
        // Held in an optional so that the dialog can be closed early, before the guarded block
        // ends.
        std::optional<WorkProgress> progress(std::in_place, this, QStringLiteral("READING THE BILLS"));
        // This callback reaches through `progress`, so `make` must call it only while it runs and
        // not keep it for later.
        book = make(c.databases.main(),
                    [&progress](qint64 linesRead, qint64 lines) { progress->advance(linesRead, lines); });
        if (!book)
            return;
        progress->finishing(QStringLiteral("WRITING THE WORKBOOK"));
        // What the person is told comes once the work is over.
        saveAndOpen(*book, QDir(c.databases.dataFolder()).filePath(QStringLiteral("output")), baseName,
                    [&](const QString &text) {
                        // Closes the dialog before the message opens; by now `make` has returned,
                        // so nothing reports progress any more.
                        progress.reset();
                        c.messages.inform(text);
                    },
                    openWorkbook);
    });
    // Both conditions are needed: without `read`, a failure would also be reported as having no
    // data.
    if (read && !book)
        c.messages.inform(empty);
}

void FRMSLR::Command5_Click()
{
    const auto r = range();
    if (!r)
        return;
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
    // 0 or less gives the doctor-wise sheet, 1 or more the company-wise one.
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
    // One filled box is enough, and blanks alone count as empty. The test comes before the dates
    // are read, so this message takes precedence over one about a date.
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
                                                          DR_CM_PER, progress);
                  });
}

void FRMSLR::SLRCAL()
{
    const auto r = range();
    if (!r)
        return;
    QList<grid_register::Row> rows;
    // The rows are read in full before the grid is touched, so a failed read leaves the old
    // contents standing.
    if (!guarded(context().messages,
                 [&] { rows = grid_register::fill(context().databases.main(), r->from, r->to, TXTINV->text()); }))
        return;
    GridCellEditor &g = *m_grid;
    g.clearLines();
    // Row 0 and column 0 are blanked separately; the cells written below start at column 1, so an
    // old text in column 0 would otherwise stay.
    for (int c = 1; c <= g.grid()->columnCount(); ++c)
        g.setText(0, c, QString());
    for (int line = 1; line <= g.lineCount(); ++line)
        g.setText(line, 0, QString());
    // Relies on the last row carrying the highest number. With 5999 lines and a last number of
    // 6200 the grid grows to 6200; a shorter register leaves its size alone.
    if (!rows.isEmpty() && rows.last().number > g.lineCount())
        g.setLineCount(rows.last().number);
    // A row goes to the line of its own number, not to its position in the list, and cells[0] is
    // skipped so that cell and grid column numbers match.
    for (const grid_register::Row &row : rows)
        for (int c = 1; c < int(row.cells.size()); ++c)
            g.setText(row.number, c, row.cells[size_t(c)]);
    g.takeFocus();
}

// Removes every bill: its lines, its totals and the dues collected on it, at
// once or not at all. The button is never shown; the administrator alone may.
void FRMSLR::Command4_Click()
{
    Context &c = context();
    if (c.session.LOGIN_TYPE != QLatin1String("SADM")) {
        c.messages.inform(QStringLiteral("YOU ARE NOT AUTHORISED"));
        return;
    }
    if (!c.messages.ask(QStringLiteral("ARE YOU SURE TO CLEAR DATA")))
        return;
    guarded(c.messages, [&] {
        Database &db = c.databases.main();
        Transaction tx(db, Transaction::Mode::Writing);
        // Table names cannot be bound as parameters, so they are put into the text from this fixed
        // list.
        for (const char *table : {"SALES", "DSALE", "RECEIVE"})
            db.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        // An exception from any of the three deletes skips this line, so no part of the clearing
        // is committed.
        tx.commit();
    });
}
