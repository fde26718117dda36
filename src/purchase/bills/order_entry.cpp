/*
 * Carries out order-entry operations against the purchase window it holds by reference: several
 * only show a message, while the others renew the held lines, the counters and the window's
 * totals. Setting up replaces the held lines as a whole, and a new bill runs that set-up after the
 * window is cleared and before BILLGEON is called. The window must outlive this object, since its
 * methods reach the boxes and the message service through that reference.
 */
#include "purchase/bills/order_entry.h"

#include "data/database.h"
#include "data/database_roles.h"
#include "purchase/bills/frmpur.h"
#include "ui/guarded.h"
#include "ui/message_service.h"

#include <QLineEdit>

OrderEntry::OrderEntry(FRMPUR &window) : m_window(window) {}

void OrderEntry::reset()
{
    // Only the flag and the counter are set here: lines() holds nothing until ORDER_SETUP has run,
    // and afterwards keeps what the last set-up left.
    m_ready = true;
    KK = 1;
}

void OrderEntry::ORDER_SETUP()
{
    m_lines = ReportRows({QStringLiteral("SL"), QStringLiteral("ICODE"), QStringLiteral("ITEM"), QStringLiteral("QTY"),
                          QStringLiteral("RATE"), QStringLiteral("AMOUNT"), QStringLiteral("TAX"), QStringLiteral("IR")});
    m_lines->append({});
    KK = 1;
    m_ready = true;
}

bool OrderEntry::ORDER_CHECK()
{
    MessageService &messages = m_window.context().messages;
    if (m_window.txtkot->text().isEmpty()) {
        messages.inform(QStringLiteral("kot No is Empty"));
        m_window.focusByPerson(m_window.txtkot);
        return false;
    }
    if (m_window.txtdt->text().isEmpty()) {
        messages.inform(QStringLiteral("Date is Empty"));
        m_window.focusByPerson(m_window.txtdt);
    }
    messages.inform(QStringLiteral("Table  No is Empty"));
    return false;
}

void OrderEntry::ORDER_SAVE()
{
    if (m_window.KIKAF != 0)
        return;
    m_window.context().messages.inform(QStringLiteral("ERROR") + QStringLiteral("THE ORDER SCREEN IS NOT PART OF THIS WINDOW"));
}

void OrderEntry::NEW_BILL()
{
    m_window.CLEAR_FIELDS();
    ORDER_SETUP();
    m_window.BILLGEON();
}

void OrderEntry::billcal()
{
    Context &c = m_window.context();
    TT = 1;
    guarded(c.messages, [&] { c.databases.main().exec(QStringLiteral("DELETE FROM temp_kot")); });
    m_window.showOrderTotals(0);
}

void OrderEntry::ITEM_CODE_ENTRY()
{
    m_window.context().messages.inform(QStringLiteral("TABLE NO OR WATER NAME IS EMPTY"));
}

void OrderEntry::COUNTER_CHECK()
{
    m_window.context().messages.inform(QStringLiteral("ERROR")
                                       + QStringLiteral("THE COUNTER NUMBER BOX IS NOT PART OF THIS WINDOW"));
}

void OrderEntry::ITEM_NAME_LOOKUP()
{
    m_window.context().messages.inform(QStringLiteral("ITEM  NOT FOUND"));
}
