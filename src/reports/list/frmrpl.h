#pragma once
#include "reports/shared/report_list_search.h"
#include "ui/form_base.h"

class GridCellEditor;
class QFrame;
class QLabel;
class QLineEdit;
class QTableWidget;

// The report list: what the laboratory holds for a patient, found by bill
// number, reference, name or mobile number typed into one of four boxes and
// Enter. Enter on column 1 of a line opens the line's report window (on a
// report kept without a bill, after the choice of showing it or taking it
// for a bill of its reference), F9
// blanks a line, a character typed on the grid notes it in column 8 (shown
// only), and the administrators' DELETE DATA removes a bill's data. QUIT goes
// back to the utilities list.
class FRMRPL : public FormBase
{
    Q_OBJECT
public:
    explicit FRMRPL(Context &context);

    // The searches, one per box: reference, bill number, name, mobile number.
    void RPL();
    void RPL_B();
    void RPL2();
    void RPL3();
    // F9 on a line: hands over its reference and blanks columns 1 to 7.
    void ROWDEL();

    QFrame *Frame1;
    QLabel *Label6, *Label1, *Label2, *Label4;
    QLineEdit *txtkot, *TXTREF, *TXTN, *txtmob, *TEXT2;
    QTableWidget *MF3;
    QPushButton *Command1, *Command2;

    GridCellEditor &grid() const { return *m_grid; }

protected:
    void load() override;
    bool keyPressOn(QWidget *control, QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void setUpGrid();
    void search(report_list_search::By by, const QString &key);
    void enterOnGrid();
    void openLine(int row);
    // The line's user and test handed over with its patient, and `window` shown.
    void showWindowOf(int row, const QString &window);
    // A report kept without a bill: the person chooses to see it as saved, in
    // the window of its kind, or to take it for one of the bills of its
    // reference (report_owner::billsToChoose: the bill an upgrade took it
    // off first), which the question that names both then settles; taken,
    // the line is that bill's and opens.
    void openKeptReport(int row, const kept_reports::Report &report);
    void takeKeptReport(int row, const kept_reports::Report &report, const report_owner::BillChoice &bill);
    void Command2_Click();

    GridCellEditor *m_grid = nullptr;
    // The bill of each listed line (index 0: line 1); nothing for a group head or a blanked line.
    QList<std::optional<report_list_search::Bill>> m_bills;
    // Each listed bill as it was stored when listed, by its number.
    QHash<qint64, std::optional<report_list_search::StoredBill>> m_stored;
    // The report kept without a bill each such line shows, by its index from 0.
    QHash<qsizetype, kept_reports::Report> m_kept;
};
