#pragma once
#include "billing/bill/bill_lines.h"
#include "billing/print/bill_print_fill.h"
#include "billing/bill/bill_totals.h"
#include "billing/pickers/party_typing.h"
#include "ui/form_base.h"
#include "ui/grid_cell_editor.h"

#include <QDate>
#include <functional>
#include <optional>

class AmountBoxes;
class Database;
namespace bill_load {
struct Found;
}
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
    // Escape: hides the first open list of doctors, tests, age units and sexes,
    // and asks whether to leave for the main screen (Enter alone answering No
    // while the window holds work that leaving would lose).
    void ES_CALL2();
    // Work typed on the window that leaving it would lose.
    virtual bool holdsUnsavedWork() const { return false; }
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
    // Where the focus goes when a handler puts away `putAway`, the control
    // that has it: the handler's own next field `usual`, unless the window
    // hands on by its tab order.
    virtual QWidget *afterPutAway(QWidget * /*putAway*/, QWidget *usual) const { return usual; }
    // What the discount box is a discount of: the gross, and whether the box
    // holds a percent of it (else an amount).
    struct DiscountBase
    {
        qint64 gross = 0;
        bool percent = false;
    };
    virtual DiscountBase discountBase() const = 0;
    // The last grid column the person works on; columns after it carry
    // values the window keeps without showing them.
    int lastShownColumn() const;

    // Header.
    QLineEdit *txtkot = nullptr, *TXTRDT = nullptr, *TXTREF = nullptr, *TXTRDTW = nullptr, *TXTSAMP = nullptr,
              *txtmr = nullptr, *txtname = nullptr, *txtage = nullptr, *txtyfm = nullptr, *TXTINV = nullptr,
              *TXTPASS = nullptr;
    QListWidget *SAMPLIST = nullptr, *List4 = nullptr, *List2 = nullptr, *List3 = nullptr, *DLIST = nullptr,
                *List1 = nullptr, *List5 = nullptr;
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

    // The window's own: what its party boxes hold while typed in, and the
    // bill's gross total, a whole number, which its discount is checked
    // against. No other window's load, save or typing changes them.
    PartyTyping party;
    qint64 BILL_TOTAL = 0;

protected:
    // QUIT leads to `home`, leaveFor to the window it names.
    void setUpLeaving(const QString &home);
    // Leaving the window for `next`; `asked`: the person has answered the quit
    // question. `handOver` runs once the window has gone, before `next` shows.
    void leaveFor(const QString &next, bool asked = false, std::function<void()> handOver = {});
    // Escape in the name box: leaves at once for the main screen.
    void leaveFromName();
    // Of the bills a reference found, the one to take: the only one, or the
    // one the person chooses; nothing when none was found or chosen.
    std::optional<qint64> chooseBill(const QList<bill_load::Found> &found);
    // The total box's own form, "#######.00": shown on every change the
    // window makes and when the person leaves the box, not while a figure is
    // typed in it (so "1234.5" can be typed key by key).
    void formatTotalBox();
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The totals boxes TOTAL, DISCOUNT and AMOUNT PAID read as money
    // (ui/amount_boxes.h); a window adds its own to m_amounts. The discount
    // box refuses a discount more than the bill, the paid box a payment that
    // would be stored as nothing (see watchWholeRupees). Call after
    // installConventions().
    void watchAmounts();
    // A box of an amount the bill stores in whole rupees, named `name` in its
    // refusal: refused, besides what every money box refuses, when it holds
    // an amount above 0 that would be stored as nothing (".5" is 0).
    void watchWholeRupees(QLineEdit *box, const QString &name);
    AmountBoxes *m_amounts = nullptr;
    bool m_quitAsked = false;

    // Makes the grid editor over MF2 and TEXT2 with `columns` columns; Enter
    // on `lineEnd` goes on to the next line and sums the grid again; a line
    // typed under an empty one is refused with the gap message in `gapForm`.
    void setUpBillGrid(int columns, int lineEnd,
                       GridCellEditor::GapNumber gapForm = GridCellEditor::GapNumber::Directly);
    // A key on a line reading "NO" (the end of a loaded bill's lines): the
    // person is told `message` and the total box takes the focus, the key
    // then going on as on any line where `keyGoesOn`, else doing nothing
    // more than put the test list and the grid's box away; with no message
    // only Enter acts there, putting them away and going on to the total.
    void setEndMark(const QString &message, bool keyGoesOn)
    {
        m_endMarkMessage = message;
        m_endMarkKeyGoesOn = keyGoesOn;
    }
    // The bill is emptied for the next one: number "0", patient, centre and
    // doctor, the totals boxes at "0" and their labels empty, and the lines
    // from line 1 down to the first empty one (columns 1 to 8).
    void clearBillFields();
    // TOTCAL's walk: the grid's lines summed (LINE_AMOUNT the last amount),
    // then the cursor left on the amount of the first free line.
    bill_totals::Gross sumLines();
    void placeAfterSum(const bill_totals::Gross &gross);
    void writeLines(const QList<bill_lines::Line> &lines);
    void paintCell(int row, int column, const QColor &colour);
    // Moves the focus as the window's own handlers do.
    void moveFocus(QWidget *target);
    // Shows a pick list over the window with its first entry selected.
    static void showList(QListWidget *list);
    // Enter on the title list: the chosen title into the title box and
    // CUR_TITLE, the list hidden; returns the title.
    QString takeListedTitle();
    // Enter on the age units: the unit goes before a sex alone.
    void takeAgeUnit();
    // The usual titles give the sex marker "/M" or "/F", compared with their
    // trailing blank as the fixed title list gives them; other titles leave it.
    void markSexOfTitle(const QString &title);
    // The age units and sexes, and (`fixedTitles`) the usual titles.
    void fillFixedLists(bool fixedTitles);
    // The doctor list: " SELF", then the doctors, letters compared without regard to case.
    void fillDoctors(Database &db);
    // The collection centres after the blank entry, and the test heads.
    void addCentresAndHeads(Database &db);
    // Enter on a test head: the test list holds that head's tests alone.
    void takeHead();
    // F10 in the name box: the password box, to open the bill-number box.
    void openPasswordBox();
    // Enter in the password box: the right password opens the bill-number box.
    void unlockBillNumber();
    // While OVERTYPE is set, a typed character replaces the one at the cursor.
    void overtype(QLineEdit *box, QKeyEvent *event);
    // Enter in the password box, and the age box and its age-unit list's keys;
    // true when the key was taken.
    bool ageOrPasswordKey(QWidget *control, QKeyEvent *event);
    // The boxes and labels a printed bill shows.
    virtual bill_print_fill::BillScreen billScreen() const;
    // The date a date box holds, if it holds one it takes (date_box::dateIn).
    std::optional<QDate> dateIn(const QLineEdit *box) const;
    // Before a save or print: the date a date box holds, when it is one it
    // takes, which the box then shows as dd/mm/yyyy. Else the person is told
    // why (a text that is no date only when `unreadable` is given, as that
    // message), the focus goes back to the box, and nothing.
    std::optional<QDate> takeDate(QLineEdit *box, const std::optional<QString> &unreadable);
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
    GridCellEditor::GapNumber m_gapForm = GridCellEditor::GapNumber::Directly;
    QString m_endMarkMessage = QStringLiteral("MF2 KEYPRESS");
    bool m_endMarkKeyGoesOn = true;
    QString m_leaveFor;
    std::function<void()> m_handOver;
};
