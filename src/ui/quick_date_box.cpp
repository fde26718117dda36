#include "ui/quick_date_box.h"

#include <QApplication>
#include <QFocusEvent>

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

namespace {

// The whole number a text begins with, blanks before it skipped; 0 when none.
int leadingWhole(const QString &text)
{
    int value = 0;
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    for (; i < text.size() && text.at(i).isDigit() && value < 10000; ++i)
        value = value * 10 + text.at(i).digitValue();
    return value;
}

} // namespace

std::optional<QDate> QuickDateBox::readByLength(const QString &typed, const QDate &today)
{
    const qsizetype length = typed.size();
    const int day = leadingWhole(typed.left(2));
    int month = today.month();
    if (length >= 3) {
        month = leadingWhole(length == 3 ? typed.mid(2, 1) : length == 4 ? typed.mid(2, 2) : typed.mid(3, 2));
    }
    int year = today.year();
    if (length >= 7) {
        year = leadingWhole(typed.mid(6, 4));
        if (year < 100) // two digits through the shared window, 0 as 2000
            year = dates::parseDayMonthYear(QStringLiteral("01/01/%1").arg(year, 2, 10, QLatin1Char('0')))->year();
    }
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

void QuickDateBox::setTarget(QLineEdit *target, QWidget *next)
{
    m_target = target;
    m_next = next;
}

bool QuickDateBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_quick)
        return false;
    if (event->type() == QEvent::FocusOut && m_dropOnLeave && m_quick->isVisible() && m_target
        && !QApplication::activeModalWidget()
        && static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason) {
        m_quick->hide();
        m_target->show();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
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
    emit entered();
}

void QuickDateBox::openOver(QLineEdit *dateBox, QWidget *next, const QString &typed)
{
    setTarget(dateBox, next);
    dateBox->hide();
    m_quick->setGeometry(dateBox->geometry());
    m_quick->show();
    m_quick->setText(typed);
    m_quick->setCursorPosition(int(typed.size()));
    m_quick->setFocus(Qt::OtherFocusReason);
}

bool QuickDateBox::opensOn(const QKeyEvent &event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event.text();
    return text.size() == 1 && text.at(0).isPrint();
}
