#pragma once
#include "billing/bill/bill_discount.h"
#include "billing/bill/bill_lines.h"
#include "billing/bill/bill_load.h"
#include "billing/print/bill_printing.h"
#include "billing/bill/bill_save.h"
#include "billing/bill/shown_bill.h"
#include "billing/window/bill_window.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <optional>

class GridCellEditor;
class QuickDateBox;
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
// design for several windows, each set apart by its Design: new bills
// (FRMBILL); the reopening of a saved bill to change or cancel it
// (FRMBILLed); the bill edit window, which rewrites a saved bill (FRMBILLE);
// the bill delete window (FRMBILLD); the bill cancel window (rm).
class FRMBILL : public BillWindow
{
    Q_OBJECT
public:
    enum class Mode { NewBill, EditAndCancel, BillEdit, BillDelete, BillCancel };

    // What sets one window of this design apart from the others.
    struct Design
    {
        enum class Fields {
            // The billing window's: patient types priced by type, titles and
            // their sexes from GN_MAST, mobile number, medical date, collection
            // charge, sales person, test groups, investigation line, the
            // UTILITY and REPORT buttons; the discount a percent where D_DIS_PER
            // says so.
            Billing,
            // The saved-bill windows' (laid out as the dues window): collection
            // centres as sample sources (tests at the general price), the fixed
            // titles with their sexes, the UHID, the test heads List5; the
            // discount an amount. A loaded bill's lines end in "NO" and its
            // doctor stands confirmed; the grid shows the columns to the
            // doctor's percent and carries the others as loaded.
            SavedBill,
            // The cancel window's: as the saved-bill windows', but above the
            // grid only the bill number, date, name, sample source and doctor;
            // the name as typed, the sample source a plain box whose Enter
            // opens the doctor list; a loaded bill's lines as stored, without
            // an end mark, its total their sum.
            BillByNumber,
        };
        enum class Reference {
            MustBeFree,    // new bills: the reference may not be another bill's on the bill date
            LoadsWhenLeft, // leaving the box loads the bill it names (on the bill date where D_REF_DT says so)
            LoadsOnEnter,  // Enter loads the bill of that reference and bill date
            ByBillNumber,  // no reference: leaving the bill-number box loads the bill it names, its lines by test number
        };
        // What the buttons under the grid do with the bill on the window.
        enum class Action {
            Save,   // PRINT PREVIEW and PRINT save the bill and put it out
            Delete, // PRINT PREVIEW is DELETE: the loaded bill goes with its saved reports; no PRINT
            Cancel, // PRINT is CANCEL: the loaded bill's lines are marked cancelled, nothing else
                    // changes; PRINT PREVIEW shows the bill as stored, with its lines' remark
        };

        QString name;                    // the window's name
        QString title;                   // its caption
        int width = 18000;               // twips, the window being 12000 high at the top left
        Fields fields = Fields::Billing;
        Reference reference = Reference::MustBeFree;
        Action action = Action::Save;
        QString referenceCaption = QStringLiteral("Ref No.");
        bool uhid = true;                // the saved-bill windows' UHID box
        bool proposesNumbers = true;     // the next bill and reference numbers on opening and after each bill
        bool cancels = false;            // CANCEL; with D_EDFM below 1 the window only cancels
        bool administratorStamp = false; // the rows carry the administrator identity, else the login identity
        bill_save::Checks checks;        // what refuses a bill, and the message
        bool offersPrints = true;        // PRINT PREVIEW asks "PRINT BILL" and offers the slips; else
                                         // shows the bill at once and empties the window
        QString endMarkMessage = QStringLiteral("MF2 KEYPRESS"); // see BillWindow::setEndMark
        bool endMarkKeyGoesOn = true;
        bool asksBeforeDiscarding = true; // leaving a bill changed and not saved asks first
        bool figuresAtLoad = true;        // a loaded bill's discount, net, due and refund are worked out at once
        bool deleteOrCancelFigures = false; // SUNCAL as bill_totals::deleteOrCancelFigures works it out
        bool upUnlocksBillNumber = true;  // Up released in the bill date box opens the bill number for "ADM"
        // Where a handler puts away the control that has the focus, the
        // focus goes on to the next control of the tab order that can take
        // it, not to the handler's own next field.
        bool handsOnByTabOrder = false;
        QStringList tabOrder;             // the controls' names, in the order Tab goes through them
    };
    static Design designOf(Mode mode);

    explicit FRMBILL(Context &context, Mode mode = Mode::NewBill);
    Mode mode() const { return m_mode; }
    const Design &design() const { return m_design; }

