/*
 * Shared behaviour of the windows that work on a bill: amount checks, pick lists, focus moves,
 * date reading, leaving, and collecting the texts a print shows. The derived window creates the
 * controls and the grid editor first, since their pointers start as null and are used here without
 * a test. Leaving runs through leaveFor, which stores the target and the hand-over in members that
 * the callback of setUpLeaving takes out again.
 */
#include "billing/window/bill_window.h"

#include "billing/bill/bill_item_lookup.h"
#include "billing/bill/bill_load.h"
#include "billing/bill/bill_totals.h"
#include "common/blanks.h"
#include "common/dates.h"
#include "common/numbers.h"
#include "data/database.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "data/users.h"
#include "ui/amount_boxes.h"
#include "ui/date_box.h"
#include "ui/grid_cell_editor.h"
#include "ui/guarded.h"
#include "ui/message_service.h"
#include "ui/new_typing.h"
#include "ui/overtype.h"
#include "ui/window_directory.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlRecord>
#include <QTableWidget>
#include <utility>

BillWindow::BillWindow(Context &context, const QString &name) : FormBase(context, name) {}

void BillWindow::watchAmounts()
{
    // Created first, because the rules below and watchWholeRupees all add to this object.
    m_amounts = new AmountBoxes(context().messages, this);
    m_amounts->watch(LBLTOT, QStringLiteral("TOTAL"));
    m_amounts->watch(txtdisp, QStringLiteral("DISCOUNT"));
    m_amounts->addRule(txtdisp, [this](double discount) -> std::optional<QString> {
        // The base is fetched at each check, so the rule follows the gross and the percent setting
        // as they stand at that moment.
        const DiscountBase base = discountBase();
        if (bill_totals::discountOverBill(base.gross, base.percent, discount))
            return bill_totals::discountOverBillMessage();
        return std::nullopt;
    });
    watchWholeRupees(txtpay, QStringLiteral("AMOUNT PAID"));
}

void BillWindow::watchWholeRupees(QLineEdit *box, const QString &name)
{
    m_amounts->watch(box, name);
    m_amounts->addRule(box, [name](double amount) -> std::optional<QString> {
        // Halves round to the even number: 0.5 becomes 0 and is refused, while 0.6 becomes 1 and
        // passes. An amount of 0 passes this rule.
        if (amount > 0 && numbers::roundHalfEven(amount) == 0)
            return amountRefusal(name);
        return std::nullopt;
    });
}

int BillWindow::lastShownColumn() const
{
    // Steps back over hidden columns at the end: with 10 columns of which 8 and 9 are hidden, it
    // goes from 10 to 8 and returns 7.
    int column = MF2->columnCount();
    while (column > 1 && MF2->isColumnHidden(column - 1))
        --column;
    return column;
}

QList<bill_lines::Line> BillWindow::lines() const
{
    const int columns = qMin(bill_lines::Columns, MF2->columnCount());
    QList<bill_lines::Line> all;
    // Row 0 and column 0 are left out, as lines and their columns count from 1.
    for (int row = 1; row <= m_grid->lineCount(); ++row) {
        bill_lines::Line line;
        for (int column = 1; column <= columns; ++column)
            line[size_t(column)] = m_grid->text(row, column);
        all << line;
    }
    return all;
}

void BillWindow::moveFocus(QWidget *target)
{
    // Raised only during the call, so that handlers running inside the focus change can tell the
    // window's own move from the person's.
    m_ownFocusMove = true;
    focusByPerson(target);
    m_ownFocusMove = false;
}

void BillWindow::showList(QListWidget *list)
{
    list->show();
    list->raise();
    list->setCurrentRow(0);
}

QString BillWindow::takeListedTitle()
{
    // With no current entry the title is empty, and that empty text still replaces both the
    // session's title and the box.
    const QString title = List4->currentItem() ? List4->currentItem()->text() : QString();
    context().session.CUR_TITLE = title;
    txtmr->setText(title);
    List4->hide();
    return title;
}

// Enter on the age units: the unit goes before a sex alone.
void BillWindow::takeAgeUnit()
{
    const QString unit = List2->currentItem() ? List2->currentItem()->text() : QString();
    // Two characters or fewer count as a sex alone: "/M" with "Yrs." becomes "Yrs./M". Longer text
    // is left as it is, so a second Enter does not add another unit.
    if (txtyfm->text().trimmed().size() <= 2) {
        List2->hide();
        txtyfm->setText(unit.trimmed() + txtyfm->text());
    } else {
        List2->hide();
    }
    moveFocus(afterPutAway(List2, txtyfm));
}

