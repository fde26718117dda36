/*
 * Reads the bill grid into plain lines, and moves the focus with a flag raised for as long as the
 * move runs.
 */
#include "billing/bill_window.h"

#include "ui/grid_cell_editor.h"

#include <QTableWidget>

BillWindow::BillWindow(Context &context, const QString &name) : FormBase(context, name) {}

QList<bill_lines::Line> BillWindow::lines() const
{
    // Neither the grid nor the line is read past its last column.
    const int columns = qMin(bill_lines::Columns, MF2->columnCount());
    QList<bill_lines::Line> all;
    for (int row = 1; row <= m_grid->lineCount(); ++row) {
        bill_lines::Line line;
        for (int column = 1; column <= columns; ++column)
            line[size_t(column)] = m_grid->text(row, column);
        all << line;
    }
    return all;
}

void BillWindow::moveFocus(QWidget *target)
{
    m_ownFocusMove = true;
    focusByPerson(target);
    m_ownFocusMove = false;
}
