#pragma once
#include <QObject>
#include <QStringList>
#include <functional>
#include <utility>

class FormBase;
class QKeyEvent;
class QPushButton;
class ResultGrid;

// Typing a report's lines into the report-line grid of a report-entry
// window, on the result grid's cell editor. Whatever column the cursor is
// in, a character typed on a line edits its value (column 2): the editor
// opens with the value followed by the character on a free-text line (line
// type " ") or a remark line (line type "ESC", where Escape writes the four
// blood-picture remarks instead), the value pick list opens on a list line
// (any other line type, the list's key); a heading line (flag "Y") is only
// passed over. Enter in the editor writes its text into the value it covers
// and goes one line down; Enter on the grid moves as the window's rule says.
// F10 goes to PRINT, F9 empties a line's description and value, F6 the
// current cell, and Page Up empties the doctor and goes back to the doctor box.
class ReportLineGrid : public QObject
{
    Q_OBJECT
public:
    // The grid's columns after the line number.
    enum Column { Description = 1, Value = 2, NormalValue = 3, LineType = 4, Unit = 5, Flag = 6 };

    struct Rules
    {
        // Enter on the grid: one line down in columns 1 to 5; from column 6 to
        // the value of the same line, or of the next one on a heading line
        // (SkipHeadings); or one line down, two on a jump line (flag "J"), in
        // columns 1 to 5 and to the value of the next line, or the line after,
        // from column 6 (JumpLines).
        // Or on to the next cell: columns 1 to 6 of the line, then column 1
        // of the next line (NextCell).
        enum class EnterRule { SkipHeadings, JumpLines, NextCell } enter = EnterRule::SkipHeadings;
        // What a character typed edits: the line's value, as its line type
        // says (Value), or the cell under the cursor, the editor opening over
        // it with its text and the character and Enter in the editor going
        // on to the next cell (Cell).
        enum class Typing { Value, Cell } typing = Typing::Value;
        // F4 inserts an empty line at the cursor and F9 deletes the cursor's
        // line, the lines below moving with all their cells (a full grid
        // grows a line for the insert); otherwise F9 empties the line's
        // description and value.
        bool movesLines = false;
        // The key that empties the doctor and goes back to the header: Page
        // Up (on its release) or F2.
        enum class BackKey { PageUp, F2 } back = BackKey::PageUp;
        QPushButton *printButton = nullptr;
        // Empties the doctor box and gives the header the focus.
        std::function<void()> toDoctor;
        // Runs on Enter on the grid, with the cursor's line and column,
        // before the cursor moves.
        std::function<void(int row, int column)> entered;
    };

    ReportLineGrid(FormBase &window, ResultGrid &results, const Rules &rules);

    // Each line's six cells, line 1 first.
    QList<QStringList> lines() const;
    // The editor, while it is open, written into the cell it was opened
    // over and closed, as Enter in it would, the cursor left where it is:
    // what the window saves or prints is what the person sees.
    void takeOpenCell();

    // The kinds of line, by their line type and flag.
    static bool isHeading(const QString &flag);
    static bool isJumpLine(const QString &flag);
    static bool isRemarkLine(const QString &lineType);
    static bool isFreeTextLine(const QString &lineType);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool gridKey(const QKeyEvent &event);
    void enterOnGrid();
    void typedOnGrid(const QString &typed);
    void openEditor(int row, const QString &typed);
    void commit();
    // The editor's text into the cell it was opened over (or, opened by the
    // window, the current cell); the line and column of that cell.
    std::pair<int, int> writeEditedCell();
    void closeEditor(); // hidden and emptied
    void openValueList(int row, const QString &typed);
    void takePickedValue();
    void writeRemarks(int row);
    void emptyDescriptionAndValue();
    void deleteLine();
    void insertLine();
    void backToDoctor();
    // Moves the cursor; a line outside the grid is not reached, the cursor keeps its line.
    void moveCursor(int row, int column);
    QString cell(int row, int column) const;

    FormBase &m_window;
    ResultGrid &m_results;
    Rules m_rules;
    int m_editedRow = 0;    // the line whose cell the editor covers
    int m_editedColumn = 0; // and its column, where typing edits any cell
    int m_pickRow = 0;   // the line the value pick list was opened on
};
