#pragma once
#include "testdefs/line_origins.h"
#include "testdefs/own_notes.h"
#include "testdefs/report_lines.h"
#include "ui/form_base.h"

#include <array>
#include <optional>

class AmountBoxes;
class GridCellEditor;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TypeAheadPicker;

// The test editor: one test's code, name, type, rates, line count, report
// type, place, group, heading and report lines, with its notes. It opens for
// the test name in Session::PICK_TEXT (openFor() puts it there), and is left
// through the save question of the report-line grid.
class FRMTEJE : public FormBase
{
    Q_OBJECT
public:
    explicit FRMTEJE(Context &context);

    // Opens the editor on `testName`.
    void openFor(const QString &testName);

    // Deletes the grid's current line; the lines below move up.
    void ROWDEL();
    // Inserts an empty line at the grid's current line; refused with a message while the last line is in use.
    void rowins();
    // Stores the test; false when it was refused or failed (the person has been told).
    bool SAVE();
    // Leaves the editor for the main screen.
    void EX();

    GridCellEditor &grid() const { return *m_grid; }

    QLineEdit *TCODE, *TESTDT, *TXTTY, *txtpr, *TXTPR_CG, *TXTPR_LAB, *TXTLINE, *txtrpty, *txt_test_place;
    QLineEdit *Txt_u_gp, *TXT_GP_CODE, *TXTF, *TEXT2, *TXTTEST_HD;
    QListWidget *List1, *rptlist, *List3, *list_u_gp, *List2;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10, *Label11,
        *Label12, *Label13, *Label14;
    QPushButton *CMDNT, *Command1, *Command2, *Command3;
    QGroupBox *Frame1, *Frame2;
    QRadioButton *Option1, *Option2, *Option3, *Option4;
    QTableWidget *MF3;

    // Held from the last test loaded: its code (nothing for a test TNMK does
    // not know), access key, default and print values, and the group box's
    // search text with its last accepted part.
    std::optional<qint64> TSL;
    QString TAKEY;
    QString TDV;
    QString tpv;
    QString tgn;
    QString tgnx;

protected:
    void load() override;
    bool keyPressOn(QWidget *control, QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void resetControls();
    void loadTest(const QString &name);
    void showLines(const QList<report_lines::StoredLine> &lines, int firstLine);

    bool testTypeIsSet();
    void saveQuestion();
    void openNotes();
    void pickFromList(QListWidget *list, QLineEdit *box);
    void openPickList(QListWidget *list);
    void typeEntered();
    void groupEntered(bool fromBox);
    void groupArrow(int key);
    void searchBoxDown();
    void copyLines(bool fromBox);
    void listCurrentNames();
    void listOldNames();
    void toGridAt(int line, int column);

    // The notes of the test in hand, loaded with it.
    OwnNotes m_notes{*this};
    // Where each grid line came from, to tell the save which lines the person renamed.
    LineOrigins m_origins{report_lines::Lines};

    GridCellEditor *m_grid = nullptr;
    AmountBoxes *m_amounts = nullptr; // the three rate boxes, read as money
    TypeAheadPicker *m_copySearch = nullptr;  // TXTF over the test names (List2)
    TypeAheadPicker *m_groupSearch = nullptr; // Txt_u_gp over the groups (list_u_gp)
};
