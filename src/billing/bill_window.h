#pragma once
#include "billing/bill_lines.h"
#include "ui/form_base.h"

class GridCellEditor;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSqlRecord;
class QTableWidget;

// What the bill windows share: the patient header with its pick lists, the
// bill grid with its floating editor and test list, the totals and payment
// boxes and the print buttons. The billing window and the dues window each
// build these controls in their own places; the pickers work on them through
// this class and the window's rules below.
class BillWindow : public FormBase
{
    Q_OBJECT
public:
    BillWindow(Context &context, const QString &name);

    virtual void TOTCAL() = 0; // the gross total of the grid
    virtual void ES_CALL2() = 0; // Escape: hides an open list and asks whether to leave
    void ROWDEL();               // deletes the grid's current line
    void ROWCH();                // keeps the lines together: the row above must hold a line

    GridCellEditor &grid() const { return *m_grid; }
    // The grid's lines as they stand, line 1 first; columns the grid lacks stay empty.
    QList<bill_lines::Line> lines() const;

    // The list position of the last type-ahead match the window's pickers share.
    virtual qint16 &lastMatch() = 0;
    // The rate of a test taken onto the bill.
    virtual float rateOf(const QSqlRecord &test) const = 0;
    // A test was written as the grid's current line.
    virtual void testTaken(const QSqlRecord &) {}
    // Where a taken doctor hands on when the grid is closed to typing.
    virtual QWidget *afterDoctor() const { return nullptr; }

    // Header.
    QLineEdit *txtkot = nullptr, *TXTRDT = nullptr, *TXTREF = nullptr, *TXTRDTW = nullptr, *TXTSAMP = nullptr,
              *txtmr = nullptr, *txtname = nullptr, *txtage = nullptr, *txtyfm = nullptr, *TXTINV = nullptr,
              *TXTPASS = nullptr;
    QListWidget *SAMPLIST = nullptr, *List4 = nullptr, *List2 = nullptr, *List3 = nullptr, *DLIST = nullptr,
                *List1 = nullptr;
    QGroupBox *Frame1 = nullptr, *Frame2 = nullptr;
    // Grid.
    QTableWidget *MF2 = nullptr;
    QLineEdit *TEXT2 = nullptr, *txts = nullptr;
    // Totals and payment.
    QLineEdit *LBLTOT = nullptr, *txtdisp = nullptr, *txtpay = nullptr;
    QLabel *lbldisamt = nullptr, *LBLDISTOT = nullptr, *lbldue = nullptr, *lblrefund = nullptr,
           *LBL_TOT_AMT_PAID = nullptr;
    // Buttons.
    QPushButton *Command6 = nullptr, *Command3 = nullptr, *Command2 = nullptr;

protected:
    // Makes the grid editor over MF2 and TEXT2 with `columns` columns; Enter
    // on `lineEnd` goes on to the next line and sums the grid again.
    void setUpBillGrid(int columns, int lineEnd);
    // The bill is emptied for the next one: number "0", patient, centre and
    // doctor, the totals boxes at "0" and their labels empty, and the lines
    // from line 1 down to the first empty one (columns 1 to 8).
    void clearBillFields();
    void writeLines(const QList<bill_lines::Line> &lines);
    void paintCell(int row, int column, const QColor &colour);
    // Moves the focus as the window's own handlers do.
    void moveFocus(QWidget *target);
    // The grid's lines changed by a delete.
    virtual void linesChanged() {}
    // F2 on the grid.
    virtual void leaveGrid() = 0;

    GridCellEditor *m_grid = nullptr;
    bool m_ownFocusMove = false;

private:
    bool gridKeyAllowed(const QKeyEvent &event);
    void gridEnter();
    void gridBackspace();

    int m_lineEnd = bill_lines::TCode;
};
