/*
 * Runs a window that takes a date range, starts the chosen report and keeps a settings area behind
 * a password. The constructor builds the controls and then wires them; load() resets them and
 * reads the settings row into the boxes, RPTPASS and m_settingsRead. F10 in the first date box
 * reveals the password box, Enter there runs checkPassword(), and a match shows what is needed to
 * store new settings or, with a password set, to clear the bills. Database work here runs inside
 * guarded(), and m_settingsRead keeps the area locked when no settings row could be read.
 */
#include "purchase/stock/frmstock.h"

#include "common/dates.h"
#include "common/numbers.h"
#include "common/password_hash.h"
#include "data/database.h"
#include "data/database_roles.h"
#include "data/log.h"
#include "data/users.h"
#include "registers/bills/bill_clearing.h"
#include "ui/guarded.h"
#include "ui/message_service.h"
#include "ui/new_typing.h"
#include "ui/quick_date_box.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>

namespace {

// Qt reports the main key as Key_Return and the keypad's as Key_Enter, so both count.
bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

FRMSTOCK::FRMSTOCK(Context &context) : FormBase(context, QStringLiteral("FRMSTOCK"))
{
    // Has to come first: the control pointers have no initial value until this call assigns them,
    // and the lines below use them.
    buildControls();
    installConventions();
    m_overlay = new QuickDateBox(TXTRDTW, TXTDT1, TXTDT1, context.messages);
    setTabOrders();
    setPlacement({1, 1, 10000, 10000});
    setEnterNext(TXTDT1, txtdt2);
    setEnterNext(txtdt2, Command1);
    setEnterNext(TXTDIS, Command3);
    setQuitButton(Command2, QuitAnswers::Click);

    connect(Command1, &QPushButton::clicked, this, &FRMSTOCK::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &FRMSTOCK::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &FRMSTOCK::Command4_Click);
    // clicked comes only from the person's own choice, not from setChecked(), so selecting an
    // option in code leaves the focus alone.
    for (QRadioButton *option : {Option3, Option4})
        connect(option, &QRadioButton::clicked, this, [this] { focusByPerson(Command1); });
    // toggled also fires when another option takes over, which is what hides the list again.
    // Marking the first row does not fill TXTWT; that takes a click on a name.
    connect(Option5, &QRadioButton::toggled, this, [this](bool chosen) {
        List1->setVisible(chosen);
        if (chosen && List1->count() > 0)
            List1->setCurrentRow(0);
    });
    // RPTRM() reads the waiter from TXTWT and not from the list, so the click has to copy the
    // name.
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem *waiter) {
        TXTWT->setText(waiter->text());
        List1->hide();
        focusByPerson(Command1);
    });
    connect(glist, &QListWidget::itemClicked, this, [this](QListWidgetItem *group) { TXTGP->setText(group->text()); });
}

void FRMSTOCK::load()
{
    const QString today = dates::toDisplay(QDate::currentDate());
    TXTDT1->setText(today);
    txtdt2->setText(today);
    // A fallback for when the settings row is missing or its DDISp is null; otherwise the stored
    // value replaces it.
    TXTDIS->setText(QStringLiteral("70"));
    // Should Option5 still be on from before, this turns it off, and its toggled handler hides
    // List1.
    Option1->setChecked(true);
    // Each opening starts from the design: the overlay closed, the boxes
    // empty, the settings area locked with its password and VAT boxes hidden.
    for (QLineEdit *empty : {TXTPASS, TXTVAT, txttot, TXTWT, TXTGP, TXTRDTW})
        empty->clear();
    for (QWidget *shown : std::initializer_list<QWidget *>{TXTDT1, txtdt2})
        shown->show();
    // Has to follow the default and the clearing above, which would otherwise wipe the TXTDIS and
    // TXTVAT values it fills in.
    readSettingsAndLists();
    // The controls inside Frame3 are hidden one by one as well, so that F10 can show the frame
    // without revealing them. TXTDIS and Command4 are children of the window, and hiding the frame
    // would not hide them.
    for (QWidget *locked : std::initializer_list<QWidget *>{List1, Command3, TXTPASS, TXTDIS, Frame3, Command4,
                                                            TXTVAT, lblvat, TXTRDTW})
        locked->hide();
    TXTDT1->setFocus(Qt::OtherFocusReason);
}

