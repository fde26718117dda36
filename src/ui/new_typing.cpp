#include "ui/new_typing.h"

#include "ui/question_panel.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMdiSubWindow>

namespace {

// The controls of the box's own window: its top-level window, or the
// window of the main frame it stands in.
QWidget *ownWindow(QWidget *box)
{
    for (QWidget *widget = box; widget->parentWidget(); widget = widget->parentWidget())
        if (qobject_cast<QMdiSubWindow *>(widget->parentWidget()))
            return widget;
    return box->window();
}

} // namespace

void selectForNewTyping(QLineEdit *box)
{
    if (!box)
        return;
    auto *selection = box->findChild<NewTypingSelection *>(QString(), Qt::FindDirectChildrenOnly);
    if (!selection)
        selection = new NewTypingSelection(box);
    selection->arm();
}

NewTypingSelection::NewTypingSelection(QLineEdit *box) : QObject(box), m_box(box) {}

void NewTypingSelection::arm()
{
    disarm();
    m_box->installEventFilter(this);
    // The application tells of a focus change after the box has taken the
    // focus in, so nothing of its own handling undoes the selection.
    m_watch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { focusMoved(now); });
    if (m_box->hasFocus())
        selectText();
}

void NewTypingSelection::focusMoved(QWidget *now)
{
    // A question drawn over the window takes the focus for a while; the
    // focus comes back to the box once it is answered.
    if (!now || QuestionPanel::holds(now))
        return;
    if (now == m_box)
        selectText();
    else if (ownWindow(m_box)->isAncestorOf(now))
        disarm();
}

// The whole text, the caret at its start, so that a long text shows its beginning.
void NewTypingSelection::selectText()
{
    const int length = int(m_box->displayText().size());
    m_box->setSelection(length, -length);
}

void NewTypingSelection::disarm()
{
    m_box->removeEventFilter(this);
    disconnect(m_watch);
}

bool NewTypingSelection::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box && (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress))
        disarm();
    return false;
}
