#include "reports/descriptive/report_line_grid.h"

#include "common/blanks.h"
#include "data/session.h"
#include "reports/shared/frmwi.h"
#include "reports/saved/saved_lines.h"
#include "reports/shared/result_grid.h"
#include "ui/form_base.h"
#include "ui/grid_cell_editor.h"
#include "ui/window_directory.h"
#include "ui/window_frames.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The character a key types on the grid: Backspace and Escape type their
// control characters; a key that types nothing gives an empty text.
QString typedCharacter(const QKeyEvent &event)
{
    if (event.key() == Qt::Key_Backspace)
        return QStringLiteral("\b");
    if (event.key() == Qt::Key_Escape)
        return QStringLiteral("\x1b");
    const QString text = event.text();
    if (text.isEmpty() || !text.at(0).isPrint() || (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return {};
    return text;
}

const QString Escape = QStringLiteral("\x1b");

} // namespace

ReportLineGrid::ReportLineGrid(FormBase &window, ResultGrid &results, const Rules &rules)
    : QObject(&window), m_window(window), m_results(results), m_rules(rules)
{
    GridCellEditor &editor = results.editor();
    editor.setKeyGuard([this](const QKeyEvent &event) { return gridKey(event); });
    editor.setKeyAction(Qt::Key_F10, [this] { m_window.focusByPerson(m_rules.printButton); });
    if (rules.movesLines) {
        editor.setKeyAction(Qt::Key_F9, [this] { deleteLine(); });
        editor.setKeyAction(Qt::Key_F4, [this] { insertLine(); });
    } else {
        editor.setKeyAction(Qt::Key_F9, [this] { emptyDescriptionAndValue(); });
    }
    if (rules.back == Rules::BackKey::F2)
        editor.setKeyAction(Qt::Key_F2, [this] { backToDoctor(); });
    editor.setKeyAction(Qt::Key_F6, [this] {
        m_results.setText(m_results.editor().currentRow(), m_results.editor().currentColumn(), QString());
    });
    // After the editor's own filters, so that these run first.
    results.grid()->installEventFilter(this);
    results.box()->installEventFilter(this);
}

bool ReportLineGrid::isHeading(const QString &flag)
{
    const QString kept = blanks::withoutLeading(flag);
    return kept == QLatin1String("Y") || kept == QLatin1String("y");
}

bool ReportLineGrid::isJumpLine(const QString &flag)
{
    return flag.trimmed().compare(QLatin1String("J"), Qt::CaseInsensitive) == 0;
}

bool ReportLineGrid::isRemarkLine(const QString &lineType)
{
    return blanks::withoutLeading(lineType) == QLatin1String("ESC")
           || blanks::withoutTrailing(lineType).toLower() == QLatin1String("esc");
}

bool ReportLineGrid::isFreeTextLine(const QString &lineType)
{
    return lineType == QLatin1String(" ");
}

QString ReportLineGrid::cell(int row, int column) const
{
    return m_results.text(row, column);
}

QList<QStringList> ReportLineGrid::lines() const
{
    QList<QStringList> all;
    for (int row = 1; row <= m_results.lineCount(); ++row) {
        QStringList line;
        for (int column = Description; column <= Flag; ++column)
            line << cell(row, column);
        all << line;
    }
    return all;
}

bool ReportLineGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_results.grid()) {
        if (event->type() == QEvent::FocusIn && m_rules.typing == Rules::Typing::Value) {
            // The cursor always arrives on the value of its line.
            Session &s = m_window.context().session;
            s.GRID_COL = Value;
            if (m_results.editor().currentRow() >= 1)
                moveCursor(m_results.editor().currentRow(), Value);
        } else if (event->type() == QEvent::KeyRelease && m_rules.back == Rules::BackKey::PageUp) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_PageUp && !key->isAutoRepeat())
                backToDoctor();
        }
        return false;
    }
    if (watched == m_results.box() && event->type() == QEvent::KeyPress
        && isEnter(static_cast<QKeyEvent *>(event)->key())) {
        commit();
        return true;
    }
    return false;
}

// Keys on the grid before its cell editor: false when handled here.
bool ReportLineGrid::gridKey(const QKeyEvent &event)
{
    Session &s = m_window.context().session;
    s.GRID_ROW = m_results.editor().currentRow();
    s.GRID_COL = m_results.editor().currentColumn();
    if (isEnter(event.key())) {
        enterOnGrid();
        return false;
    }
    const QString typed = typedCharacter(event);
    if (typed.isEmpty())
        return true; // function keys, arrows and paging: the key table and the grid
    typedOnGrid(typed);
    return false;
}

void ReportLineGrid::enterOnGrid()
{
    const int row = m_results.editor().currentRow();
    const int column = m_results.editor().currentColumn();
    if (m_rules.entered)
        m_rules.entered(row, column);
    const QString flag = cell(row, Flag);
    const bool lastColumn = column >= Flag;
    if (m_rules.enter == Rules::EnterRule::NextCell) {
        m_results.editor().moveToNextCell();
    } else if (m_rules.enter == Rules::EnterRule::SkipHeadings) {
        if (lastColumn)
            moveCursor(isHeading(flag) ? row + 1 : row, Value);
        else
            moveCursor(row + 1, column);
    } else {
        const int next = row + (isJumpLine(flag) ? 2 : 1);
        moveCursor(next, lastColumn ? int(Value) : column);
    }
    m_results.box()->hide();
}

