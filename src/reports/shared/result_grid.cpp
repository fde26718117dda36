/*
 * Puts a table and its floating edit box behind rows and columns counted from 1. Texts, headings,
 * widths and the cursor go through the GridCellEditor that start() makes, while colour and
 * boldness are set on the table's items directly. A flat copy of the cell texts, taken by
 * markSaved(), is what later contents are compared with. The order is constructor, start(), then
 * setUp().
 */
#include "reports/shared/result_grid.h"

#include "ui/grid_cell_editor.h"
#include "ui/named.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>

namespace {

GridCellEditor::Config editorConfig(const ResultGrid::Config &config)
{
    GridCellEditor::Config editor;
    editor.lines = config.lines;
    editor.columns = config.columns;
    editor.editable = config.editable;
    editor.firstRow = 1;
    editor.firstColumn = config.valueColumn;
    editor.typingReplaces = config.typingReplaces;
    return editor;
}

} // namespace

// Both controls are children of `window`, which deletes them.
ResultGrid::ResultGrid(QWidget *window, const Config &config)
    : m_config(config), m_grid(named(new QTableWidget(window), QStringLiteral("MF3"))),
      m_box(named(new QLineEdit(window), QStringLiteral("TEXT2")))
{
    m_box->hide();
}

// m_editor is null until this runs, so every call that reads or writes texts, counts lines or
// moves the cursor needs it first.
void ResultGrid::start()
{
    m_editor = new GridCellEditor(m_grid, m_box, editorConfig(m_config));
}

QTableWidget *ResultGrid::grid() const
{
    return m_grid;
}

QLineEdit *ResultGrid::box() const
{
    return m_box;
}

void ResultGrid::setUp()
{
    m_editor->startOver();
    clear();
    m_editor->numberLines();
    m_editor->setHeadings(m_config.headings);
    // A twip is 1/1440 inch: a default section of 100 pixels at 96 dpi gives 1500. qMax keeps the
    // division from meeting a zero dpi.
    const int defaultTwips = grid()->horizontalHeader()->defaultSectionSize() * 1440 / qMax(1, grid()->logicalDpiX());
    QList<int> twips;
    for (int width : m_config.widths)
        twips << (width >= 0 ? width : defaultTwips);
    m_editor->setColumnWidths(twips);
    placeCursor(1);
    // Comes last, so the freshly emptied grid counts as unchanged.
    markSaved();
}

void ResultGrid::clear()
{
    m_editor->clearLines();
    for (int row = 1; row <= lineCount(); ++row)
        for (int column = 1; column <= m_config.columns; ++column)
            setMarked(row, column, false);
}

// Only grows the grid. The saved copy keeps its old length, so hasUnsavedChanges() answers true
// after growth until markSaved() is called again.
void ResultGrid::ensureLines(int lines)
{
    const int before = lineCount();
    if (lines <= before)
        return;
    m_editor->setLineCount(lines);
    // Only the added rows need a number; column 0 holds it, outside the data columns.
    for (int row = before + 1; row <= lines; ++row)
        m_editor->setText(row, 0, QStringLiteral(" %1").arg(row));
}

int ResultGrid::lineCount() const
{
    return m_editor->lineCount();
}

QString ResultGrid::text(int row, int column) const
{
    return m_editor->text(row, column);
}

void ResultGrid::setText(int row, int column, const QString &text)
{
    m_editor->setText(row, column, text);
}

// Row r, column c of the grid is the table's item (r - 1, c - 1).
void ResultGrid::setMarked(int row, int column, bool marked)
{
    // A cell that has no item yet cannot carry a mark and is passed over.
    QTableWidgetItem *cell = grid()->item(row - 1, column - 1);
    if (!cell)
        return;
    cell->setForeground(marked ? MarkColour : QColor(Qt::black));
    QFont font = cell->font();
    font.setBold(marked);
    cell->setFont(font);
}

bool ResultGrid::isMarked(int row, int column) const
{
    const QTableWidgetItem *cell = grid()->item(row - 1, column - 1);
    return cell && cell->font().bold() && cell->foreground().color() == MarkColour;
}

void ResultGrid::placeCursor(int row)
{
    m_editor->setCurrentCell(row, m_config.valueColumn);
}

// Row after row, without the row numbers; rowChanged() relies on this order.
QStringList ResultGrid::contents() const
{
    QStringList all;
    for (int row = 1; row <= lineCount(); ++row)
        for (int column = 1; column <= m_config.columns; ++column)
            all << text(row, column);
    return all;
}

void ResultGrid::markSaved()
{
    m_saved = contents();
}

bool ResultGrid::hasUnsavedChanges() const
{
    return contents() != m_saved;
}

// With 13 columns, row 2 starts at index 13 and its column 3 is index 15. A row beyond the saved
// copy is compared with empty texts, so an added row counts as changed once something is in it.
bool ResultGrid::rowChanged(int row) const
{
    const qsizetype first = qsizetype(row - 1) * m_config.columns;
    for (int column = 1; column <= m_config.columns; ++column)
        if (text(row, column) != m_saved.value(first + column - 1))
            return true;
    return false;
}
