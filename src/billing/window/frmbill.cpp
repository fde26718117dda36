/*
 * Builds, opens, empties and watches one bill window whose behaviour branches on the Design its
 * Mode selects. The constructor creates the controls and connects their signals; load then resets
 * them, fills lists and headings, proposes numbers where design and settings call for it, and
 * takes a snapshot of the boxes and grid lines. Questions about unsaved work compare the window
 * with that snapshot, so code that fills or empties the window must take a new one when it is
 * done. Keys and focus changes arrive through keyPressOn and eventFilter, which hand them on to
 * the header, totals, reference and date handling.
 */
#include "billing/window/frmbill.h"

#include "common/dates.h"
#include "data/database.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "data/settings.h"
#include "ui/amount_boxes.h"
#include "ui/grid_cell_editor.h"
#include "ui/grid_find.h"
#include "ui/guarded.h"
#include "ui/message_service.h"
#include "ui/quick_date_box.h"
#include "ui/twips.h"
#include "ui/type_ahead_picker.h"
#include "ui/window_directory.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableWidget>

namespace {

constexpr int SearchColumn = 2;
const QColor SavedBillBlue(128, 128, 255);

} // namespace

// A window that loads on Enter looks for its bill by reference and day whatever the setting says;
// the other windows follow D_REF_DT, where 1 or more means per day.
bool FRMBILL::referencesPerDay() const
{
    return m_design.reference == Design::Reference::LoadsOnEnter || context().settings.D_REF_DT >= 1;
}

// The base class is built before m_design exists, so designOf(mode) is called a second time for
// the name. The order in the body matters too: the grid and the pickers need the controls,
// GridFind is given m_grid, and setTabOrders looks controls up by name, so each comes after what
// it uses.
FRMBILL::FRMBILL(Context &context, Mode mode)
    : BillWindow(context, designOf(mode).name), m_mode(mode), m_design(designOf(mode))
{
    setWindowTitle(m_design.title);
    if (!billingFields())
        paintWindowBack(this, SavedBillBlue);
    buildControls();
    installConventions();
    watchAmounts();
    watchWholeRupees(TXTCOL_CH, QStringLiteral("COLLECTION CHARGE"));
    txtage->setProperty("noFocusPaint", true); // its own colours: red while typed in
    setUpGrid();
    setUpPickers();
    new GridFind(txts, m_grid, SearchColumn, context.session);
    m_quickDate = new QuickDateBox(TXTRDTW, TXTRDT, txtname, context.messages);
    setTabOrders();
    setPlacement({1, 1, 12000, m_design.width});

    setQuitButton(Command2, QuitAnswers::ClickAndFocus);
    setUpLeaving(QStringLiteral("FRMUT"));
    connect(CMDUT, &QPushButton::clicked, this, [this] { leaveFor(QStringLiteral("FRMUT")); });
    connect(Command4, &QPushButton::clicked, this,
            [this] { leaveFor(QStringLiteral("FRMRP"), false, [this] { handOverToReport(); }); });
    // What this button does depends on the design's action, which is fixed when the window is
    // built, so one connection serves the saving, deleting and cancelling windows.
    connect(Command6, &QPushButton::clicked, this, [this] {
        switch (m_design.action) {
        case Design::Action::Save:
            printTrigger(PrintTrigger::Preview);
            break;
        case Design::Action::Delete:
            deleteLoadedBill();
            break;
        case Design::Action::Cancel:
            previewMarkedBill();
            break;
        }
    });
    connect(Command3, &QPushButton::clicked, this, [this] {
        if (m_design.action == Design::Action::Cancel)
            cancelLoadedBill();
        else
            printTrigger(PrintTrigger::Print);
    });
    // A button emits pressed before clicked, also when keyPressOn calls click() for Enter. The
    // count kept here lets the click's work tell whether the window was emptied for a load between
    // the two.
    for (QPushButton *print : {Command6, Command3})
        connect(print, &QPushButton::pressed, this, [this] { m_loadsAtPress = m_loads; });
    connect(SEND, &QPushButton::clicked, this, &FRMBILL::SEND_Click);
    connect(cmd_clear, &QPushButton::clicked, this, &FRMBILL::cmd_clear_Click);
    connect(CMDDEL, &QPushButton::clicked, this, &FRMBILL::CMDDEL_Click);
    connect(txtmob, &QLineEdit::textChanged, this, [this] {
        if (newBills())
            paintBackground(txtmob, White);
    });
    connect(LBLTOT, &QLineEdit::textChanged, this, &FRMBILL::formatTotalBox);
    // textEdited comes only from the person's typing, while textChanged above also comes from
    // setText. A total written by the program therefore does not count as typed.
    connect(LBLTOT, &QLineEdit::textEdited, this, [this] { m_totalTyped = true; });
    connect(txtmr, &QLineEdit::textChanged, this, [this](const QString &text) { this->context().session.CUR_TITLE = text; });
    connect(txtyfm, &QLineEdit::textChanged, this, [this](const QString &text) { this->context().session.CUR_AGE_SEX = text; });
    // This also runs when the program changes the text, so code that clears or fills txtage and
    // wants it white has to paint it afterwards, as resetControls does.
    connect(txtage, &QLineEdit::textChanged, this, [this](const QString &text) {
        paintBackground(txtage, FocusRed);
        this->context().session.CUR_AGE = text;
    });
}