void ReportLineGrid::typedOnGrid(const QString &typed)
{
    const int row = m_results.editor().currentRow();
    const int column = m_results.editor().currentColumn();
    if (row < 1)
        return;
    if (m_rules.typing == Rules::Typing::Cell) {
        m_editedRow = row;
        m_editedColumn = column;
        m_results.editor().openBox(typed);
        return;
    }
    if (isHeading(cell(row, Flag))) {
        moveCursor(row + 1, column);
        return;
    }
    const QString lineType = cell(row, LineType);
    if (isRemarkLine(lineType)) {
        if (typed == Escape)
            writeRemarks(row);
        else
            openEditor(row, typed);
    } else if (isFreeTextLine(lineType)) {
        openEditor(row, typed);
    } else {
        openValueList(row, typed);
    }
}

// The editor over the line's value, holding the value and the character
// typed (a control character opens it but is not put into it).
void ReportLineGrid::openEditor(int row, const QString &typed)
{
    m_window.context().session.WI_PICKED = false;
    moveCursor(row, Value);
    m_editedRow = row;
    m_editedColumn = Value;
    m_results.editor().openBox(typed);
}

// Enter in the editor: its text into the cell it was opened over, even
// when another cell was clicked meanwhile, and the cursor one line down
// (or, where typing edits any cell, on to the next cell).
void ReportLineGrid::commit()
{
    Session &s = m_window.context().session;
    GridCellEditor &editor = m_results.editor();
    const auto [row, column] = writeEditedCell();
    if (m_rules.typing == Rules::Typing::Cell) {
        editor.setCurrentCell(row, column);
        editor.moveToNextCell();
    } else {
        moveCursor(row + 1, Value);
    }
    s.GRID_ROW = editor.currentRow();
    s.GRID_COL = editor.currentColumn();
    closeEditor();
    m_results.grid()->setFocus(Qt::OtherFocusReason);
}

void ReportLineGrid::takeOpenCell()
{
    if (!m_results.editor().isEditing())
        return;
    writeEditedCell();
    closeEditor();
}

std::pair<int, int> ReportLineGrid::writeEditedCell()
{
    const GridCellEditor &editor = m_results.editor();
    const int row = m_editedRow > 0 ? m_editedRow : editor.currentRow();
    const int column = m_editedRow > 0 ? m_editedColumn : editor.currentColumn();
    m_results.setText(row, column, m_results.box()->text());
    return {row, column};
}

void ReportLineGrid::closeEditor()
{
    m_results.box()->hide();
    m_results.box()->clear();
    m_editedRow = 0;
}

void ReportLineGrid::openValueList(int row, const QString &typed)
{
    Context &c = m_window.context();
    Session &s = c.session;
    s.GRID_TEXT[4] = cell(row, LineType);
    s.GRID_TEXT[2] = cell(row, Description); // the list's caption names the line
    s.WI_PICKED = false;
    moveCursor(row, Value);
    s.WI_TEXT = typed == Escape || typed == QLatin1String("\b") ? QString() : typed;
    m_results.editor().setBackground(row, Value, FormBase::White);
    m_pickRow = row;
    FRMWI::openFor(c, this, [this](bool) { takePickedValue(); });
}

// The pick list closed: a value picked or added is written once into the
// line the list was opened on, and the pick is over.
void ReportLineGrid::takePickedValue()
{
    Session &s = m_window.context().session;
    if (s.WI_PICKED)
        m_results.setText(m_pickRow, Value, s.GRID_TEXT[3]);
    s.WI_PICKED = false;
    window_frames::activate(&m_window);
    moveCursor(m_pickRow, Value);
    m_results.grid()->setFocus(Qt::OtherFocusReason);
}

// Escape on a remark line: the four remarks on that line and the lines 3, 6
// and 7 below it; a move past the last line does not happen, so the next
// remark takes the line reached.
void ReportLineGrid::writeRemarks(int row)
{
    const Session &s = m_window.context().session;
    const int steps[] = {0, 3, 3, 1};
    int line = row;
    for (int k = 0; k < 4; ++k) {
        if (line + steps[k] <= m_results.lineCount())
            line += steps[k];
        m_results.setText(line, Value, s.BP_REMARK[size_t(k) + 1]);
    }
    moveCursor(line, Value);
}

void ReportLineGrid::emptyDescriptionAndValue()
{
    const int row = m_results.editor().currentRow();
    m_results.setText(row, Description, QString());
    m_results.setText(row, Value, QString());
    moveCursor(row, Value);
}

// F9: the line deleted, the lines below moving up and the last line left empty.
void ReportLineGrid::deleteLine()
{
    GridCellEditor &editor = m_results.editor();
    const int row = editor.currentRow();
    editor.deleteLine(row);
    editor.setCurrentCell(row, Value);
}

// F4: an empty line at the cursor; a filled last line is never pushed out,
// the grid grows a line instead.
void ReportLineGrid::insertLine()
{
    GridCellEditor &editor = m_results.editor();
    const int row = editor.currentRow();
    if (!editor.insertLine(row)) {
        m_results.ensureLines(m_results.lineCount() + 1);
        editor.insertLine(row);
    }
    editor.setCurrentCell(row, Description);
}

void ReportLineGrid::backToDoctor()
{
    GridCellEditor &editor = m_results.editor();
    editor.setBackground(editor.currentRow(), editor.currentColumn(), FormBase::White);
    m_rules.toDoctor(); // the doctor box emptied
}

void ReportLineGrid::moveCursor(int row, int column)
{
    if (row < 1 || row > m_results.lineCount())
        row = m_results.editor().currentRow();
    m_results.editor().setCurrentCell(row, column);
}
