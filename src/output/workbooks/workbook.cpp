/*
 * Holds workbooks in memory in a compact form and hands them to a writer fetched on demand. The
 * setters find or make a cell through cellAt, then store a number in it, a position in the sheet's
 * text pool or an index into its font list. Reading a cell turns these back into a value and a
 * font. Texts and fonts are only ever added, so positions already held by cells stay right.
 */
#include "output/workbooks/workbook.h"

#include "common/on_demand.h"
#include "output/base/output_log.h"
#include "output/workbooks/xlsx_writer.h"

#include <QStringEncoder>
#include <algorithm>

// The pool starts with one zero byte and the font list with one default font, so a fresh cell's
// zeros already mean no text and the workbook's own font.
Sheet::Sheet(QString name) : m_name(std::move(name)), m_texts(1, '\0'), m_fonts(1)
{
}

void Sheet::setText(int row, int column, const QString &text)
{
    if (Kept *c = cellAt(row, column)) {
        c->isNumber = false;
        c->text = keptText(text);
    }
}

void Sheet::setNumber(int row, int column, double number)
{
    if (Kept *c = cellAt(row, column)) {
        c->isNumber = true;
        c->number = number;
    }
}

void Sheet::setFont(int row, int column, const CellFont &font)
{
    if (Kept *c = cellAt(row, column))
        c->font = fontNumber(font);
}

qsizetype Sheet::keptText(const QString &text)
{
    if (text.isEmpty())
        return 0;
    // Room for the longest UTF-8 the text can make, given back once it is written.
    const qsizetype at = m_texts.size();
    // Growing to at least double keeps the pool from being copied for each text added.
    if (m_texts.capacity() < at + text.size() * 3 + 1)
        m_texts.reserve(std::max(m_texts.capacity() * 2, at + text.size() * 3 + 1));
    m_texts.resize(at + text.size() * 3 + 1);
    QStringEncoder toUtf8(QStringEncoder::Utf8);
    char *end = toUtf8.appendToBuffer(m_texts.data() + at, text);
    *end = '\0';
    // Cuts the pool back to what was written: "ab" at position 1 first makes the size 8, then
    // leaves 4, the two letters and their zero byte after the opening one.
    m_texts.resize(end + 1 - m_texts.constData());
    return at;
}

quint16 Sheet::fontNumber(const CellFont &font)
{
    if (m_fonts[m_lastFont] == font)
        return m_lastFont;
    const auto found = std::find(m_fonts.begin(), m_fonts.end(), font);
    // For a font not yet listed this is the old size of the list, which is the index it gets when
    // it is added next.
    m_lastFont = quint16(found - m_fonts.begin());
    if (found == m_fonts.end())
        m_fonts.push_back(font);
    return m_lastFont;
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

using RowCells = std::vector<Sheet::Kept>;

RowCells::const_iterator columnIn(const RowCells &cells, int column)
{
    return std::lower_bound(cells.begin(), cells.end(), column,
                            [](const Sheet::Kept &cell, int wanted) { return cell.column < wanted; });
}

} // namespace

std::optional<Cell> Sheet::cell(int row, int column) const
{
    if (row < 1 || size_t(row) > m_rows.size())
        return std::nullopt;
    const RowCells &cells = m_rows[size_t(row) - 1];
    // The search gives the first cell at or after the column, so the column itself must still be
    // compared.
    const auto it = columnIn(cells, column);
    if (it == cells.end() || it->column != column)
        return std::nullopt;
    Cell cell;
    cell.font = m_fonts[it->font];
    if (it->isNumber)
        cell.value = it->number;
    else if (it->text != 0)
        cell.value = QString::fromUtf8(textOf(*it));
    return cell;
}

int Sheet::cellCount() const
{
    int count = 0;
    for (const RowCells &cells : m_rows)
        count += int(cells.size());
    return count;
}

// The pointer holds only until the next call, which may move the row's cells as it adds one. A row
// past the end is made together with the empty rows before it.
Sheet::Kept *Sheet::cellAt(int row, int column)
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
    Kept fresh;
    fresh.column = column;
    if (cells.empty() || cells.back().column < column) // the usual case: left to right
        return &cells.emplace_back(fresh);
    // The last cell's column is not below the wanted one here, so the search always ends on a real
    // cell.
    const auto at = cells.begin() + (columnIn(cells, column) - cells.cbegin());
    if (at->column == column)
        return &*at;
    return &*cells.insert(at, fresh);
}

Sheet &Workbook::addSheet(const QString &name)
{
    // A deque does not move its elements when one is added at the end, so references to earlier
    // sheets stay good.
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
