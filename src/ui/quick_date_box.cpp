#include "ui/quick_date_box.h"

#include "common/dates.h"
#include "ui/message_service.h"

#include <QKeyEvent>
#include <QLineEdit>

QuickDateBox::QuickDateBox(QLineEdit *quick, QLineEdit *target, QWidget *next, MessageService &messages, Reader reader)
    : QObject(quick), m_quick(quick), m_target(target), m_next(next), m_messages(messages),
      m_reader(reader ? std::move(reader) : Reader(&QuickDateBox::read))
{
    quick->installEventFilter(this);
}

std::optional<QDate> QuickDateBox::read(const QString &typed, const QDate &today)
{
    const QString day = typed.left(2).trimmed();
    const QString month = typed.size() > 2 ? typed.mid(3, 2).trimmed() : QString::number(today.month());
    const QString year = typed.size() > 6 ? typed.mid(6, 4).trimmed() : QString::number(today.year());
    if (day.isEmpty() || month.isEmpty() || year.isEmpty())
        return std::nullopt;
    return dates::parseDayMonthYear(day + QLatin1Char('/') + month + QLatin1Char('/') + year);
}

bool QuickDateBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_quick || event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    enter();
    return true;
}

void QuickDateBox::enter()
{
    const std::optional<QDate> date = m_reader(m_quick->text(), QDate::currentDate());
    if (!date) {
        m_messages.inform(QStringLiteral("DATE IS NOT CORRECT"));
        m_quick->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_target->setText(dates::toDisplay(*date));
    m_quick->hide();
    m_target->show();
    if (m_next)
        m_next->setFocus(Qt::OtherFocusReason);
}