    // The window's procedures.
    void LB_TX_PO();     // captions and boxes the settings show or hide
    void CLEAR_FIELDS(); // ready for the next bill
    void TOTCAL() override; // the gross total of the grid
    bool SAVE();         // stores the bill; false when refused or failed (the person has been told)
    // Discount, collection charge, net, due and refund; false, nothing worked
    // out, when the discount is more than the bill (the person told, the
    // focus in the discount box).
    bool SUNCAL();
    void BILLGEON();     // proposes the next bill and reference numbers
    void SEND_Click();      // sends the message box to the mobile number
    void cmd_clear_Click(); // empties the message box
    // New bills: the message lists the bill's tests as they now stand.
    void messageFollowsTests();
    // New bills: checks the reference; edit mode: loads its bill when the
    // reference (or the day, where references count per day) changed, or
    // its bill is no longer stored as shown.
    void TXTREF_LostFocus();
    void CMDDEL_Click();     // cancels the loaded bill
    // The cancel window: leaving the bill-number box loads the bill it names
    // when that is not the bill on the window, or is no longer stored as shown.
    void txtkot_LostFocus();
    // DELETE: the loaded bill, asked first, with its saved reports.
    void deleteLoadedBill();
    // The cancel window's CANCEL: the loaded bill's lines marked "CANCELLED", asked first.
    void cancelLoadedBill();
    // The cancel window's PRINT PREVIEW: the loaded bill as stored, with its lines' remark.
    void previewMarkedBill();

    // Header (the rest is the bill windows' own).
    QLineEdit *TXTMDT, *TXTCOL_CH, *txtmob, *TXTUHID, *TEXTA, *TXTGP, *TXTINVD;
    QListWidget *List6;
    QLabel *LBL_DT, *LBL_MED_DT, *LBL_MOB, *LBL_EXFL, *lbl_ts_gp, *lblrefpp;
    // Totals and payment.
    QLineEdit *TXT_SALES_PER;
    QLabel *LBLDIS_C, *LBLCOL_CH, *LBL_PAID;
    // The edit windows, beside the amount paid: the money handed back on the
    // loaded bill since it was made, with the dues collected on it.
    QLabel *LBL_AMT_REFUNDED;
    // Buttons and the message to the patient.
    QPushButton *CMDDEL, *CMDUT, *Command4, *SEND, *cmd_clear;
    QPlainTextEdit *TXT_MSG;

    // Window values: they keep their values while the program runs.
    qint64 GC = 0;         // the bill number last proposed
    float TDISAMT = 0.0f;  // the discount in money
    double AMT_TOT_O = 0;  // the amount of the lines sent to an outside laboratory
    qint16 I1 = 0;         // the list position of the last type-ahead match
    QString MSG_IT;        // the short name of the test just added
    // The list position of the last type-ahead match: I1, in either mode.
    qint16 &lastMatch() override;
    // The price column the patient type box chooses.
    float rateOf(const QSqlRecord &test) const override;
    QWidget *afterPutAway(QWidget *putAway, QWidget *usual) const override;
    // New bills: the test's short name goes into the message to the patient.
    void testTaken(const QSqlRecord &test) override;
    bool holdsUnsavedWork() const override;
    // The window holds a stored bill, loaded or saved, whose money stands as stored.
    bool holdsStoredBill() const { return m_savedBill.has_value(); }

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
    // The saved-bill windows: their controls where the dues window has them,
    // under its captions.
    void arrangeSavedBill();
    // The billing window's own fields away, the saved-bill windows' shown.
    void showSavedBillFields();
    void setUpGrid();
    void setUpPickers();
    void setTabOrders();
    void resetControls();
    void fillLists();
    void applyEditSwitch();

    // The boxes that hold the bill: every box of the window the person can
    // type into, but the one that names the bill to load (the edit windows'
    // reference, the cancel window's bill number), those whose text goes
    // elsewhere or is no part of a bill (the password, the grid's search and
    // cell boxes, the quick date box over the bill date) and the tests' short
    // names, which every sum and save writes from the lines. A box added to
    // the window is one of them unless set apart here.
    QList<const QLineEdit *> billBoxes() const;
    // The bill as the window shows it, to tell a bill typed or changed since
    // it was loaded, saved or emptied: the boxes' texts and the lines.
    struct TypedBill
    {
        QHash<const QLineEdit *, QString> boxes;
        QList<QStringList> lines;
    };
    TypedBill billOnWindow() const;
    void rememberBillAsStored();
    // Whether a box or a line differs from the bill as loaded, saved or
    // emptied; a box `passedOver` aside.
    bool holdsUnsavedBill(const QLineEdit *passedOver = nullptr) const;
    bool escapeAsks(QWidget *control) const;
    // REPORT: what the laboratory report window takes of the bill on the window.
    void handOverToReport();