// REPORT: the laboratory report window takes the patient's title, age and
// sex and the doctor of the bill on the window as it leaves, whatever
// another window typed or loaded meanwhile.
void FRMBILL::handOverToReport()
{
    Session &s = context().session;
    s.CUR_TITLE = txtmr->text();
    s.CUR_AGE = txtage->text();
    s.CUR_AGE_SEX = txtyfm->text();
    s.CUR_DOCTOR = TXTINV->text();
}

// A bill typed or changed on the window and not saved is never thrown away
// unasked, whichever way the person leaves (where the window asks at all); an
// empty window closes at once.
bool FRMBILL::mayQuit()
{
    // The terms are tried from left to right, so the question appears only when none of the first
    // three already lets the window go.
    return m_quitAsked || !m_design.asksBeforeDiscarding || !holdsUnsavedBill() || context().messages.askToQuit(true);
}

// A bill typed or changed and not saved, in a window that saves bills.
bool FRMBILL::holdsUnsavedWork() const
{
    return m_design.action == Design::Action::Save && holdsUnsavedBill();
}

QList<const QLineEdit *> FRMBILL::billBoxes() const
{
    // A new bill has no box that names a bill to load, so key is null there. Null matches no
    // child, and the number and reference boxes then both count as part of the bill.
    const QLineEdit *key = newBills() ? nullptr : byNumber() ? txtkot : TXTREF;
    const QList<const QLineEdit *> apart{key, TXTPASS, txts, TEXT2, TXTRDTW, TXTINVD};
    QList<const QLineEdit *> boxes;
    // A box needs an object name to be counted, so an unnamed one can change without the bill
    // counting as changed. Names starting with "qt_" belong to line edits Qt creates inside its
    // own widgets.
    for (const QLineEdit *box : findChildren<QLineEdit *>())
        if (!apart.contains(box) && !box->objectName().isEmpty() && !box->objectName().startsWith(QLatin1String("qt_")))
            boxes << box;
    return boxes;
}

FRMBILL::TypedBill FRMBILL::billOnWindow() const
{
    TypedBill bill;
    // An empty box is stored as a blank, which the save writes into it.
    for (const QLineEdit *box : billBoxes())
        bill.boxes.insert(box, bill_save::blankFilled(box->text()));
    // Columns count from 1, so element 0 of a line holds no column and is left out of the
    // comparison.
    for (const bill_lines::Line &line : lines())
        bill.lines << QStringList(line.begin() + 1, line.end());
    return bill;
}

// Sets the starting point that holdsUnsavedBill compares with. Call it after the last box and line
// are written: text the program sets later would look like the person's typing and bring up the
// question on leaving.
void FRMBILL::rememberBillAsStored()
{
    m_billAsStored = billOnWindow();
}

