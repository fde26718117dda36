#pragma once
#include "billing/print/bill_printing.h"
#include "billing/window/bill_window.h"
#include "billing/dues/dues_receipt.h"

#include <optional>

// The dues collection window: a saved bill found by its reference (and bill
// date where references restart each day), its lines, totals and what was
// received on it so far; the amount paid now is recorded as a receipt with
// the bill's new due, and the bill is printed or previewed with the new
// balance. It carries the bill windows' header, grid and pick lists.
class FRMDUECOL : public BillWindow
{
    Q_OBJECT
public:
    explicit FRMDUECOL(Context &context);

    void BLPT();               // marks a bill as printed
    void CLEAR_FIELDS();       // ready for the next collection
    void TOTCAL() override;    // the bill total from the grid
    void FCLEAN();             // empties every line of the grid
    bool SAVE();               // records the receipt; false when refused or failed (the person has been told)
    void SUNCAL();             // net, paid so far and due after the payment typed now
    void BILLGEON();           // the number shown before a bill is found

    qint16 &lastMatch() override;
    float rateOf(const QSqlRecord &test) const override; // always the general price
    QWidget *afterDoctor() const override;
    DiscountBase discountBase() const override { return {TOT2, false}; } // an amount off the bill total
    // A payment typed on a found bill and not yet recorded.
    bool holdsUnsavedWork() const override;

    QLineEdit *TXTRDT1 = nullptr; // the dues collection date

    // Window values: they keep their values while the program runs.
    qint64 TOT2 = 0;
    float TDISAMT = 0.0f;
    qint64 TPAYOB = 0, TPAY2 = 0, TOTPAY = 0, TPAYCU = 0, stot = 0, TDUES = 0, GC = 0;

    // The bill the last lookup found, until the window is cleared for the next one.
    std::optional<qint64> foundBill() const { return m_found ? std::optional(m_found->number) : std::nullopt; }

protected:
    void load() override;
    bool keyPressOn(QWidget *control, QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void leaveGrid() override;

private:
    void buildControls();
    void setUpPickers();
    void resetControls();
    void fillLists();
    bool headerKey(QWidget *control, QKeyEvent *event);
    bool totalsKey(QWidget *control, QKeyEvent *event);
    void titleEntered();
    void takeTitle();

    // The lookup: by the reference (and bill date), or by an unlocked bill number.
    void findByReference();
    void findByNumber();
    void showBill(qint64 billNumber);
    void takeTotalBox();

    // PRINT and PRINT PREVIEW: the receipt recorded once, then the bill put out.
    void print(bool preview);
    bool foundBillStands();
    // Whether the reference box (with the bill date box where references
    // restart each day) and an unlocked bill-number box still name the bill
    // found: what was typed over them since is looked up, as Enter does,
    // before anything is recorded or put out.
    bool boxesNameFoundBill() const;

    std::optional<dues_receipt::Bill> m_found;
    // The bill found, as the window shows it (with it, its due): what its
    // receipt and its print are checked against. Set with m_found.
    shown_bill::Identity m_shown;
    bool m_recorded = false; // the payment of this lookup is recorded
    qint16 m_lastMatch = 0;  // the list position of the pickers' last type-ahead match
    bill_printing::BillPrinting m_printing{context(), this};
};