// The settings row and the waiter and group lists. Without a readable
// settings row the settings area stays locked.
void FRMSTOCK::readSettingsAndLists()
{
    Context &c = context();
    // Cleared before the read, so a failing query cannot leave the flag or the password of an
    // earlier opening in force.
    m_settingsRead = false;
    RPTPASS.clear();
    List1->clear();
    glist->clear();
    guarded(c.messages, [&] {
        Database &db = c.databases.main();
        if (const auto rpt = db.firstRow(QStringLiteral("SELECT DDISp, DPASS, VATP FROM RPT"))) {
            if (!rpt->value(0).isNull())
                TXTDIS->setText(numbers::numberText(rpt->value(0).toDouble()));
            // A null DPASS becomes an empty string here, which looks the same as no row at all;
            // m_settingsRead tells the two apart.
            RPTPASS = rpt->value(1).toString();
            TXTVAT->setText(rpt->value(2).isNull() ? QString() : numbers::numberText(rpt->value(2).toDouble()));
            m_settingsRead = true;
        }
        // The settings are already taken over at this point, so a failure in either list query
        // leaves them valid and the flag set.
        for (const QSqlRecord &row : db.rows(QStringLiteral("SELECT wt_name FROM WTM ORDER BY wt_name")))
            List1->addItem(row.value(0).toString());
        for (const QSqlRecord &row : db.rows(QStringLiteral("SELECT GR_NAME FROM PGP ORDER BY GR_NAME")))
            glist->addItem(row.value(0).toString());
    });
}

bool FRMSTOCK::keyPressOn(QWidget *control, QKeyEvent *event)
{
    // TXTDIS lies over the frame as a child of the window, so it needs its own hide() while the
    // password is being asked for.
    if (control == TXTDT1 && event->key() == Qt::Key_F10) {
        Frame3->show();
        TXTPASS->show();
        TXTDIS->hide();
        TXTPASS->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // Enter is ruled out before opensOn() is asked, so it never opens the overlay from a date box.
    // The cast below holds because both boxes compared here are QLineEdits.
    if ((control == TXTDT1 || control == txtdt2) && !isEnter(event) && QuickDateBox::opensOn(*event)) {
        auto *dateBox = static_cast<QLineEdit *>(control);
        m_overlay->openOver(dateBox, dateBox, event->text());
        return true;
    }
    if (control == TXTPASS && isEnter(event)) {
        checkPassword();
        return true;
    }
    return false;
}

void FRMSTOCK::checkPassword()
{
    // The flag is tested first, so without a settings row no text typed is compared with the empty
    // RPTPASS.
    if (!m_settingsRead || !users::unlockPasswordMatches(RPTPASS, TXTPASS->text())) {
        context().messages.inform(QStringLiteral("YOUR ARE NOT AUTHORISED"));
        return;
    }
    for (QWidget *unlocked : std::initializer_list<QWidget *>{TXTDIS, Command3, TXTVAT, lblvat})
        unlocked->show();
    // Deleting every bill asks for a password somebody set, never the empty one of a fresh start.
    if (users::unlockPasswordSet(RPTPASS))
        Command4->show();
    else
        context().messages.inform(QStringLiteral("CLEAR DATA STAYS LOCKED UNTIL A PASSWORD IS SET (UPDATE STORES IT)"));
    TXTDIS->setFocus(Qt::OtherFocusReason);
}

// Stores the scaling percentage, the password (as the bill windows' unlock
// hash) and the VAT percent in every settings row.
void FRMSTOCK::Command3_Click()
{
    Context &c = context();
    // Checked before anything is written: a VAT text that does not parse stops the whole update,
    // with the box ready for retyping.
    const std::optional<double> vat = numbers::typedAmount(TXTVAT->text());
    if (!vat) {
        c.messages.inform(QStringLiteral("VAT % IS NOT A NUMBER"));
        TXTVAT->setFocus(Qt::OtherFocusReason);
        selectForNewTyping(TXTVAT);
        return;
    }
    // An empty hash means that hashing failed; going on would store an empty DPASS.
    const QString hashed = password_hash::hash(TXTPASS->text());
    if (hashed.isEmpty()) {
        c.messages.failure(QStringLiteral("THE PASSWORD COULD NOT BE STORED"), QStringLiteral("hashing failed"));
        return;
    }
    const double scaling = numbers::numberOf(TXTDIS->text());
    // On a failed update the area stays open with the typed values, so the person can try again.
    if (!guarded(c.messages, [&] {
            // The values are bound by position, so their order has to match DDISp, DPASS, VATP.
            c.databases.main().exec(QStringLiteral("UPDATE RPT SET DDISp = ?, DPASS = ?, VATP = ?"),
                                    {scaling, hashed, *vat});
        }))
        return;
    for (QWidget *locked : std::initializer_list<QWidget *>{Frame3, TXTPASS, TXTDIS, Command3})
        locked->hide();
    TXTDT1->setFocus(Qt::OtherFocusReason);
}

// Empties the bills, with the dues collected on them, and the order tickets,
// all or none; only behind a password somebody set.
void FRMSTOCK::Command4_Click()
{
    Context &c = context();
    // Tests the conditions again instead of relying on the button being hidden, since this method
    // is public. They run left to right, so the question appears only when deletion is allowed.
    if (!m_settingsRead || !users::unlockPasswordSet(RPTPASS) || !c.messages.askDefaultNo(QStringLiteral("DELETION CONFIRMED")))
        return;
    guarded(c.messages, [&] { deleteEveryBill(c.databases.main(), {QStringLiteral("kot")}); });
}
