#include "billing/pickers/patient_type_picker.h"

#include "billing/window/bill_window.h"
#include "data/database.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "masters/windows/frmuna.h"
#include "ui/guarded.h"
#include "ui/message_service.h"
#include "ui/type_ahead_picker.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QSqlRecord>

PatientTypePicker::PatientTypePicker(BillWindow &bill, const Rules &rules) : QObject(&bill), m_bill(bill), m_rules(rules)
{
    Session &s = bill.context().session;
    TypeAheadPicker::Options search;
    search.firstSearched = rules.firstSearched;
    search.buffer = &bill.party.TYPE_TEXT;
    search.accepted = &bill.party.TYPE_PREFIX;
    search.lastMatch = &bill.lastMatch();
    // Down goes up one entry, to "CGS" or "GENERAL".
    search.downEntry = [&bill] {
        qint16 &last = bill.lastMatch();
        last = last > 1 ? 1 : 0;
        return int(last);
    };
    search.showsBufferOnFocus = true;
    search.showsBufferOnChange = false; // the box keeps a type the window puts in
    new TypeAheadPicker(bill.TXTSAMP, bill.SAMPLIST, s, search);
    bill.TXTSAMP->installEventFilter(this);
    bill.SAMPLIST->installEventFilter(this);
}

PatientTypePicker::Rules PatientTypePicker::collectionCentres(BillWindow &bill)
{
    Rules centre;
    centre.firstSearched = 1;
    centre.emptyEnterOffersOnly = true;
    centre.escapeReverts = false;
    centre.lookUp = [&bill](const QString &entry) -> std::optional<QString> {
        Context &c = bill.context();
        std::optional<QSqlRecord> row;
        guarded(c.messages, [&] {
            row = c.databases.main().firstRow(QStringLiteral("SELECT RTRIM(UN_NAME) FROM SAMPS WHERE RTRIM(UN_NAME) = ?"),
                                              {entry});
        });
        if (!row)
            return std::nullopt;
        return row->value(0).toString();
    };
    return centre;
}

bool PatientTypePicker::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == m_bill.TXTSAMP && enter) {
        enterInBox();
        return true;
    }
    if (watched == m_bill.TXTSAMP && key == Qt::Key_F3) {
        openCentres();
        return true;
    }
    if (watched == m_bill.SAMPLIST && enter) {
        takeSelected();
        return true;
    }
    if (watched == m_bill.TXTSAMP && key == Qt::Key_Escape && (m_rules.newBill || m_rules.escapeReverts)) {
        escapeInBox();
        return true;
    }
    return false; // Escape in the list: the window's quit question
}

// New bills ask whether to leave the window. Staying, Escape counts as a
// character no type begins with: the list opens on the last match and the
// box goes back to the text accepted so far.
void PatientTypePicker::escapeInBox()
{
    PartyTyping &p = m_bill.party;
    if (m_rules.newBill) {
        m_bill.ES_CALL2();
        if (!m_bill.isVisible())
            return;
    }
    const qint16 last = m_bill.lastMatch();
    if (last >= 0 && last < m_bill.SAMPLIST->count())
        m_bill.SAMPLIST->setCurrentRow(last);
    m_bill.SAMPLIST->show();
    p.TYPE_TEXT = p.TYPE_PREFIX;
    m_bill.TXTSAMP->setText(p.TYPE_TEXT);
}

// An empty box takes the first entry, "GENERAL"; in the edit mode, once the
// shared flag is set, it takes the entry the list shows selected.
void PatientTypePicker::enterInBox()
{
    PartyTyping &p = m_bill.party;
    paintBackground(m_bill.TXTSAMP, FormBase::White);
    const bool opensList = m_rules.newBill || !p.LIST_PICKED;
    if (m_bill.TXTSAMP->text().isEmpty() && opensList) {
        m_bill.SAMPLIST->show();
        m_bill.SAMPLIST->setCurrentRow(0);
        p.LIST_PICKED = true;
        if (m_rules.emptyEnterOffersOnly)
            return;
    }
    takeSelected();
}

// The selected entry becomes the type; with none selected the box keeps its text.
void PatientTypePicker::takeSelected()
{
    PartyTyping &p = m_bill.party;
    const QListWidgetItem *selected = m_bill.SAMPLIST->currentItem();
    if (!m_rules.lookUp) {
        p.TYPE_TEXT = selected ? selected->text() : m_bill.TXTSAMP->text();
        m_bill.TXTSAMP->setText(p.TYPE_TEXT);
    } else if (const std::optional<QString> taken = m_rules.lookUp(selected ? selected->text() : QString())) {
        p.TYPE_TEXT = *taken;
        m_bill.TXTSAMP->setText(p.TYPE_TEXT);
    }
    m_bill.SAMPLIST->hide();
    m_bill.focusByPerson(m_bill.txtmr);
}

void PatientTypePicker::openCentres()
{
    Context &c = m_bill.context();
    if (c.session.ADM_TYPE != QLatin1String("ADM")) {
        c.messages.inform(QStringLiteral("You  are not Authorised"));
        return;
    }
    m_bill.party.FROM_MASTER = true;
    // The next centre stored there is this bill's patient type or sample
    // source, as if typed: the box shows it now and whenever it gets the focus.
    QPointer<BillWindow> bill = &m_bill;
    frmuna::openFor(c, [bill](const QString &centre) {
        if (!bill)
            return;
        bill->party.TYPE_TEXT = centre;
        bill->TXTSAMP->setText(centre);
    });
}