// Compares texts, not keystrokes: a box changed and then typed back to its old text counts as
// unchanged. The lines are compared in order, so a deleted line that moves the others up is a
// change.
bool FRMBILL::holdsUnsavedBill(const QLineEdit *passedOver) const
{
    const TypedBill now = billOnWindow();
    for (auto box = now.boxes.cbegin(); box != now.boxes.cend(); ++box)
        if (box.key() != passedOver && box.value() != m_billAsStored.boxes.value(box.key()))
            return true;
    return now.lines != m_billAsStored.lines;
}

// The window as designed, before the opening fills it.
void FRMBILL::resetControls()
{
    const bool newBill = newBills();
    const auto boxes = findChildren<QLineEdit *>();
    for (QLineEdit *box : boxes) {
        box->clear();
        box->setEnabled(true);
        box->show();
        // Painted after the clear, because emptying a filled txtage emits textChanged, whose
        // handler paints the box red.
        paintBackground(box, White);
    }
    for (QLineEdit *zero : {LBLTOT, txtdisp, txtpay, TXTCOL_CH})
        zero->setText(QStringLiteral("0"));
    TEXTA->setText(QStringLiteral("DNMK"));
    for (QLineEdit *hidden : {TXTRDTW, TEXTA, TEXT2, txts, TXTUHID})
        hidden->hide();
    for (QListWidget *list : findChildren<QListWidget *>()) {
        list->clear();
        list->hide();
    }
    // The loop above has hidden every list, so the one that stays open is shown again after it.
    List2->show();
    Frame1->hide();
    for (QLabel *shown : {lbldisamt, LBLCOL_CH, LBLDISTOT, lbldue, lblrefund, lblrefpp})
        shown->clear();
    LBLDIS_C->setText(QStringLiteral("Disc. %"));
    LBL_DT->setText(QStringLiteral("App. Date"));
    LBL_MOB->setText(QStringLiteral("Perposal No."));
    LBL_EXFL->setText(QStringLiteral("UHID"));
    LBL_EXFL->hide();
    lbl_ts_gp->hide();
    LBL_PAID->setText(newBill ? QStringLiteral("Amount Paid") : QStringLiteral("ADVANCE"));
    LBL_TOT_AMT_PAID->setVisible(!newBill);
    Frame2->setVisible(!newBill);
    CMDDEL->setVisible(m_design.cancels);
    for (QWidget *message : std::initializer_list<QWidget *>{TXT_MSG, SEND, cmd_clear})
        message->setVisible(newBill);
    TXT_MSG->clear();
    for (QWidget *control : std::initializer_list<QWidget *>{MF2, Command6, Command3, CMDDEL})
        control->setEnabled(true);
    // The line count goes back to its standard size before the emptying, so that clearLines and
    // startOver work on the grid as a new bill needs it.
    m_grid->setLineCount(bill_lines::Lines);
    m_grid->clearLines();
    m_grid->startOver();
    forgetStoredBill();
    m_loadedName.reset();
    m_loadedNumber.reset();
    // These adjustments come last because they override captions and visibility set above. The
    // bill-by-number window passes both tests: it first gets the saved-bill fields and is then cut
    // down to its own.
    if (!billingFields())
        showSavedBillFields();
    if (byNumber())
        showBillByNumberFields();
}

