#pragma once
#include "ui/form_base.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QSet>
#include <functional>

class QLineEdit;
class QTableWidget;

// Edits a grid through one floating text box laid over the current cell, the
// way every grid window of the system works:
// - a character typed on the grid opens the box with the cell's text followed
//   by that character, or, where the grid is set so, with that character
//   alone; Backspace, Escape and other control characters open the box too
//   but are never put into it;
// - Enter in the box writes its text into the cell and moves on; Enter on the
//   grid only moves on: to the next column, or to column 1 of the next line
//   (the last line stays the last line);
// - the cell the cursor enters takes the `current` colour, the cell it leaves
//   the `left` colour;
// - the window's key table maps keys (whatever Shift, Ctrl or Alt) to actions,
//   and an optional guard runs before every key on the grid.
//
// Coordinates are the grid's own: row 0 is the heading row and column 0 the
// line-number column, both fixed (shown as the table's header sections, so
// they stay in view); lines are rows 1..lines, data columns 1..columns.
//
// Create it after the window's FormBase::installConventions(), so that its
// handling of the grid's keys comes first.
class GridCellEditor : public QObject
{
    Q_OBJECT
public:
    using Action = std::function<void()>;

    struct Colours
    {
        QColor current = FormBase::FocusRed;
        QColor left = FormBase::White;
        QColor fresh = FormBase::White; // every cell of a new or cleared grid
        // Bill and item grids: the current cell takes the `left` colour when the grid loses the focus.
        bool leftColourOnFocusLoss = false;
    };

    struct Config
    {
        int lines = 1;
        int columns = 1;
        QSet<int> editable;      // columns a typed character opens the box on; empty: every column
        int firstRow = 1;        // where the grid's first focus puts the cursor
        int firstColumn = 1;     // 0: the first focus sets only the row
        QSet<int> numberColumns; // moved as single-precision numbers when lines are inserted or deleted
        // A character typed on a filled cell starts a new value instead of
        // extending the cell's text (bill grids: typing 2 over a quantity of 1 gives 2).
        bool typingReplaces = false;
        Colours colours;
    };

    GridCellEditor(QTableWidget *grid, QLineEdit *box, const Config &config);

    // How the line number follows "INVALID SL.NO" in the gap message.
    enum class GapNumber { Directly, AfterBlank };
    // The message that refuses a line typed under an empty one, the cursor
    // having gone up to `emptyLine`: "INVALID SL.NO3" for line 4, or
    // "INVALID SL.NO 3" where the number follows after a blank.
    static QString gapMessage(int emptyLine, GapNumber form = GapNumber::Directly);

    QTableWidget *grid() const { return m_grid; }
    QLineEdit *box() const { return m_box; }

    // The key table: `key` (a Qt::Key) runs `action` while the grid has the focus.
    void setKeyAction(int key, Action action);
    // Runs before every key on the grid; a false answer drops the key.
    void setKeyGuard(std::function<bool()> guard)
    {
        m_guard = [guard = std::move(guard)](const QKeyEvent &) { return guard(); };
    }
    void setKeyGuard(std::function<bool(const QKeyEvent &)> guard) { m_guard = std::move(guard); }

    // Cells. Row 0 holds the headings, column 0 the line numbers.
    QString text(int row, int column) const;
    void setText(int row, int column, const QString &text);
    QColor background(int row, int column) const;
    void setBackground(int row, int column, const QColor &colour);
    void setHeadings(const QStringList &headings); // columns 1.. in order
    void numberLines();                            // column 0 of line r shows " r"
    void setColumnWidths(const QList<int> &twips); // columns 0.. in order
    // Empties every data cell and gives it the fresh background.
    void clearLines();
    // Grows or shrinks the grid to `lines` lines; new lines come empty, in the
    // colour of a cell the cursor has left, and without line numbers.
    void setLineCount(int lines);
    int lineCount() const { return m_config.lines; }

    int currentRow() const;
    int currentColumn() const;
    void setCurrentCell(int row, int column);

    // The window's load: the next focus of the grid places the cursor on the first cell again.
    void startOver();
    // Gives the grid the focus, placing the cursor first if this is its first focus.
    void takeFocus();
    bool isEditing() const;
    // Opens the floating box over the current cell holding the cell's text
    // (nothing where typing replaces) followed by `typed` without its control
    // characters, as a typed character does.
    void openBox(const QString &typed);

    // Moves the cursor as Enter does.
    void moveToNextCell();
    void clearCell(int row, int column);
    // Deletes line `row`: the lines below move up one, the last line becomes empty.
    void deleteLine(int row);
    // Inserts an empty line at `row`, the lines from there moving down one.
    // Refused (false, nothing moved) while the last line holds text.
    bool insertLine(int row);
    bool lineIsEmpty(int row) const;
    // The last line holding any text; 0 when every line is empty.
    int lastFilledLine() const;

signals:
    // The box was opened over the current cell, `typed` being the character
    // that opened it (empty when Enter or the window opened it).
    void boxOpened(const QString &typed);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int headingWidth(int column) const; // what the column's heading needs; 0 without one
    bool gridKey(QKeyEvent *event);
    bool boxKey(QKeyEvent *event);
    void firstFocus();
    void closeBox();
    void placeBoxOverCurrentCell();
    void paint(int tableRow, int tableColumn, const QColor &colour);
    QString movedText(int column, const QString &text) const;
    void copyLine(int from, int to);

    QTableWidget *m_grid;
    QLineEdit *m_box;
    Config m_config;
    QHash<int, Action> m_keys;
    std::function<bool(const QKeyEvent &)> m_guard;
    bool m_entered = false;
};
