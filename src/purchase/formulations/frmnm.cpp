/*
 * Runs the formulation window: it wires the boxes, lists and item grid together, fills the lists
 * from the database, checks what was entered and stores it. The grid's F2 leads to SAVE(), which
 * passes the boxes and grid lines to formulations::replace() and clears the window only after
 * success. Enter on the product and unit controls is sent from keyPressOn() to their own handlers.
 * Searches and handlers share NM_NAME, UNIT_TEXT and I1, so these have to be kept in step with the
 * boxes.
 */
#include "purchase/formulations/frmnm.h"

#include "data/database.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "masters/lists/raw_materials.h"
#include "purchase/formulations/formulations.h"
#include "purchase/bills/item_grid.h"
#include "ui/guarded.h"
#include "ui/message_service.h"
#include "ui/type_ahead_picker.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlRecord>
#include <QTableWidget>

using namespace purchase_lines;

namespace {

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// Rows with a NULL first column are left out, so they add no blank entry to a list.
QStringList textColumn(Database &db, const QString &sql)
{
    QStringList texts;
    for (const QSqlRecord &row : db.rows(sql))
        if (!row.value(0).isNull())
            texts << row.value(0).toString();
    return texts;
}

} // namespace

FRMNM::FRMNM(Context &context) : FormBase(context, QStringLiteral("FRMNM")), m_dates(context.messages)
{
    // Has to come first: the properties, the grid and the searches below all use the controls it
    // creates.
    buildControls();
    // The product box paints itself; the quantity and unit boxes keep their
    // colours; the lists keep the entry chosen for them when they take the focus.
    for (QWidget *own : std::initializer_list<QWidget *>{txtname, TXTQTY, TXTUN, wlist, List2})
        own->setProperty("noFocusPaint", true);
    installConventions();

    ItemGrid::Options grid;
    grid.nameHeading = QStringLiteral("RAWMATERIAL");
    grid.typedAmount = centsAmount;
    grid.enteredAmount = centsAmount;
    grid.listedAmount = pickedAmount;
    grid.f2 = [this] { SAVE(); };
    grid.lastMatch = &I1;
    grid.hiddenOnFocus = {List2, wlist};
    // The blank that CLEAR_FIELDS1() leaves in the unit box is trimmed away, so a cleared window
    // counts as having no unit. Only UNIT_TEXT changes here; the box itself is not written.
    grid.unitTaken = [this](const QString &unit) {
        if (TXTUN->text().trimmed().isEmpty()) // a formulation without a unit of its own
            UNIT_TEXT = unit;
    };
    m_items = new ItemGrid(*this, {MF2, TEXT2, List1, LBLTOT}, grid);

    Session &session = context.session;
    TypeAheadPicker::Options product;
    product.firstSearched = 0; // every test and unit can be found by typing
    product.buffer = &NM_NAME;
    product.accepted = &NM_NAME_PREFIX;
    product.lastMatch = &I1;
    // Reads I1 when called, not now, so it follows the latest match: with I1 at 4 it gives 5.
    product.downEntry = [this] { return I1 + 1; };
    product.showsBufferOnChange = false;
    m_productSearch = new TypeAheadPicker(txtname, wlist, session, product);
    connect(txtname, &QLineEdit::textChanged, txtname, [this] { paintBackground(txtname, White); });

    // Copied from the product's options, so the unit search also shares I1 and the down-entry
    // rule; only its two buffers and its showing of the buffer on focus differ.
    TypeAheadPicker::Options unit = product;
    unit.buffer = &UNIT_TEXT;
    unit.accepted = &UNIT_PREFIX;
    unit.showsBufferOnFocus = true;
    new TypeAheadPicker(TXTUN, List2, session, unit);

    setEnterNext(TXTQTY, TXTUN);
    setTabOrders();
    setPlacement({600, 100, 9000, 11000});
    connect(this, &FormBase::closed, this, [this] { NM_NAME.clear(); });
}

FRMNM::~FRMNM() = default;

void FRMNM::load()
{
    NM_NAME.clear();
    NM_NAME_PREFIX.clear();
    UNIT_TEXT.clear();
    UNIT_PREFIX.clear();
    I1 = 0;
    for (QLineEdit *box : {txtname, TXTQTY, TXTUN})
        box->clear();
    LBLTOT->clear();
    // readLists() appends, so the lists are emptied first; otherwise loading again would double
    // their entries.
    for (QListWidget *list : {wlist, List2, List1}) {
        list->clear();
        list->hide();
    }
    TEXT2->hide();
    m_items->startOver();
    m_items->clearSearch();
    readLists();
    // The focus comes last because taking it makes eventFilter() show the product buffer, which
    // must already be empty.
    txtname->setFocus(Qt::OtherFocusReason);
}

