#pragma once
#include "reports/result_grid.h"
#include "ui/form_base.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// The histopathology report window: the patient header, three free-text
// blocks under editable headings and the test's report lines, started from
// the test's template each time it opens for the test PICK_TEXT names.
class FRMHIST : public FormBase
{
    Q_OBJECT
public:
    explicit FRMHIST(Context &context);

    ResultGrid &resultGrid() { return m_results; }

    void Command3_Click(); // NEXT
    void Command5_Click(); // CHANGE

    QLineEdit *TXTREF, *TXTRDT, *txtname, *txtage, *TXTSPECI, *TXTINV, *TXTDR, *TXTRP, *TXTRDTW;
    QListWidget *DLIST;
    // The three blocks: each heading box over its free text.
    QLineEdit *Text1, *Text5, *Text3;
    QPlainTextEdit *Block1, *Block2, *Block3;
    QTableWidget *MF3;
    QLineEdit *TEXT2;
    QPushButton *Command6, *Command1, *Command2, *Command3, *Command5, *Command4;

protected:
    void load() override;

private:
    void buildHeader();
    void buildBlocks();
    void buildButtons();
    void setUpHeaderMoves();
    void fillFromTemplate();
    void fillDoctorList();
    void goHome();

    ResultGrid m_results;
};
