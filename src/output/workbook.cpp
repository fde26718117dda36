/*
 * Keeps a sheet's cells and column widths in maps. The setters reach their cell through cellAt,
 * which logs a row or column below 1 and returns null, so that such a call changes nothing.
 */
#include "output/workbook.h"

#include "output/output_log.h"

void Sheet::setText(int row, int column, const QString &text)
{
    if (Cell *c = cellAt(row, column))
        c->value = text;
}

void Sheet::setNumber(int row, int column, double number)
{
    if (Cell *c = cellAt(row, column))
        c->value = number;
}

void Sheet::setFont(int row, int column, const CellFont &font)
{
    if (Cell *c = cellAt(row, column))
        c->font = font;
}

void Sheet::setColumnWidth(int column, double characters)
{
    if (column < 1 || characters < 0) {
        qCWarning(lcOutput) << "sheet" << m_name << "column width refused:" << column << characters;
        return;
    }
    m_widths[column] = characters;
}

const Cell *Sheet::cell(int row, int column) const
{
    // A lookup with find, so that reading a cell nobody set does not create it.
    const auto it = m_cells.find({row, column});
    return it == m_cells.end() ? nullptr : &it->second;
}

Cell *Sheet::cellAt(int row, int column)
{
    if (row < 1 || column < 1) {
        qCWarning(lcOutput) << "sheet" << m_name << "has no cell at" << row << column;
        return nullptr;
    }
    // The index operator makes the cell on first use.
    return &m_cells[{row, column}];
}

Sheet &Workbook::addSheet(const QString &name)
{
    m_sheets.emplace_back(name);
    return m_sheets.back();
}
