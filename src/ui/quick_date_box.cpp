/*
 * Turns a shortly typed date into a full one in another box. The filter on the quick box catches
 * Enter and calls enter(), which either refuses the text and keeps the box open or fills the
 * target, swaps the boxes back and moves the focus on. openOver() sets the target first, so the
 * next Enter fills the box that was covered.
 */
#include "ui/quick_date_box.h"

#include <QApplication>
#include <QFocusEvent>

#include "common/dates.h"
#include "ui/date_box.h"
#include "ui/message_service.h"

#include <QKeyEvent>
#include <QLineEdit>

QuickDateBox::QuickDateBox(QLineEdit *quick, QLineEdit *target, QWidget *next, MessageService &messages)
    : QObject(quick), m_quick(quick), m_target(target), m_next(next), m_messages(messages)
{
    quick->installEventFilter(this);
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
    // Losing the focus to another window, or while a modal one is up, keeps the box open with its
    // text.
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
    // Enter is used up here, so the quick box does not handle it as well.
    return true;
}

void QuickDateBox::enter()
{
    // Read once, so that completing and checking the date use the same day even around midnight.
    const QDate today = QDate::currentDate();
    const std::optional<QDate> date = dates::completeDayMonthYear(m_quick->text(), today);
    if (!date || !dates::inTakenYears(*date, today)) {
        m_messages.inform(date ? dates::yearRefusal(date_box::nameOf(m_target), *date, today) : date_box::NotCorrect);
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
    // geometry() is relative to the parent, so both boxes need the same parent to coincide.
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
    // Enter, Tab and Backspace carry control characters, which isPrint() turns down.
    return text.size() == 1 && text.at(0).isPrint();
}
