#pragma once
#include "output/workbooks/workbook_output.h"
#include "registers/bills/register_range.h"
#include "ui/form_base.h"

#include <functional>

class GridCellEditor;
class QLabel;
class QLineEdit;
class QTableWidget;
class QuickDateBox;
class QUrl;

// The dues list: the bills of a date range with what was paid on them at
// billing, what was collected since and what is still due, and the dues
// collected in the range. It opens on today; Enter in the "TO" box lists the
// range again. PRINT and PRINT PREVIEW put out what the grid lists; QUIT goes
// back to the utilities list. The workbook and clearing buttons are never
// shown.
class FRMDULIST : public FormBase
{
    Q_OBJECT
public:
    explicit FRMDULIST(Context &context);

    // Fills the grid for the range of the two date boxes.
    void SLRCAL();

    // The buttons.
    void Command1_Click(); // PRINT: the list the grid shows, on the desktop's default printer
    void Command3_Click(); // PRINT PREVIEW: the same list on screen
    void Command4_Click(); // CLEAR DATA
    void Command5_Click(); // BILL WISE IN EXCEL
    void Command6_Click(); // DOCTOR WISE IN EXCEL
    void Command7_Click(); // CLEAR EXCEL SHEET

    // Opens a written workbook; the desktop's program unless replaced.
    std::function<bool(const QUrl &)> openWorkbook = openWithDesktop;

    QLabel *Label5, *Label1;
    QLineEdit *TXTDT1, *txtdt2, *TXTRDTW, *Text2;
    QTableWidget *MF3;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6, *Command7;

    GridCellEditor &grid() const { return *m_grid; }

protected:
    void load() override;
    bool keyPressOn(QWidget *control, QKeyEvent *event) override;

private:
    void buildControls();
    void setTabOrders();
    // The grid's list in the printed layout, printed or shown.
    void putOut(bool preview);

    GridCellEditor *m_grid = nullptr;
    QuickDateBox *m_dates = nullptr;
    register_range::Range m_listed; // the range the grid lists
};