    // The patient header and the dates.
    bool headerKey(QWidget *control, QKeyEvent *event);
    bool listOnKey(QKeyEvent *event, QListWidget *list);
    bool ageSexKey(QKeyEvent *event);
    void titleEntered();
    void takeTitle();
    void nameEntered();
    bool billByNumberKey(QWidget *control, QKeyEvent *event);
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
    // What SUNCAL works the figures out from: the total, the boxes as typed
    // and the receipts recorded on the loaded bill, with its stored payment.
    bill_totals::Entry figuresEntry() const;
    // The receipts recorded on the loaded bill (none without one) taken as
    // the window's, and what of them was handed back shown beside the paid box.
    void takeReceipts(const shown_bill::Receipts &receipts);
    // All paid on the loaded bill: `paid` at the desk and the receipts taken.
    void showPaidSoFar(double paid);
    DiscountBase discountBase() const override;
    void takeTotalBox();
    void showGross(const bill_totals::Gross &gross);
    bool settleFigures();
    // How the billing window reads a discount the setting D_DIS_PER says; the
    // saved-bill windows read an amount.
    bool percentBySetting() const;
    // The window ready for a bill of its own: its discount read as the
    // setting says now, kept so until the next bill, and no stored discount.
    void discountBySetting();
    // The discount box's caption says how the box is read.
    void showDiscountWay();

    // Saving.
    void printTrigger(PrintTrigger trigger);

    // The edit mode's saved bill: loading and cancelling.
    // Runs `work` once the focus has settled after leaving a box, unless a
    // message box or pop-up took it, the window is gone, or the window was
    // emptied for a load meanwhile: the button the focus went to has already
    // loaded what the box names, and maybe acted on it.
    void afterLeaving(QFocusEvent *event, void (FRMBILL::*work)());
    void checkReference();
    // Whether a load may go over the window: changes typed to its saved
    // bill and not saved go only when the person says so, asked whether the
    // bill is loaded again as it now stands (`sameBill`) or another bill.
    // Where bills are found by reference and day, the date box names the
    // bill to load as the reference does, and counts as no change here.
    // When not, the window stays as typed, the reference box (with the date
    // box, where that names the bill too) naming its bill.
    bool mayLoadOverTypedBill(bool sameBill);
    // Leaving the reference box of the edit mode: the bill its reference
    // names (with the bill date where references count per day) loaded as
    // it now stands. Naming again the bill on the window that is stored no
    // more, the person is told so once, asked nothing, and the window
    // emptied; naming it on a day no bill holds its reference on, the window
    // keeps it, for the save to store on that day.
    void loadReference();
    // Enter in the reference box: the bill of that reference and bill date
    // (the person choosing when several have it) is loaded; without one the
    // person is told and the window keeps what it shows, unless that is the
    // bill named and it is stored no more: then the person is told so, once,
    // and the window is emptied.
    void loadReferenceOnEnter();
    // When the boxes name the bill on the window and it is stored no more:
    // the person is told so, once, and the window emptied whole, as every
    // load empties it, so that nothing of that bill is saved and the window
    // answers as an empty one; true then.
    bool toldShownBillGone();
    // The bills the reference box names; nothing when the database failed (the person has been told).
    std::optional<QList<bill_load::Found>> billsOfReference();
    // Edit mode: the bill the reference box (with the bill date box where
    // references count per day) names is the one on the window (a bill named
    // but not yet loaded is loaded now).
    void settleReference();
    // What a load does with a cancelled bill.
    enum class CancelledBill {
        Refused, // in the windows that rewrite the bill they load: the person is told, nothing is shown
        Shown,   // the bill the window has just cancelled, shown as stored
    };
    // True when the bill was loaded onto the window.
    bool loadBill(qint64 billNumber, CancelledBill cancelled = CancelledBill::Refused);
    // The edit mode, which rewrites the bill it loads, loads no cancelled bill.
    bool refusesCancelledBills() const;
    // The bill on the window is stored no more (deleted on another desk, or
    // by a restore): its number names no line. False without a bill, or when
    // the database failed (the person has been told).
    bool shownBillGone();
    // What names a bill: its reference, with its day where bills are found
    // by reference and day.
    struct NamedBill
    {
        QString reference;
        std::optional<QDate> day;
        bool operator==(const NamedBill &) const = default;
    };
    NamedBill nameOf(const QString &reference, const std::optional<QDate> &day) const;
    // What the reference and bill date boxes name.
    NamedBill namedBill() const;
    // The boxes name the bill on the window.
    bool namesShownBill() const;
    // The boxes name the bill on the window on another day that no stored
    // bill holds its reference on: that bill's day corrected, not another
    // bill named.
    bool namesShownBillOnFreeDay(const QList<bill_load::Found> &found) const;
    // Whether the bill on the window is still stored as the window shows it,
    // so that naming it again leaves the window as it is; otherwise naming it
    // again loads it as it now stands. A cancelled bill stands nowhere it
    // would be refused, so the window's own CANCEL is told when the bill is
    // named again. True without a bill, or when the database failed (told).
    bool shownBillStands();
    // The cancel window: the bill the bill-number box names is the one on
    // the window (a number typed but not yet loaded is loaded now); false,
    // the person told, when no bill is loaded.
    bool settleBillNumber();
    // The cancel window: the bill whose number the bill-number box holds,
    // its lines by test number; "BILL/REG. NO NOT FOUND" when there is none.
    void loadTypedNumber();
    // Before DELETE or CANCEL: without a loaded bill the person is told
    // `noBill` and the focus goes to `box`; else the question is asked.
    bool askAboutLoadedBill(bool loaded, const QString &noBill, QWidget *box, const QString &question);
    void clearForLoad();
    // The window holds no stored bill: nothing of one is saved over, checked
    // against or counted as received.
    void forgetStoredBill();
    void showLoaded(const bill_load::Loaded &bill);
    void clearSalesPerson();

