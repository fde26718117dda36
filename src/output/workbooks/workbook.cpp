#include "output/workbooks/workbook.h"

#include "common/on_demand.h"
#include "output/base/output_log.h"
#include "output/workbooks/xlsx_writer.h"

#include <algorithm>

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

namespace {

using RowCells = std::vector<std::pair<int, Cell>>;

RowCells::const_iterator columnIn(const RowCells &cells, int column)
{
    return std::lower_bound(cells.begin(), cells.end(), column,
                            [](const std::pair<int, Cell> &cell, int wanted) { return cell.first < wanted; });
}

} // namespace

const Cell *Sheet::cell(int row, int column) const
{
    if (row < 1 || size_t(row) > m_rows.size())
        return nullptr;
    const RowCells &cells = m_rows[size_t(row) - 1];
    const auto it = columnIn(cells, column);
    return it != cells.end() && it->first == column ? &it->second : nullptr;
}

int Sheet::cellCount() const
{
    int count = 0;
    for (const RowCells &cells : m_rows)
        count += int(cells.size());
    return count;
}

Cell *Sheet::cellAt(int row, int column)
{
    if (row < 1 || column < 1) {
        qCWarning(lcOutput) << "sheet" << m_name << "has no cell at" << row << column;
        return nullptr;
    }
    if (size_t(row) > m_rows.size())
        m_rows.resize(size_t(row));
    RowCells &cells = m_rows[size_t(row) - 1];
    if (cells.empty())
        cells.reserve(16); // room for a row of a register without growing it cell by cell
    if (cells.empty() || cells.back().first < column) // the usual case: left to right
        return &cells.emplace_back(column, Cell()).second;
    const auto at = cells.begin() + (columnIn(cells, column) - cells.cbegin());
    if (at->first == column)
        return &at->second;
    return &cells.emplace(at, column, Cell())->second;
}

Sheet &Workbook::addSheet(const QString &name)
{
    m_sheets.emplace_back(name);
    return m_sheets.back();
}

std::optional<QString> Workbook::writeXlsx(const QString &path) const
{
    QString failure;
    const XlsxWriter *writer = onDemand<XlsxWriter>("workbook", &failure);
    std::optional<QString> problem = writer ? writer->write(*this, path) : std::optional<QString>(failure);
    if (problem)
        qCWarning(lcOutput).noquote() << "workbook not written to" << path << ":" << *problem;
    return problem;
}
