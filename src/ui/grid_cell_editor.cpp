/*
 * Makes a table editable by filtering the key and focus events of the table and of one line edit,
 * which serves as the editor for whichever cell is current. A key on the table meets the guard,
 * then the key table, then Enter, and last the typed characters that open the box; Enter in the
 * box writes the cell, moves the cursor and gives the focus back. The cursor is the table's own
 * current cell, so reads and writes must come before a move. Callers count lines and columns from
 * 1 while the table counts from 0, and m_config.lines has to match the table's row count.
 */
#include "ui/grid_cell_editor.h"

#include "common/numbers.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>

QString GridCellEditor::gapMessage(int emptyLine, GapNumber form)
{
    const QString before = form == GapNumber::AfterBlank ? QStringLiteral("INVALID SL.NO ") : QStringLiteral("INVALID SL.NO");
    return before + QString::number(emptyLine - 1);
}

GridCellEditor::GridCellEditor(QTableWidget *grid, QLineEdit *box, const Config &config)
    : QObject(grid), m_grid(grid), m_box(box), m_config(config)
{
    m_grid->setRowCount(config.lines);
    m_grid->setColumnCount(config.columns);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    // The table's own cell editor stays shut, so typing reaches a cell through the box.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setTabKeyNavigation(false);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    for (int r = 0; r < config.lines; ++r)
        for (int c = 0; c < config.columns; ++c) {
            // Every cell gets an item here and in setLineCount(); clearLines() relies on that and
            // uses item() without a null check.
            auto *item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled);
            item->setBackground(config.colours.fresh);
            m_grid->setItem(r, c, item);
        }
    m_grid->setProperty("noFocusPaint", true);
    m_box->setProperty("noFocusPaint", true);
    m_box->hide();
    m_grid->installEventFilter(this);
    m_box->installEventFilter(this);
    // Colours follow the table's signal, so a mouse click, an arrow key and setCurrentCell() all
    // repaint alike. The previous indices are -1 when no cell was current before.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row, int column, int previousRow, int previousColumn) {
        if (previousRow >= 0 && previousColumn >= 0)
            paint(previousRow, previousColumn, m_config.colours.left);
        if (row >= 0 && column >= 0)
            paint(row, column, m_config.colours.current);
    });
}

void GridCellEditor::setKeyAction(int key, Action action)
{
    m_keys.insert(key, std::move(action));
}

QString GridCellEditor::text(int row, int column) const
{
    if (row == 0 && column >= 1) {
        const QTableWidgetItem *heading = m_grid->horizontalHeaderItem(column - 1);
        return heading ? heading->text() : QString();
    }
    if (column == 0 && row >= 1) {
        const QTableWidgetItem *number = m_grid->verticalHeaderItem(row - 1);
        return number ? number->text() : QString();
    }
    // Row 0 with column 0 belongs to neither header and ends here as item(-1, -1), which is null
    // and reads as empty text.
    const QTableWidgetItem *cell = m_grid->item(row - 1, column - 1);
    return cell ? cell->text() : QString();
}

void GridCellEditor::setText(int row, int column, const QString &text)
{
    // The table takes ownership of a header item only for a section it has, hence the range
    // checks. Indices outside the grid fall through to item(), get null, and the text is dropped.
    if (row == 0 && column >= 1 && column <= m_config.columns) {
        m_grid->setHorizontalHeaderItem(column - 1, new QTableWidgetItem(text));
    } else if (column == 0 && row >= 1 && row <= m_config.lines) {
        m_grid->setVerticalHeaderItem(row - 1, new QTableWidgetItem(text));
    } else if (QTableWidgetItem *cell = m_grid->item(row - 1, column - 1)) {
        cell->setText(text);
    }
}

QColor GridCellEditor::background(int row, int column) const
{
    const QTableWidgetItem *cell = m_grid->item(row - 1, column - 1);
    return cell ? cell->background().color() : QColor();
}

void GridCellEditor::setBackground(int row, int column, const QColor &colour)
{
    paint(row - 1, column - 1, colour);
}

void GridCellEditor::setHeadings(const QStringList &headings)
{
    for (int c = 0; c < headings.size(); ++c) {
        setText(0, c + 1, headings.at(c));
        // A shown column is never narrower than its heading, whichever came first.
        if (c < m_config.columns && m_grid->columnWidth(c) > 0)
            m_grid->setColumnWidth(c, qMax(m_grid->columnWidth(c), headingWidth(c)));
    }
}

void GridCellEditor::numberLines()
{
    for (int r = 1; r <= m_config.lines; ++r)
        setText(r, 0, QStringLiteral(" %1").arg(r));
}

int GridCellEditor::headingWidth(int column) const
{
    const QTableWidgetItem *heading = m_grid->horizontalHeaderItem(column);
    if (!heading || heading->text().isEmpty())
        return 0;
    return m_grid->horizontalHeader()->sectionSizeHint(column);
}