    // The message to the patient.
    void startMessage();
    void composeGreeting();
    void messageFollowsReference();
    QString testsForMessage() const;

    // Printing the saved bill.
    void offerPrints(PrintTrigger trigger);
    void printSavedBill();
    // After the edit mode's PRINT: the bill's money on the window as the save stored it.
    void showStoredMoney();
    // PRINT PREVIEW of the windows that show the bill at once: the bill
    // shown, then the window emptied for the next (with the next numbers
    // where the window proposes them; else the grid stays closed until a
    // bill is loaded).
    void previewSavedBill();
    bill_printing::BillScreen billScreen() const override;

    bool newBills() const { return m_design.reference == Design::Reference::MustBeFree; }
    bool billingFields() const { return m_design.fields == Design::Fields::Billing; }
    bool byNumber() const { return m_design.fields == Design::Fields::BillByNumber; }
    // The fields of the cancel window away, its buttons' captions set.
    void showBillByNumberFields();
    // A reference names a bill of the bill date (the window's rule, or D_REF_DT).
    bool referencesPerDay() const;

    const Mode m_mode;
    const Design m_design;
    TypedBill m_billAsStored;
    bool m_totalTyped = false; // a total typed into the total box stands until the grid is summed again
    // The discount box holds a percent of the total: as the loaded bill's
    // discount was given, else as the setting said when the bill was begun.
    bool m_percentDiscount = false;
    std::optional<bill_discount::Stored> m_storedDiscount; // the loaded bill's discount as it stores it
    // What the message holds of the bill: the tests listed and where (-1: the
    // person rewrote that part), and the reference of the greeting.
    QString m_messageTests;
    qsizetype m_messageTestsAt = -1;
    std::optional<QString> m_greetingReference;
    std::optional<qint64> m_savedBill; // the bill on screen as saved or loaded, until the next bill
    std::optional<bill_save::Money> m_storedMoney; // that bill's money as loaded or saved
    // Edit mode: what the reference box named (with the bill date box where
    // bills are found by reference and day) at the last load, save or
    // proposal; leaving the box naming it still loads nothing.
    std::optional<NamedBill> m_loadedName;
    std::optional<QString> m_loadedNumber;    // cancel window: the bill-number box's text at the last load
    // What Enter last found no stored bill for, the window holding none: the
    // check on leaving the reference box does not speak of it again.
    std::optional<NamedBill> m_toldUnfound;
    // The bill as loaded or last saved: what SAVE replaces, DELETE deletes and CANCEL cancels.
    std::optional<shown_bill::Identity> m_shownBill;
    bool m_shownCancelled = false; // the bill on the window was cancelled when it was loaded
    // Whether the grid takes typing as the window opened (closed where the
    // window only cancels): every load opens or closes it so again, whatever
    // a print closed on the bill before.
    bool m_gridAsOpened = true;
    quint64 m_loads = 0;           // the times the window was emptied for a load
    quint64 m_loadsAtPress = 0;    // m_loads when PRINT or PRINT PREVIEW was last pressed
    QList<QWidget *> m_tabOrder;
    QuickDateBox *m_quickDate = nullptr;
    shown_bill::Receipts m_receipts;   // recorded on the loaded bill since it was made
    std::optional<qint64> m_storedPaid; // the amount paid the loaded bill stores
    bill_printing::BillPrinting m_printing{context(), this};
};
