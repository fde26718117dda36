/*
 * Sets up the dues window, fills it at each opening and routes its keys and focus changes. The
 * constructor builds and connects the controls once; load() then resets them, fills the lists and
 * shows a provisional bill number. Keys pass through keyPressOn() to the header and totals
 * handlers, while eventFilter() adds work on leaving a control. The lookup, the receipt and the
 * printing share m_found and m_recorded with the resets here, so clearing those two ends one
 * collection and allows the next.
 */
#include "billing/dues/frmduecol.h"

#include "billing/bill/bill_item_lookup.h"
#include "billing/bill/bill_load.h"
#include "billing/pickers/doctor_picker.h"
#include "billing/pickers/patient_type_picker.h"
#include "billing/pickers/test_picker.h"
#include "common/dates.h"
#include "common/numbers.h"
#include "data/database.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "data/settings.h"
#include "ui/grid_cell_editor.h"
#include "ui/guarded.h"
#include "ui/message_service.h"
#include "ui/twips.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableWidget>

using namespace bill_lines;

namespace {

// Serves both as the number of headings taken in load() and as the last column number in FCLEAN().
constexpr int DuesColumns = DoctorPercent; // TEST NAME to DRCP
const QColor WindowBlue(128, 128, 255);

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

// The controls must exist before the later steps connect or configure them. Lists and dates are
// left to load(), which runs the reset first.
FRMDUECOL::FRMDUECOL(Context &context) : BillWindow(context, QStringLiteral("FRMDUECOL"))
{
    setWindowTitle(QStringLiteral("DUES COLLECTION"));
    paintWindowBack(this, WindowBlue);
    buildControls();
    installConventions();
    watchAmounts();
    setUpBillGrid(DuesColumns, Amount, GridCellEditor::GapNumber::AfterBlank);
    setUpPickers();
    setPlacement({1, 1, 12000, 16000});
    setQuitButton(Command2, QuitAnswers::ClickAndFocus);
    setUpLeaving(QStringLiteral("FRMUT"));
    // Command6 previews and Command3 prints; both go through print(), so either one records the
    // payment if that has not been done yet.
    connect(Command6, &QPushButton::clicked, this, [this] { print(true); });
    connect(Command3, &QPushButton::clicked, this, [this] { print(false); });
    connect(LBLTOT, &QLineEdit::textChanged, this, &FRMDUECOL::formatTotalBox);
    // textChanged also fires when showBill() fills the box, so the session follows both typed and
    // loaded text.
    connect(txtmr, &QLineEdit::textChanged, this, [this](const QString &text) {
        paintBackground(txtmr, White);
        this->context().session.CUR_TITLE = text;
    });
    // The box turns red while its text changes and goes back to white in eventFilter() when it
    // loses the focus.
    connect(txtage, &QLineEdit::textChanged, this, [this](const QString &text) {
        paintBackground(txtage, FocusRed);
        this->context().session.CUR_AGE = text;
    });
    connect(txtyfm, &QLineEdit::textChanged, this, [this](const QString &text) {
        paintBackground(txtyfm, White);
        this->context().session.CUR_AGE_SEX = text;
    });
    // textEdited fires for the person's typing only, so filling these boxes from code does not
    // repaint them.
    for (QLineEdit *box : {TXTREF, TXTRDT, txtpay, TXTINV})
        connect(box, &QLineEdit::textEdited, this, [box] { paintBackground(box, White); });
}

void FRMDUECOL::setUpPickers()
{
    for (QListWidget *list : {List1, SAMPLIST, DLIST})
        list->setProperty("noFocusPaint", true);
    new TestPicker(*this);
    new PatientTypePicker(*this, PatientTypePicker::collectionCentres(*this));
    new DoctorPicker(*this, DoctorPicker::Rules{});
}

qint16 &FRMDUECOL::lastMatch()
{
    return m_lastMatch;
}

float FRMDUECOL::rateOf(const QSqlRecord &test) const
{
    return bill_item_lookup::rateFor(test, QStringLiteral("GENERAL"));
}

// With the grid closed after a lookup, a taken doctor hands on to the payment.
QWidget *FRMDUECOL::afterDoctor() const
{
    // The payment box is disabled when the bill found has less than 1 due or its payment is
    // already recorded; the preview button then takes the focus.
    return txtpay->isEnabled() ? static_cast<QWidget *>(txtpay) : Command6;
}

void FRMDUECOL::BLPT()
{
    // -1 marks the bill as printed; print() sets 0 before it puts a bill out.
    context().session.BILL_PRINTED = -1;
}

// The window as designed, before the opening fills it.
void FRMDUECOL::resetControls()
{
    // Clearing comes before painting because it can fire the textChanged handlers, one of which
    // paints txtage red. It also empties the title, age and sex held in the session.
    for (QLineEdit *box : findChildren<QLineEdit *>()) {
        box->clear();
        box->setEnabled(true);
        box->show();
        paintBackground(box, White);
    }
    // Every list is hidden first and the ones that stay open are shown again below, so the order
    // of these passes matters.
    for (QListWidget *list : findChildren<QListWidget *>()) {
        list->clear();
        list->hide();
    }
    for (QWidget *shown : std::initializer_list<QWidget *>{SAMPLIST, List2, List5})
        shown->show();
    for (QWidget *hidden : std::initializer_list<QWidget *>{TEXT2, txts, TXTRDTW, Frame1, TXTPASS})
        hidden->hide();
    for (QLabel *label : {lbldisamt, LBLDISTOT, lbldue, lblrefund})
        label->clear();
    LBL_TOT_AMT_PAID->setText(QStringLiteral("TOTAL AMOUNT PAID"));
    // Undoes the locking that showBill() and print() apply to the grid.
    for (QWidget *control : std::initializer_list<QWidget *>{MF2, Command6, Command3})
        control->setEnabled(true);
    TXTRDT1->setText(QStringLiteral("  /  /    "));
    m_grid->clearLines();
    m_grid->startOver();
    // m_shown can keep its old value, since SAVE() reads it only once m_found is set.
    m_found.reset();
    m_recorded = false;
}

void FRMDUECOL::load()
{
    Context &c = context();
    Session &s = c.session;
    // Has to run before anything is filled in, because it empties every box and list.
    resetControls();
    TXTRDT->setText(QStringLiteral("  /  /    "));
    TXTRDT->setText(dates::toDisplay(QDate::currentDate()));
    const QStringList headings = bill_lines::headings().mid(0, DuesColumns);
    // GRID_TEXT is used from index 1: the first heading goes to GRID_TEXT[1].
    for (int i = 0; i < headings.size(); ++i)
        s.GRID_TEXT[size_t(i + 1)] = headings.at(i);
    m_grid->numberLines();
    m_grid->setHeadings(headings);
    m_grid->setColumnWidths(bill_lines::columnWidths());
    fillFixedLists(true);
    SAMPLIST->addItem(QStringLiteral(" "));
    // A database failure stops the filling at that point, but the window still opens.
    guarded(c.messages, [&] { fillLists(); });
    BILLGEON();
    s.GRID_ENTERED = 0;
    party = PartyTyping{}; // nothing of the bill before
    TXTINV->setEnabled(true);
    // The bill-number box stays locked until an ADM user releases the Up key in the bill date box.
    txtkot->setEnabled(false);
    TXTRDT->setFocus(Qt::OtherFocusReason);
}

void FRMDUECOL::fillLists()
{
    Database &db = context().databases.main();
    if (const auto rpt = db.firstRow(QStringLiteral("SELECT DPASS FROM RPT")))
        context().session.BILL_DPASS = rpt->value(0).toString();
    fillDoctors(db);
    addCentresAndHeads(db);
    for (const QSqlRecord &row : db.rows(QStringLiteral("SELECT TEST_NAME FROM BNMK ORDER BY TEST_NAME")))
        List1->addItem(row.value(0).toString());
}

void FRMDUECOL::BILLGEON()
{
    // Set to 0 first, so that after a failed read the box shows 1; with receipts up to bill 412 it
    // shows 413.
    GC = 0;
    guarded(context().messages, [&] { GC = dues_receipt::provisionalNumber(context().databases.main()); });
    txtkot->setText(QString::number(qMax<qint64>(GC, 1)));
    MF2->setEnabled(true);
}

void FRMDUECOL::CLEAR_FIELDS()
{
    clearBillFields();
    // Without a found bill SAVE() refuses, so a further PRINT cannot book a payment on the bill
    // just cleared.
    m_found.reset();
    m_recorded = false;
}

void FRMDUECOL::FCLEAN()
{
    m_grid->clearLines();
    // This leaves the last row current; showBill() moves back to row 1 after writing the bill's
    // lines.
    m_grid->setCurrentCell(Lines, DuesColumns);
}

void FRMDUECOL::TOTCAL()
{
    const bill_totals::Gross gross = sumLines();
    BILL_TOTAL = gross.total;
    // A sum of 0 leaves the box as it is. TOT2, from which SUNCAL() starts, is not set here but by
    // takeTotalBox().
    if (gross.total > 0)
        LBLTOT->setText(QString::number(gross.total));
    placeAfterSum(gross);
}

void FRMDUECOL::leaveGrid()
{
    paintBackground(txtdisp, FocusRed);
    moveFocus(txtdisp);
}

// Returning true means the key has been used up here; false lets it go on to the control.
bool FRMDUECOL::keyPressOn(QWidget *control, QKeyEvent *event)
{
    if (control == MF2 || control == TEXT2)
        return false; // the grid's own editor
    if (control == TXTRDT && event->key() == Qt::Key_Escape) {
        ES_CALL2();
        return true;
    }
    // click() does nothing on a disabled button, so Enter follows the same rule as the mouse.
    if (isEnter(event) && (control == Command6 || control == Command3)) {
        static_cast<QPushButton *>(control)->click();
        return true;
    }
    if (control == List5 && isEnter(event)) {
        takeHead();
        return true;
    }
    // The totals handler sees a key only when the header handler has not taken it.
    return headerKey(control, event) || totalsKey(control, event);
}

bool FRMDUECOL::eventFilter(QObject *watched, QEvent *event)
{
    // The base class sees every event first and its answer is returned unchanged; the work below
    // never consumes an event itself.
    const bool handled = BillWindow::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        // The total box is taken over on leaving only while it is enabled and the window visible,
        // so locking it for a found bill or closing the window does not reset TOT2 from its text.
        if (watched == txtage || watched == txtyfm || watched == TXTRDT)
            paintBackground(static_cast<QWidget *>(watched), White);
        else if (watched == LBLTOT && LBLTOT->isEnabled() && isVisible())
            takeTotalBox();
        else if (watched == MF2) {
            // Keeps the cell the person was on in the session when the focus leaves the grid.
            context().session.GRID_ROW = m_grid->currentRow();
            context().session.GRID_COL = m_grid->currentColumn();
        }
    } else if (event->type() == QEvent::KeyRelease && watched == TXTRDT) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Auto-repeat is ignored, so holding Up does not unlock the box before the key is let go.
        // Once unlocked, the number in it must also match the found bill, or print() looks the
        // bill up again.
        if (key->key() == Qt::Key_Up && !key->isAutoRepeat() && context().session.ADM_TYPE == QLatin1String("ADM")) {
            txtkot->setEnabled(true);
            moveFocus(txtkot);
        }
    }
    return handled;
}

