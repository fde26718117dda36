/*
 * Finds the frame a widget stands in, tells which frame is in front, and moves the focus between
 * frames. focusInto first makes the frame active in its area and in its top-level window, and only
 * then settles which control gets the focus. activate holds back while display_windows reports
 * another program in focus. Each answer is read from Qt's present widget state, so nothing here
 * needs resetting.
 */
#include "ui/window_frames.h"

#include "ui/display_windows.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWindow>
#include <algorithm>
#include <ranges>

Q_DECLARE_LOGGING_CATEGORY(lcUi)

namespace window_frames {

namespace {

bool takesFocus(const QWidget *control)
{
    return control->isVisible() && control->isEnabled() && control->focusPolicy() != Qt::NoFocus;
}

// The first control of `frame` in the order Tab goes that takes the focus.
QWidget *firstControl(QWidget *frame)
{
    // The focus chain is a ring through the whole top-level window, so the walk stops on coming
    // back to the frame and passes over controls outside it.
    for (QWidget *control = frame->nextInFocusChain(); control && control != frame;
         control = control->nextInFocusChain())
        if (frame->isAncestorOf(control) && takesFocus(control) && (control->focusPolicy() & Qt::TabFocus)
            && !qobject_cast<QMdiSubWindow *>(control))
            return control;
    return nullptr;
}

} // namespace

bool isFrame(const QWidget *widget)
{
    if (qobject_cast<const QMdiSubWindow *>(widget))
        return true;
    const Qt::WindowType type = widget->windowType();
    return widget->isWindow() && (type == Qt::Window || type == Qt::Dialog);
}

QWidget *frameOf(QWidget *widget)
{
    for (; widget; widget = widget->parentWidget())
        if (qobject_cast<QMdiSubWindow *>(widget) || widget->isWindow())
            return widget;
    return nullptr;
}

bool holdsTheFocus(const QWidget *frame)
{
    const QWidget *focus = QApplication::focusWidget();
    if (focus && (focus == frame || frame->isAncestorOf(focus)))
        return true;
    // windowHandle is tested for null first, or a frame without a native window would match when
    // focusWindow is null too.
    return frame->isWindow() && frame->windowHandle() && frame->windowHandle() == QGuiApplication::focusWindow();
}

QWidget *frontOf(QWidget *window)
{
    const auto *area = window->findChild<QMdiArea *>();
    if (!area)
        return window;
    if (QMdiSubWindow *active = area->activeSubWindow(); active && active->isVisible())
        return active;
    // StackingOrder lists the topmost sub-window last, so it is read from the back: with A, B and
    // C stacked upwards and C hidden, B is the answer.
    const auto stacked = area->subWindowList(QMdiArea::StackingOrder);
    for (QMdiSubWindow *sub : stacked | std::views::reverse)
        if (sub->isVisible())
            return sub;
    return window;
}

bool showsNoWindow(QWidget *window)
{
    // Unlike in frontOf, an area nested deeper inside the window does not count.
    const auto *area = window->findChild<QMdiArea *>(QString(), Qt::FindDirectChildrenOnly);
    if (!area)
        return false;
    const auto subs = area->subWindowList();
    return std::ranges::none_of(subs, [](const QMdiSubWindow *sub) { return sub->isVisible(); });
}

void focusInto(QWidget *frame)
{
    auto *sub = qobject_cast<QMdiSubWindow *>(frame);
    if (sub && sub->mdiArea() && sub->mdiArea()->activeSubWindow() != sub)
        sub->mdiArea()->setActiveSubWindow(sub);
    QWidget *top = frame->window();
    if (!top->isActiveWindow())
        activate(top);
    // The control that has the focus while the window is active, now or once it is.
    QWidget *focus = top->focusWidget();
    if (focus && frame->isAncestorOf(focus) && takesFocus(focus))
        return;
    QWidget *inside = sub && sub->widget() ? sub->widget() : frame;
    // This is the control the window last chose, which may be hidden or disabled by now, so it is
    // checked before use.
    QWidget *chosen = inside->focusWidget();
    if (!chosen || !frame->isAncestorOf(chosen) || !takesFocus(chosen))
        chosen = firstControl(frame);
    // With no control to take it, the focus is cleared only from a hidden one; a visible control
    // outside the frame keeps it.
    if (chosen)
        chosen->setFocus(Qt::OtherFocusReason);
    else if (focus && !focus->isVisible())
        focus->clearFocus();
}

void activate(QWidget *window)
{
    QWidget *top = window->window();
    if (display_windows::focusWithAnotherProgram()) {
        qCInfo(lcUi).noquote() << "another program has the display's focus: window" << top->objectName()
                               << "waits for the person to come back";
        return;
    }
    top->activateWindow();
}

} // namespace window_frames
