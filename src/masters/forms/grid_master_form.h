#pragma once
#include "masters/forms/master_table.h"
#include "ui/form_base.h"

#include <optional>

class GridCellEditor;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// A master table kept as an editable grid: the load reads the whole table
// into the grid (growing it when the table has more rows than its lines),
// the person edits cells through the floating box, and SAVE stores what the
// person changed on the grid in one transaction, leaving every other row as
// it stands (master_table.h), then shows the main screen. QUIT leaves without
// saving for the utilities menu.
//
// Keys on the grid: F10 goes to SAVE, F6 empties the current cell; without
// line keys F9 empties the line's first two cells, with them F9 deletes the
// line (ROWDEL) and F4 inserts one (rowins).
class GridMasterForm : public FormBase
{
    Q_OBJECT
public:
    QTableWidget *MF3;
    QLineEdit *TEXT2;
    QPushButton *Command1; // SAVE
    QPushButton *Command2; // QUIT
    QPushButton *Command3 = nullptr; // the window's own button, where it has one
    QList<QLabel *> hints; // Label1, Label2, ... in order

    GridCellEditor &grid() const { return *m_grid; }

    // Stores the person's changes; false when the save failed (the person
    // has been told and the grid stays as typed). A save that leaves the
    // window open shows the table as it now stands.
    bool SAVE();
    // Deletes the current line; the lines below move up one.
    void ROWDEL();
    // Inserts an empty line at the current line; the lines from there move
    // down one, and the grid grows by a line rather than drop its last one.
    void rowins();

protected:
    struct Layout
    {
        QString name;
        QString caption;
        QString saved; // what the list is, for the notice of a save: "<saved> SAVED"
        QString saveCaption = QStringLiteral("SAVE");
        int lines = 1;                 // the grid's lines when the table is not larger
        QStringList headings;          // columns 1..N; N is the number of data columns
        QList<int> widths;             // twips, columns 0..
        bool lineKeys = false;
        bool firstFocusRowOnly = false; // the first focus places only the row
        QStringList hints;
        std::optional<master_grid::EndMarker> marker;
        bool staysOpenAtMarker = false; // a save that meets the marker leaves the window open
        enum class TabOrder { GridSaveQuitBox, BoxGridQuitSave, GridQuitSaveBox } tabOrder = TabOrder::GridSaveQuitBox;
        QString ownButton; // caption of the window's own button (Command3), after the box in the tab order
        master_table::Shape table; // the table the grid shows, and how its lines stand for its rows
    };

    GridMasterForm(Context &context, const Layout &layout);

    // The hints of the lists without line keys.
    static QStringList keyHints();

    void load() override;

private:
    master_grid::Lines gridLines() const;
    void showLoaded();
    void emptyFirstTwoCells();

    Layout m_layout;
    GridCellEditor *m_grid = nullptr;
    bool m_readFailed = false;
    master_table::Loaded m_loaded;
    // For each grid line, the loaded row it holds (-1 for none): lines
    // deleted and inserted carry their rows with them.
    QList<int> m_origins;
};
