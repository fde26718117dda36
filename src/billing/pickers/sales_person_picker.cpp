#include "billing/pickers/sales_person_picker.h"

#include "billing/pickers/doctor_lookup.h"
#include "billing/window/frmbill.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "data/settings.h"
#include "ui/guarded.h"
#include "ui/type_ahead_picker.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

const QString SaleMode = QStringLiteral("SALE");

bool isSelf(const QString &entry)
{
    return entry.trimmed() == QLatin1String("SELF");
}

} // namespace

SalesPersonPicker::SalesPersonPicker(FRMBILL &bill)
    : QObject(&bill), m_bill(bill), m_newBill(bill.mode() == FRMBILL::Mode::NewBill)
{
    TypeAheadPicker::Options search;
    search.firstSearched = 0;
    search.buffer = &bill.party.SP_TEXT;
    search.accepted = &bill.party.SP_PREFIX;
    search.refusal = TypeAheadPicker::Options::Refusal::DropLastCharacter;
    search.match = TypeAheadPicker::Options::Match::Anywhere;
    search.lastMatch = &bill.lastMatch();
    search.downEntry = [&bill] { return bill.lastMatch() > 0 ? bill.lastMatch() + 1 : 0; };
    search.showsBufferOnFocus = true;
    new TypeAheadPicker(bill.TXT_SALES_PER, bill.DLIST, bill.context().session, search);
    bill.TXT_SALES_PER->installEventFilter(this);
}

bool SalesPersonPicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_bill.TXT_SALES_PER)
        return false;
    switch (event->type()) {
    case QEvent::FocusOut: {
        m_bill.party.DLIST_MODE = SaleMode;
        // In edit mode leaving the box by the person's own move hands the bill
        // on, unless the move is into the doctor list to pick from it.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        const bool moved = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                           || reason == Qt::MouseFocusReason || reason == Qt::OtherFocusReason;
        if (!m_newBill && moved)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_bill.isVisible() && QApplication::focusWidget() != m_bill.DLIST)
                        handOff();
                },
                Qt::QueuedConnection);
        return false;
    }
    case QEvent::KeyPress:
        break;
    default:
        return false;
    }
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        enterInBox();
        return true;
    }
    const bool escape = key->key() == Qt::Key_Escape;
    const bool character = !key->text().isEmpty() && key->text().at(0).isPrint();
    const bool typing = key->key() == Qt::Key_Backspace || character;
    if (key->key() != Qt::Key_Down && !escape && !typing)
        return false;
    m_bill.party.DLIST_MODE = SaleMode;
    m_bill.DLIST->show();
    // Letters typed over a sales person shown search afresh, never after that name.
    if (character && m_newBill && !showsTypedLetters()) {
        m_bill.party.SP_TEXT.clear();
        m_bill.party.SP_PREFIX.clear();
    }
    return escape; // Escape only opens the list; the rest is the type-ahead's
}

void SalesPersonPicker::enterInBox()
{
    paintBackground(m_bill.TXT_SALES_PER, FormBase::White);
    m_bill.party.DLIST_MODE = SaleMode;
    const QString text = m_bill.TXT_SALES_PER->text();
    if (m_newBill ? text.trimmed().isEmpty() : text.isEmpty()) {
        m_bill.DLIST->show();
        m_bill.DLIST->setCurrentRow(0);
        const QListWidgetItem *first = m_bill.DLIST->currentItem();
        take(first ? first->text() : QString());
        return;
    }
    if (!m_newBill) { // the sales person as the box shows it
        handOff();
        return;
    }
    if (!showsTypedLetters()) { // a sales person shown, no letters typed: that one
        take(text);
        return;
    }
    // The entry the typing selected, when it holds the letters typed; a name
    // the doctor table lacks takes nothing, and so do letters no entry holds.
    const QListWidgetItem *selected = m_bill.DLIST->currentItem();
    const QString entry = selected ? selected->text() : QString();
    if (!entry.contains(text.trimmed(), Qt::CaseInsensitive))
        return;
    std::optional<QString> salesPerson;
    if (guarded(m_bill.context().messages, [&] { salesPerson = salesPersonOf(entry); }) && salesPerson)
        take(*salesPerson);
}

// A name the doctor table lacks leaves the sales person as it was.
void SalesPersonPicker::takeFromList(const QString &entry)
{
    std::optional<QString> salesPerson;
    if (guarded(m_bill.context().messages, [&] { salesPerson = salesPersonOf(entry); }))
        take(salesPerson.value_or(m_bill.party.SP_TEXT));
}

std::optional<QString> SalesPersonPicker::salesPersonOf(const QString &entry)
{
    if (isSelf(entry))
        return entry;
    const auto doctor = doctor_lookup::named(m_bill.context().databases.main(), entry);
    return doctor ? std::optional<QString>(doctor->text()) : std::nullopt;
}

bool SalesPersonPicker::showsTypedLetters() const
{
    const PartyTyping &p = m_bill.party;
    QString shown = p.SP_TEXT;
    while (shown.endsWith(QLatin1Char(' ')))
        shown.chop(1);
    return !shown.isEmpty() && shown == p.SP_PREFIX;
}

void SalesPersonPicker::take(const QString &salesPerson)
{
    m_bill.party.SP_TEXT = salesPerson;
    m_bill.party.SP_PREFIX.clear(); // the search is done
    m_bill.TXT_SALES_PER->setText(salesPerson);
    m_bill.DLIST->hide();
    handOff();
}

void SalesPersonPicker::handOff()
{
    if (m_bill.context().settings.D_P_P < 1) {
        m_bill.focusByPerson(m_bill.txtdisp);
        return;
    }
    // A stored bill keeps its discount, charge and the payment recorded on it.
    if (!m_bill.holdsStoredBill()) {
        for (QLineEdit *box : {m_bill.txtdisp, m_bill.TXTCOL_CH, m_bill.txtpay})
            box->setText(QStringLiteral("0"));
        m_bill.SUNCAL();
    }
    m_bill.focusByPerson(m_bill.Command6);
}
