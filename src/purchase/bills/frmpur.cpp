#include "purchase/bills/frmpur.h"

#include "common/dates.h"
#include "common/numbers.h"
#include "data/database.h"
#include "data/database_roles.h"
#include "masters/lists/raw_materials.h"
#include "purchase/bills/item_grid.h"
#include "purchase/bills/purchase_bills.h"
#include "purchase/bills/order_entry.h"
#include "ui/amount_boxes.h"
#include "ui/grid_cell_editor.h"
#include "ui/guarded.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTableWidget>

using namespace purchase_lines;

namespace {

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// A focus lost to a message box or a popup is no leaving of the box.
bool leftByPerson(const QFocusEvent *event)
{
    return event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
}

} // namespace

FRMPUR::FRMPUR(Context &context) : FormBase(context, QStringLiteral("FRMPUR")), m_order(new OrderEntry(*this))
{
    buildControls();
    // These keep their colours on focus: the party and counter boxes, the boxes
    // only the hidden TOTAL button fills, and the buttons.
    for (QWidget *own : std::initializer_list<QWidget *>{txtname, TXTTBL, txttot, txtnet, Command2, Command4,
                                                         Command5, Command6})
        own->setProperty("noFocusPaint", true);
    installConventions();
    // A discount is a percent of the bill, from 0 to 100; the GST is no negative percent.
    m_amounts = new AmountBoxes(context.messages, this);
    m_amounts->watch(txtdisp, QStringLiteral("DISC %"), {0.0, 100.0});
    m_amounts->watch(TXTTXP, QStringLiteral("GST %"));

    ItemGrid::Options options;
    options.f2 = [this] { focusByPerson(txtdisp); };
    options.hiddenOnFocus = {tlist, wlist};
    m_items = new ItemGrid(*this, {MF2, TEXT2, List1, LBLTOT}, options);
    connect(m_items, &ItemGrid::totalled, this, [this](const GridTotal &total) {
        m_total = total.paise;
        m_vaton = total.vaton;
    });

    setUpCounterBox();
    connect(this, &FormBase::closed, this, [this] {
        if (TYPE_PICKED == -1)
            TYPE_PICKED = 0;
    });

    setEnterNext(txtkot, txtdt);
    setEnterNext(txtdt, txtname);
    setEnterNext(txtdisp, TXTTXP);
    setTabOrders();
    setPlacement({1, 1, 9000, 11000});

    connect(Command4, &QPushButton::clicked, this, &FormBase::quitForm);
    connect(Command5, &QPushButton::clicked, this, &FRMPUR::Command5_Click);
    connect(Command2, &QPushButton::clicked, this, &FRMPUR::Command2_Click);
    connect(Command6, &QPushButton::clicked, this, &FRMPUR::Command6_Click);
    connect(Option1, &QRadioButton::clicked, this, &FRMPUR::selectionChosen);
    connect(Option2, &QRadioButton::clicked, this, &FRMPUR::selectionChosen);
}

FRMPUR::~FRMPUR() = default;

