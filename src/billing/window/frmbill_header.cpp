// The patient header, the bill number and the two date boxes.
#include "billing/window/frmbill.h"

#include "common/dates.h"
#include "data/database.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "data/settings.h"
#include "data/users.h"
#include "ui/guarded.h"
#include "ui/message_service.h"
#include "ui/overtype.h"
#include "ui/quick_date_box.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>

namespace {

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// A key that types a character (the keys a box's key-typed handler sees).
bool typesCharacter(const QKeyEvent *event)
{
    if (event->key() == Qt::Key_Backspace)
        return true;
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

} // namespace

bool FRMBILL::headerKey(QWidget *control, QKeyEvent *event)
{
    const bool enter = isEnter(event);
    if (control == txtmr) {
        paintBackground(txtmr, White);
        if (enter) {
            titleEntered();
            return true;
        }
        return !listOnKey(event, List4);
    }
    if (control == List4 && enter) {
        takeTitle();
        return true;
    }
    if (control == txtyfm)
        return ageSexKey(event);
    if (control == txtname) {
        if (event->key() == Qt::Key_Escape && !newBills()) {
            leaveFromName();
            return true;
        }
        if (event->key() == Qt::Key_F10) {
            openPasswordBox();
            return true;
        }
        if (!typesCharacter(event) && !enter)
            return false;
        paintBackground(txtname, White);
        if (enter) {
            nameEntered();
            return true;
        }
        // Names go in capitals where D_NM_CP says so; always in the saved-bill
        // windows, never in the cancel window.
        const bool capitals = billingFields() ? context().settings.D_NM_CP >= 1 : !byNumber();
        if (capitals && event->text().at(0).isLetter()) {
            txtname->insert(event->text().toUpper());
            return true;
        }
        return false;
    }
    if (control == TXTPASS || control == txtage || control == List2)
        return ageOrPasswordKey(control, event);
    if (byNumber() && (control == TXTRDT || control == TXTSAMP || control == txtkot))
        return billByNumberKey(control, event);
    if (control == TXTREF && event->key() == Qt::Key_Up && newBills()) {
        moveFocus(context().settings.D_LIC_MOD >= 1 ? TXTMDT : TXTRDT);
        return true;
    }
    if (control == TXTUHID && newBills())
        paintBackground(TXTUHID, White);
    if (control == TXTINV && !billingFields())
        overtype(TXTINV, event);
    if (!enter)
        return false;
    if (control == TXTREF && m_design.reference == Design::Reference::LoadsOnEnter) {
        loadReferenceOnEnter();
    } else if (control == TXTREF) {
        moveFocus(newBills() ? txtmob : TXTSAMP);
    } else if (control == TXTUHID && newBills()) {
        moveFocus(TXTINV);
    } else if (control == TXTUHID && !billingFields()) {
        moveFocus(txtmr);
    } else if (control == txtkot || control == TXTMDT) {
        moveFocus(control == txtkot ? TXTRDT : TXTREF);
    } else if (control == TXTRDT) {
        moveFocus(afterBillDate());
    } else if (control == txtmob) {
        moveFocus(TXTSAMP);
    } else {
        return false;
    }
    return true;
}

// The title and age-unit boxes open their lists on a typed key (Escape
// included), the key still landing in the box; in new bills Escape first asks
// whether to leave. False when the window closed.
bool FRMBILL::listOnKey(QKeyEvent *event, QListWidget *list)
{
    const bool escape = event->key() == Qt::Key_Escape;
    if (escape && newBills()) {
        ES_CALL2();
        if (!isVisible())
            return false;
    }
    if (typesCharacter(event) || escape) {
        showList(list);
        moveFocus(list);
    }
    return true;
}

// The age-unit and sex box: Enter goes on to the extra field or the doctor,
// other keys open the age units.
bool FRMBILL::ageSexKey(QKeyEvent *event)
{
    if (isEnter(event)) {
        moveFocus(billingFields() && context().settings.D_OTH_FLD_RPT >= 1 ? TXTUHID : TXTINV);
        return true;
    }
    return !listOnKey(event, List2);
}

// Enter on the title: the usual titles give the sex ("/F" for a woman in the
// saved-bill windows).
void FRMBILL::titleEntered()
{
    const QString title = txtmr->text();
    if (title == QLatin1String("Mr. ") || title == QLatin1String("Master") || title == QLatin1String("Md. "))
        txtyfm->setText(QStringLiteral("M"));
    else if (title == QLatin1String("Mrs. ") || title == QLatin1String("Miss ") || title == QLatin1String("Baby "))
        txtyfm->setText(billingFields() ? QStringLiteral("F") : QStringLiteral("/F"));
    moveFocus(txtname);
}

// Enter on the title list: the title, and the sex of that title in GN_MAST
// (in the saved-bill windows, of the fixed titles).
void FRMBILL::takeTitle()
{
    const QString title = takeListedTitle();
    if (!billingFields()) {
        markSexOfTitle(title);
        moveFocus(txtname);
        return;
    }
    guarded(context().messages, [&] {
        const auto row = context().databases.main().firstRow(
            QStringLiteral("SELECT GN_CODE FROM GN_MAST WHERE GN_NAME = ?"), {title});
        if (row)
            txtyfm->setText(QLatin1Char('/') + row->value(0).toString());
    });
    moveFocus(txtname);
}


void FRMBILL::nameEntered()
{
    composeGreeting();
    moveFocus(byNumber() ? static_cast<QWidget *>(TXTSAMP) : txtage);
}

// The cancel window's header: the bill number goes on to PRINT PREVIEW
// (leaving it loads the bill); a key typed on the date opens the quick date
// box with that key; the sample source's Enter opens the doctor list.
bool FRMBILL::billByNumberKey(QWidget *control, QKeyEvent *event)
{
    const bool enter = isEnter(event);
    if (control == TXTSAMP) {
        paintBackground(TXTSAMP, White);
        if (!enter)
            return false;
        showList(DLIST);
        moveFocus(DLIST);
        return true;
    }
    if (control == txtkot) {
        if (enter)
            moveFocus(Command6);
        return enter;
    }
    if (enter) {
        moveFocus(txtname);
        return true;
    }
    const bool erases = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    if (!erases && !QuickDateBox::opensOn(*event))
        return false;
    m_quickDate->openOver(TXTRDT, txtname, erases ? QString() : event->text());
    return true;
}



// The field after the bill date: the medical date in the proposal mode, else
// the reference, else (network mode, the reference hidden) the mobile number.
QWidget *FRMBILL::afterBillDate() const
{
    const Settings &settings = context().settings;
    if (byNumber())
        return txtname;
    if (billingFields() && settings.D_LIC_MOD >= 1)
        return TXTMDT;
    if (newBills() && settings.D_BILL_NETWORK >= 1)
        return txtmob;
    return TXTREF;
}

// Leaving a date box by the mouse or Tab still ends on the field after it.
void FRMBILL::dateLeft(QLineEdit *box, QFocusEvent *event)
{
    if (!billingFields() || (!newBills() && box == TXTMDT))
        return;
    const Qt::FocusReason reason = event->reason();
    if (m_ownFocusMove || (reason != Qt::MouseFocusReason && reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason))
        return;
    QWidget *next = box == TXTRDT ? afterBillDate() : TXTREF;
    QMetaObject::invokeMethod(
        this, [this, next] { moveFocus(next); }, Qt::QueuedConnection);
}

void FRMBILL::keyReleased(QWidget *control, QKeyEvent *event)
{
    if (event->key() != Qt::Key_Up || event->isAutoRepeat())
        return;
    if (control == TXTRDT && m_design.upUnlocksBillNumber && context().session.ADM_TYPE == QLatin1String("ADM")) {
        txtkot->setEnabled(true);
        moveFocus(txtkot);
    } else if (control == TXTMDT && newBills()) {
        moveFocus(TXTRDT);
    } else if (control == txtmob && newBills()) {
        moveFocus(TXTREF);
    }
}