void FRMBILL::load()
{
    Context &c = context();
    Session &s = c.session;
    const bool newBill = newBills();
    // The party boxes show their own window's typing: emptied first, the
    // boxes emptied next stay empty, with nothing of the bill before.
    party = PartyTyping{};
    resetControls();
    discountBySetting();

    const QString today = dates::toDisplay(QDate::currentDate());
    for (QLineEdit *date : {TXTRDT, TXTMDT}) {
        date->setText(QStringLiteral("  /  /    "));
        date->setText(today);
    }
    const QStringList headings = bill_lines::headings();
    // The slots of GRID_TEXT count from 1 like the grid's columns, so heading 0 goes to slot 1.
    for (int i = 0; i < headings.size(); ++i)
        s.GRID_TEXT[size_t(i + 1)] = headings.at(i);
    if (billingFields())
        LB_TX_PO();
    m_grid->numberLines();
    // Row 0 is the heading row. Columns beyond the last heading get an empty one, which also keeps
    // GRID_TEXT from being read past the headings just stored.
    for (int column = 1; column <= bill_lines::Columns; ++column)
        m_grid->setText(0, column, column <= headings.size() ? s.GRID_TEXT[size_t(column)] : QString());
    m_grid->setColumnWidths(bill_lines::columnWidths());
    fillFixedLists(!billingFields());
    DLIST->addItem(QStringLiteral(" SELF"));
    if (billingFields())
        SAMPLIST->addItems({QStringLiteral("GENERAL"), QStringLiteral("CGS"), QStringLiteral("LAB")});
    else
        SAMPLIST->addItem(QStringLiteral(" "));
    s.FILL_ROW = 1;
    guarded(c.messages, [&] { fillLists(); });
    // New-bill windows are left out here because they propose their numbers further down, and only
    // when D_BILL_NETWORK is below 1.
    if (!newBill && m_design.proposesNumbers)
        BILLGEON();
    s.GRID_ENTERED = 0;
    txtkot->setEnabled(byNumber()); // elsewhere the password opens it
    if (billingFields() && c.settings.D_OTH_FLD_RPT > 0) {
        LBL_EXFL->setText(c.settings.D_EXF);
        LBL_EXFL->show();
        TXTUHID->show();
    }
    if (newBill) {
        startMessage();
        // With the network setting on, the bill number and reference boxes are both hidden and no
        // numbers are proposed at opening.
        const bool network = c.settings.D_BILL_NETWORK >= 1;
        txtkot->setVisible(!network);
        TXTREF->setVisible(!network);
        if (!network)
            BILLGEON();
    } else if (m_design.cancels) {
        applyEditSwitch();
    }
    // Read after applyEditSwitch, which may have closed the grid; taken earlier, it would record
    // an open grid for a window that only cancels.
    m_gridAsOpened = MF2->isEnabled();
    // Taken once today's date and the proposed numbers are in their boxes, so a window just opened
    // does not count as holding unsaved work.
    rememberBillAsStored();
    QLineEdit *first = newBill ? TXTRDT : byNumber() ? txtkot : TXTREF;
    first->setFocus(Qt::OtherFocusReason);
}

void FRMBILL::fillLists()
{
    Database &db = context().databases.main();
    if (billingFields())
        for (const QSqlRecord &row : db.rows(QStringLiteral("SELECT GN_NAME FROM GN_MAST ORDER BY GN_SL")))
            List4->addItem(row.value(0).toString());
    // When RPT has no row, BILL_DPASS keeps the value it had.
    if (const auto rpt = db.firstRow(QStringLiteral("SELECT DPASS FROM RPT")))
        context().session.BILL_DPASS = rpt->value(0).toString();
    fillDoctors(db);
    if (billingFields()) {
        for (const QSqlRecord &row : db.rows(QStringLiteral("SELECT RTRIM(TEST_GROUP) FROM TMGP ORDER BY TEST_GROUP")))
            List6->addItem(row.value(0).toString());
    } else {
        addCentresAndHeads(db);
    }
    for (const QSqlRecord &row : db.rows(QStringLiteral("SELECT TEST_NAME FROM BNMK ORDER BY TEST_NAME")))
        List1->addItem(row.value(0).toString());
}

// Edit mode: with D_EDFM below 1 the window only cancels bills.
void FRMBILL::applyEditSwitch()
{
    // With D_EDFM at 0 the name box, the grid and both print buttons are closed and CMDDEL stays
    // open. With 1 or more, Command3 is left as resetControls set it, which is enabled.
    const bool full = context().settings.D_EDFM >= 1;
    for (QWidget *control : std::initializer_list<QWidget *>{txtname, MF2, Command6})
        control->setEnabled(full);
    if (!full)
        Command3->setEnabled(false);
    CMDDEL->setEnabled(true);
}