void GridCellEditor::setColumnWidths(const QList<int> &twips)
{
    const int dpi = m_grid->logicalDpiX();
    for (int c = 0; c < twips.size(); ++c) {
        // Entry 0 sizes the line-number header, and entries beyond the last column are ignored.
        // With a heading that needs 55 pixels, a width of 40 becomes 55, but 0 stays 0 and keeps
        // the column out of sight.
        const int pixels = FormBase::twipsToPixels(twips.at(c), dpi);
        if (c == 0)
            m_grid->verticalHeader()->setFixedWidth(pixels);
        else if (c <= m_config.columns) // a shown column is never narrower than its heading
            m_grid->setColumnWidth(c - 1, pixels > 0 ? qMax(pixels, headingWidth(c - 1)) : 0);
    }
}

void GridCellEditor::clearLines()
{
    for (int r = 0; r < m_config.lines; ++r)
        for (int c = 0; c < m_config.columns; ++c) {
            QTableWidgetItem *cell = m_grid->item(r, c);
            cell->setText(QString());
            cell->setBackground(m_config.colours.fresh);
        }
}

void GridCellEditor::setLineCount(int lines)
{
    // The old count must be read before it is overwritten: going from 10 lines to 12 fills table
    // rows 10 and 11 only. When the grid shrinks the loop does not run, and the table deletes the
    // items of the rows it drops.
    const int before = m_config.lines;
    m_grid->setRowCount(lines);
    m_config.lines = lines;
    for (int r = before; r < lines; ++r)
        for (int c = 0; c < m_config.columns; ++c) {
            auto *item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled);
            item->setBackground(m_config.colours.left);
            m_grid->setItem(r, c, item);
        }
}

int GridCellEditor::currentRow() const
{
    // Without a current cell the table answers -1, so this gives 0, which gridKey() and
    // moveToNextCell() test for.
    return m_grid->currentRow() + 1;
}

int GridCellEditor::currentColumn() const
{
    return m_grid->currentColumn() + 1;
}

void GridCellEditor::setCurrentCell(int row, int column)
{
    row = qBound(1, row, m_config.lines);
    column = qBound(1, column, m_config.columns);
    m_grid->setCurrentCell(row - 1, column - 1);
}

void GridCellEditor::startOver()
{
    m_entered = false;
    m_box->hide();
    m_box->clear();
}

void GridCellEditor::takeFocus()
{
    // The cursor is placed before the focus is asked for, because FocusIn comes only once the
    // window is active. When it does come, firstFocus() finds m_entered set and leaves the cursor
    // alone.
    firstFocus();
    m_grid->setFocus(Qt::OtherFocusReason);
}

bool GridCellEditor::isEditing() const
{
    return m_box->isVisible();
}

void GridCellEditor::firstFocus()
{
    if (m_entered)
        return;
    m_entered = true;
    // A firstColumn of 0 keeps the column the cursor is already in, or takes column 1 when there
    // is no current cell.
    const int column = m_config.firstColumn > 0 ? m_config.firstColumn : qMax(1, currentColumn());
    setCurrentCell(m_config.firstRow, column);
}

void GridCellEditor::moveToNextCell()
{
    // With 5 columns and 20 lines, (3, 5) goes to (4, 1) and (20, 5) to (20, 1). No current cell
    // counts as (1, 1), so the move ends on column 2.
    const int row = qMax(1, currentRow());
    const int column = qMax(1, currentColumn());
    if (column < m_config.columns)
        setCurrentCell(row, column + 1);
    else
        setCurrentCell(qMin(row + 1, m_config.lines), 1);
}

void GridCellEditor::clearCell(int row, int column)
{
    setText(row, column, QString());
}

QString GridCellEditor::movedText(int column, const QString &text) const
{
    if (!m_config.numberColumns.contains(column))
        return text;
    // In a number column, text that does not parse as a number, blanks included, arrives as an
    // empty cell.
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? numbers::singleText(float(value)) : QString();
}

void GridCellEditor::copyLine(int from, int to)
{
    // Only text moves; starting at column 1 leaves the line numbers in place, and the backgrounds
    // stay with their cells.
    for (int c = 1; c <= m_config.columns; ++c)
        setText(to, c, movedText(c, text(from, c)));
}

void GridCellEditor::deleteLine(int row)
{
    for (int r = row; r < m_config.lines; ++r)
        copyLine(r + 1, r);
    for (int c = 1; c <= m_config.columns; ++c)
        clearCell(m_config.lines, c);
}