// The raw materials, the units and the tests, each in name order.
void FRMNM::readLists()
{
    Context &c = context();
    // The three reads share one guard: if one fails, the lists after it stay empty while those
    // before it keep their entries.
    guarded(c.messages, [&] {
        Database &db = c.databases.main();
        List1->addItems(raw_materials::names(db));
        List2->addItems(textColumn(db, QStringLiteral("SELECT UN_name FROM UNM ORDER BY UN_name")));
        wlist->addItems(textColumn(db, QStringLiteral("SELECT TEST_NAME FROM BNMK ORDER BY TEST_NAME")));
    });
}

// The result is false in every case, so a check can tell the person, move the focus and fail in a
// single return.
bool FRMNM::refuse(const QString &message, QWidget *box)
{
    context().messages.inform(message);
    focusByPerson(box);
    return false;
}

// The product, its quantity and its unit; a box of blanks counts as filled.
bool FRMNM::CHECK_FIELDS()
{
    if (txtname->text().isEmpty())
        return refuse(QStringLiteral("Product Name is Empty"), txtname);
    const std::optional<double> quantity = formulations::quantityIn(TXTQTY->text());
    if (!quantity)
        return refuse(QStringLiteral("Qty is not a number"), TXTQTY);
    // An empty box, the "0" left by CLEAR_FIELDS1() and a negative quantity all end here, since
    // each reads as an amount not above 0.
    if (*quantity <= 0)
        return refuse(QStringLiteral("Qty is Empty"), TXTQTY);
    if (TXTUN->text().isEmpty())
        return refuse(QStringLiteral("Unit is Empty"), TXTUN);
    return true;
}

// Stores the lines with an amount in place of the product's stored ones; a
// failure leaves the stored lines and the window as they were.
bool FRMNM::SAVE()
{
    if (!CHECK_FIELDS())
        return false;
    Context &c = context();
    // Dereferencing the quantity relies on CHECK_FIELDS() having just accepted the same text.
    const formulations::Formulation formulation{txtname->text(), *formulations::quantityIn(TXTQTY->text()),
                                                TXTUN->text(), m_items->lines()};
    std::optional<taken_materials::Unknown> unknown;
    // Two kinds of failure are kept apart: a false guard means the database failed, while a filled
    // `unknown` means the call ran but a line's material is gone, which the grid then reports.
    if (!guarded(c.messages, [&] { unknown = formulations::replace(c.databases.main(), formulation); }))
        return false;
    if (unknown) {
        m_items->refuseMaterial(*unknown);
        return false;
    }
    // Trimmed for the message only; the name was stored as typed. A product of blanks is announced
    // as plain "FORMULATION".
    const QString product = formulation.product.trimmed();
    c.messages.noteSaved(product.isEmpty() ? QStringLiteral("FORMULATION") : QStringLiteral("FORMULATION OF ") + product);
    CLEAR_FIELDS();
    focusByPerson(txtname);
    return true;
}

void FRMNM::CLEAR_FIELDS()
{
    txtname->setText(QStringLiteral(" "));
    CLEAR_FIELDS1();
}

// Leaves the product alone, so showFormulation() and startFormulation() can use it too. It empties
// UNIT_TEXT, so a loaded unit must be set after this call, not before.
void FRMNM::CLEAR_FIELDS1()
{
    TXTQTY->setText(QStringLiteral("0"));
    UNIT_TEXT.clear();
    UNIT_PREFIX.clear();
    TXTUN->setText(QStringLiteral(" "));
    m_items->clear();
}

// Looks up NM_NAME, not the box's text, and takes over the spelling the account is stored under.
// Without a match both stay as they are.
void FRMNM::OBCAL()
{
    Context &c = context();
    guarded(c.messages, [&] {
        const auto account =
            c.databases.main().firstRow(QStringLiteral("SELECT NAME FROM ACCOUNT WHERE NAME = ?"), {NM_NAME});
        if (!account)
            return;
        NM_NAME = account->value(0).toString();
        txtname->setText(NM_NAME);
    });
}

// True tells the caller the key was dealt with. Enter on a control not listed here, such as
// TXTQTY, returns false, as does every other key.
bool FRMNM::keyPressOn(QWidget *control, QKeyEvent *event)
{
    if (!isEnter(event))
        return false;
    if (control == txtname)
        productBoxEntered();
    else if (control == wlist)
        productListEntered();
    else if (control == TXTUN)
        unitBoxEntered();
    else if (control == List2)
        unitListEntered();
    else
        return false;
    return true;
}

bool FRMNM::eventFilter(QObject *watched, QEvent *event)
{
    // The base class goes first, so the colours painted below are applied after its own handling.
    // Its answer is returned unchanged, because the painting does not use up the event.
    const bool handled = FormBase::eventFilter(watched, event);
    if (watched == txtname && event->type() == QEvent::FocusIn) {
        // Red until the text next changes, which showing the name typed so far may do at once.
        paintBackground(txtname, FocusRed);
        m_productSearch->showBuffer();
    } else if (watched == txtname && event->type() == QEvent::FocusOut) {
        paintBackground(txtname, White);
    }
    return handled;
}
