#include "ui/amount_boxes.h"

#include "ui/message_service.h"
#include "ui/new_typing.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

QString amountRefusal(const QString &name)
{
    return name + QStringLiteral(" IS NOT CORRECT");
}

AmountBoxes::AmountBoxes(MessageService &messages, QObject *parent) : QObject(parent), m_messages(messages)
{
}

void AmountBoxes::watch(QLineEdit *box, const QString &name, AmountRange range)
{
    m_boxes << Box{box, name, range, {}};
    box->installEventFilter(this);
}

void AmountBoxes::addRule(QLineEdit *box, Rule rule)
{
    for (Box &watched : m_boxes)
        if (watched.box == box)
            watched.rules << std::move(rule);
}

bool AmountBoxes::allTaken()
{
    for (const Box &box : std::as_const(m_boxes)) {
        if (!box.box || !box.box->isVisible() || !box.box->isEnabled())
            continue;
        if (const std::optional<QString> refusal = refusalOf(box)) {
            refuse(box, *refusal, false);
            return false;
        }
    }
    return true;
}

const AmountBoxes::Box *AmountBoxes::boxOf(const QObject *watched) const
{
    for (const Box &box : m_boxes)
        if (box.box == watched)
            return &box;
    return nullptr;
}

std::optional<QString> AmountBoxes::refusalOf(const Box &box)
{
    const std::optional<double> amount = numbers::boxAmount(box.box->text(), box.range.lowest, box.range.highest);
    if (!amount)
        return amountRefusal(box.name);
    for (const Rule &rule : box.rules)
        if (std::optional<QString> refusal = rule(*amount))
            return refusal;
    return std::nullopt;
}

void AmountBoxes::refuse(const Box &box, const QString &message, bool whenSettled)
{
    QLineEdit *refused = box.box;
    if (!whenSettled) {
        refused->setFocus(Qt::OtherFocusReason);
        selectForNewTyping(refused);
        if (m_untold == refused)
            m_untold = nullptr; // told now, not a second time
        m_messages.inform(message);
        return;
    }
    // The box is being left: the control the focus was going to never had
    // it, so it is told of no leaving either (its window would take that for
    // the person passing through it).
    m_refocusing = true;
    qApp->installEventFilter(this);
    refused->setFocus(Qt::OtherFocusReason);
    qApp->removeEventFilter(this);
    m_refocusing = false;
    selectForNewTyping(refused);
    if (m_untold == refused)
        return;
    m_untold = refused;
    // A message box opened while the focus is still moving (a click on a
    // button, say) would leave that click half done.
    QMetaObject::invokeMethod(
        this,
        [this, message] {
            if (!m_untold)
                return;
            m_untold = nullptr;
            m_messages.inform(message);
        },
        Qt::QueuedConnection);
}

bool AmountBoxes::eventFilter(QObject *watched, QEvent *event)
{
    if (m_refocusing)
        return event->type() == QEvent::FocusOut;
    const Box *box = boxOf(watched);
    if (!box || !box->box)
        return false;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        const std::optional<QString> refusal = refusalOf(*box);
        if (!refusal)
            return false;
        refuse(*box, *refusal, false);
        return true;
    }
    if (event->type() == QEvent::FocusOut) {
        // Another window or a message box taking the focus is no leaving of
        // the box, and a box put away with its window is left alone.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || !box->box->isVisible()
            || !box->box->isEnabled())
            return false;
        const std::optional<QString> refusal = refusalOf(*box);
        if (!refusal)
            return false;
        refuse(*box, *refusal, true);
        return true;
    }
    return false;
}