// New bills: the window, empty, takes the discount setting as it is now
// (the configuration may have changed it meanwhile); a bill begun keeps the
// way its discount was typed in, and so do its figures.
void FRMBILL::activated()
{
    if (!newBills())
        return;
    if (!holdsUnsavedBill())
        discountBySetting();
    // Runs for a bill already begun as well, so the caption matches the way its discount is read.
    showDiscountWay();
}

// Works on top of resetControls, which writes the captions "App. Date" and "Perposal No."; with
// D_LIC_MOD below 1 they are replaced here. Showing and enabling TXTMDT are separate: with
// D_MED_DT at 1 and D_LIC_MOD at 0 the box is visible but takes no typing.
void FRMBILL::LB_TX_PO()
{
    const Settings &settings = context().settings;
    const bool medicalDate = settings.D_MED_DT >= 1;
    LBL_MED_DT->setVisible(medicalDate);
    TXTMDT->setVisible(medicalDate);
    const bool testGroup = settings.D_TEST_GP >= 1;
    TXTGP->setVisible(testGroup);
    lbl_ts_gp->setVisible(testGroup);
    if (settings.D_LIC_MOD < 1) {
        LBL_DT->setText(QStringLiteral("Date"));
        LBL_MOB->setText(QStringLiteral("Mobile No"));
        TXTMDT->setEnabled(false);
    }
}

// After a save: the window empty for the next bill, its party boxes with
// nothing of the bill saved to show when they get the focus.
void FRMBILL::CLEAR_FIELDS()
{
    party.TYPE_TEXT.clear();
    party.TYPE_PREFIX.clear();
    party.CUR_DR_NAME.clear();
    m_totalTyped = false;
    discountBySetting();
    showDiscountWay();
    clearBillFields();
    LBL_TOT_AMT_PAID->clear();
    // The next bill names only its own tests and reaches no other patient's mobile.
    TXTINVD->clear();
    txtmob->clear();
    clearSalesPerson();
    if (newBills()) {
        party.FROM_MASTER = false;
        TXTUHID->clear();
        startMessage();
    }
    forgetStoredBill();
    // Without this, naming the same reference again would count as the bill already loaded, and
    // leaving the box would load nothing.
    m_loadedName.reset();
    // Comes last, so whatever text the boxes still hold becomes the starting point of the next
    // bill and is not taken for unsaved typing.
    rememberBillAsStored();
}

// Drops the bill's number, identity, money and receipts together, so that no part of one bill is
// set against another. The name it was loaded by is not touched here; resetControls and
// CLEAR_FIELDS reset that themselves.
void FRMBILL::forgetStoredBill()
{
    m_savedBill.reset();
    m_shownBill.reset();
    m_storedMoney.reset();
    m_storedPaid.reset();
    takeReceipts({});
}

// The next bill starts without a sales person: none of the bill before.
void FRMBILL::clearSalesPerson()
{
    party.SP_TEXT.clear();
    party.SP_PREFIX.clear();
    TXT_SALES_PER->clear();
}

// Outside new bills only the two date boxes ask, and only in windows with the billing fields; the
// saved-bill and bill-by-number windows get false for every control.
bool FRMBILL::escapeAsks(QWidget *control) const
{
    if (!newBills())
        return billingFields() && (control == TXTRDT || control == TXTMDT);
    const QList<QWidget *> asking{TXTREF,  txtmob,  txtmr,   txtname, txtage,   txtyfm, TXTUHID, TXTSAMP,  TXTCOL_CH,
                                  txtdisp, txtpay,  DLIST,   List2,   List3,    SAMPLIST, TXTRDT, TXTMDT, Command3,
                                  Command6};
    return asking.contains(control);
}