bool GridCellEditor::insertLine(int row)
{
    if (!lineIsEmpty(m_config.lines))
        return false;
    for (int r = m_config.lines - 1; r >= row; --r)
        copyLine(r, r + 1);
    for (int c = 1; c <= m_config.columns; ++c)
        clearCell(row, c);
    return true;
}

bool GridCellEditor::lineIsEmpty(int row) const
{
    for (int c = 1; c <= m_config.columns; ++c)
        if (!text(row, c).trimmed().isEmpty())
            return false;
    return true;
}

int GridCellEditor::lastFilledLine() const
{
    for (int r = m_config.lines; r >= 1; --r)
        if (!lineIsEmpty(r))
            return r;
    return 0;
}

void GridCellEditor::paint(int tableRow, int tableColumn, const QColor &colour)
{
    if (QTableWidgetItem *cell = m_grid->item(tableRow, tableColumn))
        cell->setBackground(colour);
}

void GridCellEditor::placeBoxOverCurrentCell()
{
    const QTableWidgetItem *cell = m_grid->currentItem();
    if (!cell)
        return;
    const QRect rect = m_grid->visualItemRect(cell);
    QWidget *parent = m_box->parentWidget();
    // The cell's rectangle is in viewport coordinates and the box may have another parent, so the
    // point goes through global coordinates. It holds for the scroll position of this moment.
    const QPoint topLeft = parent->mapFromGlobal(m_grid->viewport()->mapToGlobal(rect.topLeft()));
    m_box->setGeometry(QRect(topLeft, rect.size()));
}

// What a typed text puts into the box: control characters (Backspace,
// Escape, Ctrl with a letter) put nothing, so none can reach a cell.
static QString printable(const QString &typed)
{
    QString kept;
    for (const QChar c : typed)
        if (c.isPrint())
            kept += c;
    return kept;
}

void GridCellEditor::openBox(const QString &typed)
{
    const QString kept = m_config.typingReplaces ? QString() : text(currentRow(), currentColumn());
    m_box->setText(kept + printable(typed));
    placeBoxOverCurrentCell();
    m_box->show();
    m_box->raise();
    m_box->deselect();
    m_box->setCursorPosition(int(m_box->text().size()));
    // The focus reason matters: with a Tab reason QLineEdit would select the whole text, and the
    // next character would replace it.
    m_box->setFocus(Qt::OtherFocusReason);
    emit boxOpened(typed);
}

void GridCellEditor::closeBox()
{
    m_box->hide();
    placeBoxOverCurrentCell();
}

// The character a key types on the grid; Backspace and Escape type their
// control characters, which open the box but put nothing into it.
static QString typedCharacter(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Backspace: return QStringLiteral("\b");
    case Qt::Key_Escape: return QStringLiteral("\x1b");
    // Tab carries a text of its own, so it is sorted out here; otherwise it would open the box
    // instead of leaving the grid.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return {};
    default: return event->text();
    }
}

bool GridCellEditor::gridKey(QKeyEvent *event)
{
    if (m_guard && !m_guard(*event))
        return true;
    const int key = event->key();
    // Looked up before the built-in handling, so an action set for Enter or for a character
    // replaces what the grid would do with it.
    if (const auto action = m_keys.constFind(key); action != m_keys.constEnd()) {
        (*action)();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        moveToNextCell();
        closeBox();
        return true;
    }
    const QString typed = typedCharacter(event);
    if (typed.isEmpty())
        return false; // arrows, paging, Tab: the grid's and the window's own
    if (currentRow() < 1 || currentColumn() < 1)
        return true;
    // A character typed in a column that is not editable is still consumed, which keeps it from
    // the table's own keyboard search.
    if (m_config.editable.isEmpty() || m_config.editable.contains(currentColumn()))
        openBox(typed);
    return true;
}

bool GridCellEditor::boxKey(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    // The text is written before the move, since the move changes the current cell. The focus is
    // set last because hiding a focused box makes Qt pass the focus on to another control.
    setText(currentRow(), currentColumn(), m_box->text());
    moveToNextCell();
    closeBox();
    m_box->clear();
    m_grid->setFocus(Qt::OtherFocusReason);
    return true;
}

bool GridCellEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid) {
        switch (event->type()) {
        case QEvent::FocusIn:
            firstFocus();
            break;
        case QEvent::FocusOut:
            // Opening the box takes the focus from the grid too, so with this option the cell
            // being edited also shows the `left` colour.
            if (m_config.colours.leftColourOnFocusLoss && m_grid->currentItem())
                paint(m_grid->currentRow(), m_grid->currentColumn(), m_config.colours.left);
            break;
        case QEvent::KeyPress:
            return gridKey(static_cast<QKeyEvent *>(event));
        default:
            break;
        }
    } else if (watched == m_box && event->type() == QEvent::KeyPress) {
        return boxKey(static_cast<QKeyEvent *>(event));
    }
    return false;
}
