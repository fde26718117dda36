#pragma once
#include <QColor>
#include <QList>
#include <QSet>
#include <QStringList>

class GridCellEditor;
class QLineEdit;
class QTableWidget;
class QWidget;

// The grid of a report window's result lines, on the shared grid cell
// editor: the grid (named MF3) and its floating cell editor (TEXT2), the
// column heads and widths, the value cells painted red and bold when out of
// range, and the record of what the grid held when it was last loaded or
// saved, to tell whether it holds unsaved results. The laboratory report,
// histopathology, blood-picture and general report windows differ only in
// its parameters.
class ResultGrid
{
public:
    static inline const QColor MarkColour{255, 100, 100};

    struct Config
    {
        int lines = 239;       // rows under the heading row
        int columns = 13;      // data columns, after the row-number column
        QStringList headings;  // columns 1.. in order; the rest have none
        QList<int> widths;     // twips of columns 0.. in order; -1 keeps the grid's own
        QSet<int> editable;    // the columns typing opens the cell editor on
        int valueColumn = 3;   // where the cursor starts
        bool typingReplaces = true; // a character typed on a filled cell starts a new value
    };

    // Makes the grid and its cell editor box as controls of `window`.
    ResultGrid(QWidget *window, const Config &config);
    // Starts editing the grid; call after the window's
    // FormBase::installConventions(), so that its handling of the grid's keys comes first.
    void start();

    GridCellEditor &editor() const { return *m_editor; }
    QTableWidget *grid() const;
    QLineEdit *box() const;
    const Config &config() const { return m_config; }

    // The window's load: heads, row numbers and widths, every cell emptied.
    void setUp();
    // Empties every data cell and takes away the out-of-range marks.
    void clear();
    // Grows the grid, when needed, to hold `lines` lines.
    void ensureLines(int lines);
    int lineCount() const;

    QString text(int row, int column) const;
    void setText(int row, int column, const QString &text);
    // The cell's text red and bold (marked), or black and plain.
    void setMarked(int row, int column, bool marked);
    bool isMarked(int row, int column) const;

    // Puts the cursor on the value cell of `row` (the focus is not moved).
    void placeCursor(int row);

    // What the grid holds now counts as stored: loaded or saved.
    void markSaved();
    // Whether a cell has changed since the grid was loaded or saved.
    bool hasUnsavedChanges() const;
    // Whether a cell of `row` has.
    bool rowChanged(int row) const;

private:
    QStringList contents() const;

    Config m_config;
    QTableWidget *m_grid;
    QLineEdit *m_box;
    GridCellEditor *m_editor = nullptr;
    QStringList m_saved;
};
