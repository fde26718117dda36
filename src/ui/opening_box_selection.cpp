#include "ui/opening_box_selection.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>

OpeningBoxSelection::OpeningBoxSelection(QWidget *window) : QObject(window), m_window(window) {}

void OpeningBoxSelection::arm(QLineEdit *box)
{
    disarm();
    if (!box)
        return;
    m_box = box;
    box->installEventFilter(this);
    // The application tells of a focus change after the box has taken the
    // focus in, so nothing of its own handling undoes the selection.
    m_watch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { focusMoved(now); });
    if (box->hasFocus())
        selectText();
}

void OpeningBoxSelection::focusMoved(QWidget *now)
{
    if (!m_box || !now)
        return;
    if (now == m_box)
        selectText();
    else if (m_window->isAncestorOf(now))
        disarm();
}

// The whole text, the caret at its start, so that a long text shows its beginning.
void OpeningBoxSelection::selectText()
{
    const int length = int(m_box->displayText().size());
    m_box->setSelection(length, -length);
}

void OpeningBoxSelection::disarm()
{
    if (m_box)
        m_box->removeEventFilter(this);
    m_box.clear();
    disconnect(m_watch);
}

bool OpeningBoxSelection::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box && (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress))
        disarm();
    return false;
}
