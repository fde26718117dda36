#pragma once
#include "output/layouts/report_rows.h"
#include "purchase/bills/purchase_bills.h"
#include "purchase/bills/purchase_totals.h"
#include "ui/form_base.h"

#include <memory>
#include <optional>

class AmountBoxes;
class ItemGrid;
class OrderEntry;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;

// The purchase entry window: one purchase or expense bill at a time, with
// its number, date and party, its lines of raw materials, and its total,
// discount, GST and net amount. Enter in "GST %" saves the bill and starts
// the next; leaving the bill number on a stored bill loads it for correction
// or deletion.
class FRMPUR : public FormBase
{
    Q_OBJECT
public:
    explicit FRMPUR(Context &context);
    ~FRMPUR() override;

    // The property holding a text box's colour as designed.
    static constexpr const char *DesignColour = "designColour";

    // The window's procedures.
    void CLEAR_FIELDS();  // ready for the next bill
    void CLEAR_FIELDS1(); // the party box to a blank
    void TBLREF();        // the counter list read again
    void BILLGEON();      // proposes the next bill number
    bool SAVE();          // stores the bill; false when refused or failed (the person has been told)
    void SUNCAL();        // discount, GST and net amount from the total and the two boxes
    void PRT();           // shows the bill on the sample slip
    void NTOWORD();       // the net amount in words
    void txtkot_LostFocus(); // loads the bill stored under the number
    void Command5_Click();   // DELETE
    void Command2_Click();   // REPRINT (hidden)
    void Command6_Click();   // TOTAL (hidden): the held order lines' totals

    ItemGrid &items() const { return *m_items; }
    OrderEntry &orders() const { return *m_order; }
    // The totals of held order lines into txttot, TXTTXP and txtnet.
    void showOrderTotals(qint64 totalPaise);
    // The gross total in paise (TOT).
    qint64 total() const { return m_total; }
    void setTotal(qint64 paise) { m_total = paise; }

    // Header.
    QLabel *Label1, *Label2, *Label3, *Label4;
    QLineEdit *txtkot, *txtdt, *txtname, *TXTTBL;
    QGroupBox *Frame2;
    QRadioButton *Option1, *Option2;
    QListWidget *wlist, *tlist;
    // Grid.
    QTableWidget *MF2;
    QListWidget *List1;
    QLineEdit *TEXT2;
    // Totals.
    QLabel *Label5, *LBLTOT, *Label6, *lbldisamt, *Label7, *LBLSVAMT, *LBLNETAMT, *Label9, *Label8;
    QLineEdit *txtdisp, *txttot, *TXTTXP, *txtnet;
    QPushButton *Command6;
    // Buttons.
    QGroupBox *Frame1;
    QPushButton *Command2, *Command4, *Command5;

    // Window values: they keep their values while the program runs.
    qint64 GC = 0;     // the bill number last proposed
    qint16 KIKAF = 0;  // 1 after a load found the bill, 0 after a new number
    QString TM;        // the time of the bill
    qint64 NUMTOT = 0; // the amount last put into words
    QString NUMP;      // the net amount in words
    qint16 PRINT_FLAG = 0;
    qint16 TYPE_PICKED = 0; // -1 once a party was picked from the party list

protected:
    void load() override;
    bool keyPressOn(QWidget *control, QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildHeader();
    void buildGridArea();
    void buildTotals();
    void setTabOrders();
    void resetControls();
    void readLists();
    void selectionChosen();
    void partyEntered();
    void dateLeft();
    void startNextBill();
    std::optional<purchase_bills::Loaded> shownBill(qint64 number) const;
    void refuseOnTheShownBill(const QString &refusal);
    bool typingNewBill() const;
    // The hidden counter box with its type-ahead over the counter list, and the party list.
    void setUpCounterBox();
    bool counterKey(QWidget *control);
    void showCounter(const QString &counter);

    ItemGrid *m_items = nullptr;
    AmountBoxes *m_amounts = nullptr; // "Disc %" and "GST %"
    std::unique_ptr<OrderEntry> m_order;
    QString m_defaultGst;                 // "GST %" as the settings row gives it
    qint64 m_total = 0;                   // TOT, in paise
    qint32 m_vaton = 0;                   // the lines with a number for a unit, from the last grid total
    purchase_totals::Figures m_figures;   // the last SUNCAL
    std::optional<purchase_bills::Loaded> m_loadedBill; // the stored bill the window shows, until the next bill
    QString m_shownNumber;                // the bill number as last looked up
    QString m_counterText, m_counterPrefix; // the counter box's typed and accepted text
    qint16 m_counterMatch = 0;
    ReportRows m_printLines;              // the lines of the last saved or loaded bill
    bool m_resetRequest = false;
};