void BillWindow::markSexOfTitle(const QString &title)
{
    static const QStringList male{"Mr. ", "Master ", "Md. "};
    static const QStringList female{"Mrs. ", "Miss ", "Baby "};
    if (male.contains(title))
        txtyfm->setText(QStringLiteral("/M"));
    else if (female.contains(title))
        txtyfm->setText(QStringLiteral("/F"));
}

void BillWindow::fillFixedLists(bool fixedTitles)
{
    List4->addItem(QStringLiteral(" "));
    if (fixedTitles)
        List4->addItems({"Mr. ", "Mrs. ", "Miss ", "Md. ", "Baby ", "Master "});
    List2->addItems({"Yrs.", "Months", "Day", "Hours"});
    List3->addItems({"/M", "/F"});
}

void BillWindow::fillDoctors(Database &db)
{
    DLIST->clear();
    DLIST->addItem(QStringLiteral(" SELF")); // stays when the doctors cannot be read
    // The names gather here and reach the list only after the whole query has been read.
    QStringList doctors{QStringLiteral(" SELF")};
    for (const QSqlRecord &row : db.rows(QStringLiteral("SELECT DR_NAME FROM DNMK ORDER BY DR_NAME")))
        doctors << blanks::withoutTrailing(row.value(0).toString());
    // Sorted again because the database may order capitals and small letters differently. The
    // leading blank keeps " SELF" ahead of names that begin with a letter.
    std::sort(doctors.begin(), doctors.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    DLIST->clear();
    DLIST->addItems(doctors);
}

// Both lists are added to without being cleared, so a second call would double their entries.
void BillWindow::addCentresAndHeads(Database &db)
{
    for (const QSqlRecord &row : db.rows(QStringLiteral("SELECT UN_NAME FROM SAMPS ORDER BY UN_NAME")))
        SAMPLIST->addItem(blanks::withoutTrailing(row.value(0).toString()));
    // Heads keep their text as stored, trailing blanks included; takeHead later hands this same
    // text to the lookup.
    for (const QSqlRecord &row : db.rows(QStringLiteral("SELECT TEST_NAME FROM TNMK ORDER BY T_CODE")))
        List5->addItem(row.value(0).toString());
}

void BillWindow::takeHead()
{
    Context &c = context();
    const QString head = List5->currentItem() ? List5->currentItem()->text() : QString();
    std::optional<QStringList> tests;
    // Two outcomes are told apart: false from guarded is a failed read, an empty optional is a
    // head without tests. Either way the test list stays as it was.
    if (!guarded(c.messages, [&] { tests = bill_item_lookup::testsOfHead(c.databases.main(), head); }))
        return;
    if (!tests) {
        c.messages.inform(QStringLiteral("NO TEST FOUND FOR THIS GROUP"));
        return;
    }
    List1->clear();
    List1->addItems(*tests);
    TEXT2->hide();
    m_grid->setCurrentCell(1, bill_lines::TestName);
    m_grid->setBackground(1, bill_lines::TestName, FocusRed);
    // A disabled grid cannot take the focus, so the focus then stays where it is.
    if (MF2->isEnabled())
        moveFocus(MF2);
}

void BillWindow::openPasswordBox()
{
    Frame1->show();
    TXTPASS->show();
    moveFocus(TXTPASS);
}

void BillWindow::unlockBillNumber()
{
    // A wrong password leaves the frame open for another try; the number box is enabled only past
    // this check.
    if (!users::unlockPasswordMatches(context().session.BILL_DPASS, TXTPASS->text())) {
        context().messages.inform(QStringLiteral("YOUR ARE NOT AUTHORISED"));
        return;
    }
    Frame1->hide();
    TXTPASS->hide();
    txtkot->setEnabled(true);
    moveFocus(txtkot);
}

// While OVERTYPE is set, a typed character replaces the one at the cursor.
void BillWindow::overtype(QLineEdit *box, QKeyEvent *event)
{
    overtype::replaceNextCharacter(box, event, context().session.OVERTYPE);
}

std::optional<QDate> BillWindow::dateIn(const QLineEdit *box) const
{
    return date_box::dateIn(box);
}

std::optional<QDate> BillWindow::takeDate(QLineEdit *box, const std::optional<QString> &unreadable)
{
    const date_box::Reading reading = date_box::read(box, unreadable.value_or(QString()));
    if (reading.date) {
        box->setText(dates::toDisplay(*reading.date));
        return reading.date;
    }
    // A reading marked farYear is told even without a message from the caller. Any other failure
    // without one returns nothing and leaves the text and the focus alone.
    if (reading.farYear || unreadable) {
        context().messages.inform(reading.refusal);
        moveFocus(box);
        selectForNewTyping(box);
    }
    return std::nullopt;
}

void BillWindow::setUpLeaving(const QString &home)
{
    setHome([this, home] {
        // Both stored values are emptied before they are used, so a later plain QUIT leads to the
        // home window and a hand-over runs only once.
        const QString next = m_leaveFor.isEmpty() ? home : m_leaveFor;
        m_leaveFor.clear();
        if (const std::function<void()> handOver = std::exchange(m_handOver, nullptr))
            handOver();
        context().windows.show(next);
    });
}

void BillWindow::leaveFor(const QString &next, bool asked, std::function<void()> handOver)
{
    // These must be set before quitForm, because the leaving callback reads the target and the
    // hand-over from the members.
    m_leaveFor = next;
    m_quitAsked = asked;
    m_handOver = std::move(handOver);
    quitForm();
    m_leaveFor.clear(); // when the person chose to stay
    m_handOver = nullptr;
    m_quitAsked = false;
}

// Escape in the name box leaves at once, with the report list and the
// utilities when the window was reached through them.
void BillWindow::leaveFromName()
{
    Context &c = context();
    if (c.session.FROM_REPORT_LIST) {
        for (const char *name : {"FRMRPL", "FRMUT"})
            if (FormBase *window = c.windows.existing(QString::fromLatin1(name)))
                window->close();
    }
    // Reset before leaving, so that a later visit which does not come through the report list does
    // not close those windows.
    c.session.FROM_REPORT_LIST = false;
    leaveFor(QStringLiteral("FRMI"));
}

std::optional<qint64> BillWindow::chooseBill(const QList<bill_load::Found> &found)
{
    if (found.size() == 1)
        return found.first().billNumber;
    if (found.isEmpty())
        return std::nullopt;
    QStringList options;
    for (const bill_load::Found &bill : found)
        options << bill_load::choiceText(bill);
    const int chosen =
        context().messages.choose(QStringLiteral("MORE THAN ONE BILL HAS THIS REF NO: CHOOSE THE BILL"), options);
    // The answer is an index into the options, which were built in the order of the found bills;
    // one outside that range counts as no choice.
    if (chosen < 0 || chosen >= found.size())
        return std::nullopt;
    return found.at(chosen).billNumber;
}

void BillWindow::formatTotalBox()
{
    if (LBLTOT->hasFocus())
        return;
    const QString formatted = bill_totals::totalBoxText(LBLTOT->text());
    // Text already in the right form is not set again, since setText would move the cursor and
    // clear the undo history.
    if (formatted != LBLTOT->text())
        LBLTOT->setText(formatted);
}

bool BillWindow::eventFilter(QObject *watched, QEvent *event)
{
    const bool handled = FormBase::eventFilter(watched, event);
    // formatTotalBox does nothing while the box has the focus; this works because Qt has already
    // moved the focus when it delivers FocusOut.
    if (watched == LBLTOT && event->type() == QEvent::FocusOut)
        formatTotalBox();
    return handled;
}

bool BillWindow::ageOrPasswordKey(QWidget *control, QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (control == TXTPASS && enter) {
        unlockBillNumber();
        return true;
    }
    if (control == txtage) {
        if (enter) {
            showList(List2);
            moveFocus(List2);
            return true;
        }
        // False lets the key go on to the box after overtype has dealt with it.
        overtype(txtage, event);
        return false;
    }
    if (control == List2) {
        // Up returns to the age and sex box from any row, so it does not move the selection within
        // the list.
        if (event->key() == Qt::Key_Up) {
            moveFocus(txtyfm);
            return true;
        }
        if (enter) {
            takeAgeUnit();
            return true;
        }
    }
    return false;
}

void BillWindow::ES_CALL2()
{
    // When several lists are open, the order here decides which one goes, and one call hides one
    // list. The quit question follows even when a list was hidden.
    for (QListWidget *list : {DLIST, List1, List2, List3}) {
        if (list->isVisible()) {
            list->hide();
            break;
        }
    }
    // Passing true tells leaveFor that the question has been answered here.
    if (context().messages.askToQuit(holdsUnsavedWork()))
        leaveFor(QStringLiteral("FRMI"), true);
}

bill_print_fill::BillScreen BillWindow::billScreen() const
{
    // The texts go out as shown, without checks or conversion. The collection charge and the short
    // names are empty here; a window that has them can override this method.
    return {
        .billNumber = txtkot->text(),
        .reference = TXTREF->text(),
        .billDate = TXTRDT->displayText(),
        .title = txtmr->text(),
        .name = txtname->text(),
        .age = txtage->text(),
        .ageSex = txtyfm->text(),
        .doctor = TXTINV->text(),
        .total = LBLTOT->text(),
        .discount = lbldisamt->text(),
        .net = LBLDISTOT->text(),
        .paid = txtpay->text(),
        .due = lbldue->text(),
        .refund = lblrefund->text(),
        .collectionCharge = QString(),
        .shortNames = QString(),
    };
}
