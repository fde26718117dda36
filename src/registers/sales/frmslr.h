#pragma once
#include "billing/pickers/party_typing.h"
#include "output/workbooks/workbook_output.h"
#include "registers/bills/register_range.h"
#include "registers/workbooks/register_workbooks.h"
#include "ui/form_base.h"

#include <functional>
#include <optional>

class GridCellEditor;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTableWidget;
class QUrl;
class Database;
struct Settings;
class ReportLayout;
class ReportRows;

// The sale register: a date range, a user, a doctor or company and a sales
// person or party, and one register per button: the sales workbooks bill by
// bill and bill and test, the doctor-wise or company-wise business workbook
// with the cut of its party, and the order slips on screen. QUIT goes back to the
// utilities list.
class FRMSLR : public FormBase
{
    Q_OBJECT
public:
    explicit FRMSLR(Context &context);

    // The window's procedures.
    void DR_SALE();    // the doctor-wise business workbook
    void D_LIC_SALE(); // the company-wise business workbook
    void ITCAL();      // the order-slip summary, previewed
    void ITCAL_D();    // the order-slip details of every test, or of the test in TEXT2, previewed
    void SLRCAL();     // the grid register (no button runs it)

    // The buttons.
    void Command5_Click();  // BILL WISE IN EXCEL
    void CMD_BL_IT_Click(); // BILL & ITEM IN  EXCEL
    void Command6_Click();  // DOCTOr/COMPANY: doctor-wise, or company-wise in the business mode
    void Command4_Click();  // CLEAR DATA (never shown)
    void Command1_Click();  // BILL WISE PURCHASE/EXPENSE
    void Command3_Click();  // ITEM WISE PURCHASE/EXPENSE
    void Command11_Click(); // PROFIT &    LOSS
    void Command7_Click();  // CLEAR EXCEL SHEET

    // Opens a written workbook; the desktop's program unless replaced.
    std::function<bool(const QUrl &)> openWorkbook = openWithDesktop;

    QLabel *Label5, *Label1, *Label24, *Label7, *Label3, *Label2;
    QLineEdit *TXTDT1, *txtdt2, *TXTUSER, *TXTINV, *TXT_SALES_PER, *TEXT2;
    QListWidget *List3, *DLIST, *List1;
    QTableWidget *MF3;
    QGroupBox *Frame1, *Frame2;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6, *Command7, *Command8, *Command9,
        *Command10, *Command11, *CMD_BL_IT;

    GridCellEditor &grid() const { return *m_grid; }

    // What the doctor and sales person boxes hold while typed in: the
    // window's own, which no other window's typing, load or save changes.
    PartyTyping party;

protected:
    void load() override;
    bool keyPressOn(QWidget *control, QKeyEvent *event) override;

private:
    void buildControls();
    void buildButtons();
    void setTabOrders();
    void fillLists();
    void showButtonsBySettings();
    void takeUser();

    // The range of the date boxes, handed on in DATE_FROM and DATE_TO;
    // nothing, the person told, when a box holds no date.
    std::optional<register_range::Range> range();
    using MakeWorkbook =
        std::function<std::optional<Workbook>(Database &, const register_workbooks::Progress &)>;
    // Makes a workbook under a progress dialog, and saves and opens it; tells
    // `empty` when there was nothing to write.
    void writeRegister(const QString &baseName, const QString &empty, const MakeWorkbook &make);
    void businessSheet(BusinessSheet::Kind kind);
    using PurchaseWorkbook = std::optional<Workbook> (*)(Database &, const Settings &, const register_range::Range &);
    // A purchase workbook of the range; "NO DATA FOUND" when it holds no purchase.
    void purchaseWorkbook(const QString &baseName, PurchaseWorkbook make);
    void preview(const QString &layoutName, ReportRows rows, const std::function<void(ReportLayout &)> &fill);

    GridCellEditor *m_grid = nullptr;
};