// Returns true when the key has been dealt with here. Keys on the grid and its cell box are
// refused first, so none of the rules below can take an Enter or Escape meant for the grid editor.
bool FRMBILL::keyPressOn(QWidget *control, QKeyEvent *event)
{
    if (control == MF2 || control == TEXT2)
        return false; // the grid's own editor
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The title and sex boxes are in escapeAsks' list for new bills but are passed over here, so
    // their Escape goes on to headerKey and, if not taken there, to totalsKey.
    if (event->key() == Qt::Key_Escape && escapeAsks(control) && control != txtmr && control != txtyfm) {
        ES_CALL2();
        return true;
    }
    // Enter presses a focused button through click(), which does nothing on a disabled one; the
    // key counts as handled either way.
    if (enter && (control == Command6 || control == Command3 || control == CMDDEL)) {
        static_cast<QPushButton *>(control)->click();
        return true;
    }
    if (enter && control == List5) {
        takeHead();
        return true;
    }
    return headerKey(control, event) || totalsKey(control, event);
}

// The base class sees each event first and its answer is what is returned. The reactions below
// come on top: they run even when the base has handled the event, and they do not stop it
// themselves.
bool FRMBILL::eventFilter(QObject *watched, QEvent *event)
{
    const bool handled = BillWindow::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        if (watched == txtage)
            paintBackground(txtage, FocusRed);
        else if (watched == MF2 && newBills())
            DLIST->hide();
        break;
    case QEvent::FocusOut:
        if (watched == txtage) {
            paintBackground(txtage, White);
        } else if (watched == MF2) {
            // The grid's position is stored in the session as the focus leaves, because code that
            // runs after that reads the row and column from there.
            context().session.GRID_ROW = m_grid->currentRow();
            context().session.GRID_COL = m_grid->currentColumn();
            context().session.SP_PICKED = false;
        } else if (watched == TXTRDT || watched == TXTMDT) {
            dateLeft(static_cast<QLineEdit *>(watched), static_cast<QFocusEvent *>(event));
        } else if (watched == LBLTOT) {
            takeTotalBox();
        } else if (watched == TXTREF && m_design.action == Design::Action::Save) {
            // The reference work is put off through afterLeaving until the focus has settled,
            // because it may load a bill or show a message, which should not happen in the middle
            // of a focus change.
            afterLeaving(static_cast<QFocusEvent *>(event), &FRMBILL::TXTREF_LostFocus);
        } else if (watched == txtkot && byNumber()) {
            afterLeaving(static_cast<QFocusEvent *>(event), &FRMBILL::txtkot_LostFocus);
        }
        break;
    case QEvent::KeyRelease:
        keyReleased(qobject_cast<QWidget *>(watched), static_cast<QKeyEvent *>(event));
        break;
    default:
        break;
    }
    return handled;
}

// Names in the design that match no control are skipped, so m_tabOrder holds only widgets that
// exist. Neighbours are then linked from front to back: A, B, C gives A to B, then B to C.
void FRMBILL::setTabOrders()
{
    for (const QString &name : m_design.tabOrder)
        if (auto *control = findChild<QWidget *>(name))
            m_tabOrder << control;
    for (qsizetype i = 1; i < m_tabOrder.size(); ++i)
        setTabOrder(m_tabOrder.at(i - 1), m_tabOrder.at(i));
}

// Finds where the focus goes when the control holding it is put away. Falls back to `usual` when
// the design does not use the tab order, the control is not in it, or no other control can take
// the focus.
QWidget *FRMBILL::afterPutAway(QWidget *putAway, QWidget *usual) const
{
    const qsizetype from = m_tabOrder.indexOf(putAway);
    if (!m_design.handsOnByTabOrder || from < 0)
        return usual;
    // Walks once round the order, past its end to the start, and stops before reaching putAway
    // again. With five controls and putAway at index 3, the steps look at 4, 0, 1 and 2.
    for (qsizetype step = 1; step < m_tabOrder.size(); ++step) {
        QWidget *next = m_tabOrder.at((from + step) % m_tabOrder.size());
        // isVisible is also false while the window itself is hidden, and then the walk finds
        // nothing and `usual` is returned.
        if (next != putAway && next->isVisible() && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus))
            return next;
    }
    return usual;
}