void FRMPUR::setTabOrders()
{
    const QList<QWidget *> order{txtkot, txtdt,  MF2,     Option2, Option1, List1,   TEXT2,    txtname,
                                 TXTTBL, wlist,  tlist,   Command6, TXTTXP, txtnet,  txtdisp,  txttot,
                                 Command2, Command4, Command5};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

// The window as designed, before the opening fills it.
void FRMPUR::resetControls()
{
    for (QLineEdit *box : findChildren<QLineEdit *>()) {
        box->clear();
        if (const QVariant colour = box->property(DesignColour); colour.isValid())
            paintBackground(box, colour.value<QColor>());
    }
    for (QLabel *amount : {LBLTOT, lbldisamt, LBLSVAMT, LBLNETAMT})
        amount->clear();
    for (QListWidget *list : {wlist, tlist, List1}) {
        list->clear();
        list->hide();
    }
    TEXT2->hide();
    m_items->startOver();
}

void FRMPUR::load()
{
    resetControls();
    txtdt->setText(purchase_bills::dateText(QDate::currentDate()));
    TBLREF();
    readLists();
    TXTTXP->setText(m_defaultGst);
    m_order->reset();
    TYPE_PICKED = 0;
    Option2->setChecked(true);
    selectionChosen();
    BILLGEON();
    txtkot->setFocus(Qt::OtherFocusReason);
}

// The party list, the raw materials and the default GST percent (0 when the
// settings row is missing, empty when its value is).
void FRMPUR::readLists()
{
    Context &c = context();
    m_defaultGst = QStringLiteral("0");
    guarded(c.messages, [&] {
        Database &db = c.databases.main();
        for (const QSqlRecord &row : db.rows(QStringLiteral("SELECT wt_name FROM WTM ORDER BY wt_name")))
            if (!row.value(0).isNull())
                wlist->addItem(row.value(0).toString());
        List1->addItems(raw_materials::names(db));
        if (const auto rpt = db.firstRow(QStringLiteral("SELECT VATP FROM RPT")))
            m_defaultGst = rpt->value(0).isNull() ? QString() : numbers::numberText(rpt->value(0).toDouble());
    });
}

void FRMPUR::TBLREF()
{
    Context &c = context();
    tlist->clear();
    guarded(c.messages, [&] {
        const auto rows = c.databases.main().rows(QStringLiteral("SELECT tbl_no FROM tbl ORDER BY tbl_no"));
        for (const QSqlRecord &row : rows)
            if (!row.value(0).isNull())
                tlist->addItem(row.value(0).toString());
    });
}

// "Barcode" or "Manual": the cursor to the name of its line, and the grid's way of taking a typed name.
void FRMPUR::selectionChosen()
{
    const bool barcode = Option1->isChecked();
    m_items->setBarcodeSelection(barcode);
    GridCellEditor &cells = m_items->cells();
    cells.setCurrentCell(cells.currentRow(), Description);
    if (!barcode || TYPE_PICKED == -1)
        MF2->setFocus(Qt::OtherFocusReason);
}

void FRMPUR::CLEAR_FIELDS()
{
    txtkot->setText(QStringLiteral("0"));
    showCounter(QString());
    CLEAR_FIELDS1();
    LBLTOT->clear();
    txtdisp->clear();
    lbldisamt->clear();
    TXTTXP->setText(m_defaultGst);
    LBLSVAMT->clear();
    LBLNETAMT->clear();
    m_items->clear();
}

void FRMPUR::CLEAR_FIELDS1()
{
    txtname->setText(QStringLiteral(" "));
}

// Enter in the party box: the grid on line 1, its column as it was.
void FRMPUR::partyEntered()
{
    GridCellEditor &cells = m_items->cells();
    cells.setCurrentCell(1, qMax(1, cells.currentColumn()));
    focusByPerson(MF2);
}

void FRMPUR::dateLeft()
{
    if (const auto date = dates::parseDayMonthYear(txtdt->text()))
        txtdt->setText(purchase_bills::dateText(*date));
}

bool FRMPUR::keyPressOn(QWidget *control, QKeyEvent *event)
{
    if (!isEnter(event))
        return false;
    if (counterKey(control))
        return true;
    if (control == txtname) {
        partyEntered();
        return true;
    }
    if (control == TXTTXP) {
        // Nothing is worked out or stored from a percent a box refuses.
        if (m_amounts->allTaken()) {
            SUNCAL();
            SAVE();
        }
        return true;
    }
    return false;
}

bool FRMPUR::eventFilter(QObject *watched, QEvent *event)
{
    const bool handled = FormBase::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut && leftByPerson(static_cast<QFocusEvent *>(event))) {
        if (watched == txtdt)
            dateLeft();
        else if (watched == txtdisp || watched == TXTTXP)
            SUNCAL();
        else if (watched == txtkot)
            // The load may tell the person of a failure: it waits until the focus has moved.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (isVisible())
                        txtkot_LostFocus();
                },
                Qt::QueuedConnection);
    }
    return handled;
}
