#pragma once
#include "billing/bill_lines.h"
#include "billing/bill_load.h"
#include "billing/bill_printing.h"
#include "billing/bill_window.h"

#include <optional>

class GridCellEditor;
namespace bill_totals {
struct Gross;
}
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// The billing window: a patient header, the bill grid of test lines, the
// totals and payment, and the print buttons that save the bill. One window
// design in two modes: new bills (FRMBILL), and the reopening of a saved bill
// to change or cancel it (FRMBILLed).
class FRMBILL : public BillWindow
{
    Q_OBJECT
public:
    enum class Mode { NewBill, EditAndCancel };

    explicit FRMBILL(Context &context, Mode mode = Mode::NewBill);
    Mode mode() const { return m_mode; }

    // The window's procedures.
    void LB_TX_PO();     // captions and boxes the settings show or hide
    void CLEAR_FIELDS(); // ready for the next bill
    void TOTCAL() override; // the gross total of the grid
    bool SAVE();         // stores the bill; false when refused or failed (the person has been told)
    void SUNCAL();       // discount, collection charge, net, due and refund
    void BILLGEON();     // proposes the next bill and reference numbers
    void SEND_Click();      // sends the message box to the mobile number
    void cmd_clear_Click(); // empties the message box
    // New bills: the message lists the bill's tests as they now stand.
    void messageFollowsTests();
    void TXTREF_LostFocus(); // new bills: checks the reference; edit mode: loads its bill when it changed
    void CMDDEL_Click();     // cancels the loaded bill

    // Header (the rest is the bill windows' own).
    QLineEdit *TXTMDT, *TXTCOL_CH, *txtmob, *TXTUHID, *TEXTA, *TXTGP, *TXTINVD;
    QListWidget *List6;
    QLabel *LBL_DT, *LBL_MED_DT, *LBL_MOB, *LBL_EXFL, *lbl_ts_gp, *lblrefpp;
    // Totals and payment.
    QLineEdit *TXT_SALES_PER;
    QLabel *LBLDIS_C, *LBLCOL_CH, *LBL_PAID;
    // Buttons and the message to the patient.
    QPushButton *CMDDEL, *CMDUT, *Command4, *SEND, *cmd_clear;
    QPlainTextEdit *TXT_MSG;

    // Window values: they keep their values while the program runs.
    qint64 GC = 0;         // the bill number last proposed
    float TDISAMT = 0.0f;  // the discount in money
    double AMT_TOT_O = 0;  // the amount of the lines sent to an outside laboratory
    qint16 I1 = 0;         // the list position of the last type-ahead match
    QString MSG_IT;        // the short name of the test just added
    // The list position of the last type-ahead match: I1 in new bills, the
    // program-wide TA_INDEX in edit mode.
    qint16 &lastMatch() override;
    // The price column the patient type box chooses.
    float rateOf(const QSqlRecord &test) const override;
    // New bills: the test's short name goes into the message to the patient.
    void testTaken(const QSqlRecord &test) override;

protected:
    void load() override;
    void activated() override;
    bool mayQuit() override;
    bool keyPressOn(QWidget *control, QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class PrintTrigger { Print, Preview, DiscountF2 };

    // Layout and set-up.
    void buildControls();
    void buildHeader();
    void buildGridArea();
    void buildTotals();
    void buildButtons();
    void setUpGrid();
    void setUpPickers();
    void setTabOrders();
    void resetControls();
    void fillLists();
    void applyEditSwitch();

    // The bill as the window shows it, to tell a bill typed or changed since
    // it was loaded, saved or emptied.
    QStringList billOnWindow() const;
    void rememberBillAsStored();
    bool holdsUnsavedBill() const;
    bool escapeAsks(QWidget *control) const;

    // The patient header and the dates.
    bool headerKey(QWidget *control, QKeyEvent *event);
    bool listOnKey(QKeyEvent *event, QListWidget *list);
    bool ageSexKey(QKeyEvent *event);
    void titleEntered();
    void takeTitle();
    void nameEntered();
    QWidget *afterBillDate() const;
    void dateLeft(QLineEdit *box, QFocusEvent *event);
    void keyReleased(QWidget *control, QKeyEvent *event);

    // The grid.
    void leaveGrid() override;
    void linesChanged() override;
    void markLine();

    // Totals and payment.
    bool totalsKey(QWidget *control, QKeyEvent *event);
    void amountEntered(QLineEdit *box, QWidget *next);
    void takeTotalBox();
    void showGross(const bill_totals::Gross &gross);
    void settleFigures();

    // Saving.
    void printTrigger(PrintTrigger trigger);

    // The edit mode's saved bill: loading and cancelling.
    void referenceLeft(QFocusEvent *event);
    void checkReference();
    void loadReference();
    // Edit mode: the bill the reference box names is the one on the window
    // (a reference typed but not yet loaded is loaded now).
    void settleReference();
    void loadBill(qint64 billNumber);
    void clearForLoad();
    void showLoaded(const bill_load::Loaded &bill);

    // The message to the patient.
    void startMessage();
    void composeGreeting();
    void messageFollowsReference();
    QString testsForMessage() const;

    // Printing the saved bill.
    void offerPrints(PrintTrigger trigger);
    void printSavedBill();
    bill_printing::BillScreen billScreen() const override;

    const Mode m_mode;
    QStringList m_billAsStored;
    bool m_totalTyped = false; // a total typed into the total box stands until the grid is summed again
    // What the message holds of the bill: the tests listed and where (-1: the
    // person rewrote that part), and the reference of the greeting.
    QString m_messageTests;
    qsizetype m_messageTestsAt = -1;
    std::optional<QString> m_greetingReference;
    std::optional<qint64> m_savedBill; // the bill on screen as saved or loaded, until the next bill
    std::optional<QString> m_loadedReference; // edit mode: the reference box's text at the last load or proposal
    qint64 m_received = 0;             // dues collected on the loaded bill since it was made
    bill_printing::BillPrinting m_printing{context(), this};
};
