#include "ui/kept_in_front.h"

#include "ui/display_windows.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

// A window of the program's own: not a list dropped down, a menu or a tip.
bool isOwnWindow(Qt::WindowType type)
{
    return type == Qt::Window || type == Qt::Dialog;
}

} // namespace

KeptInFront::KeptInFront() = default;

KeptInFront::~KeptInFront()
{
    keep(nullptr);
}

void KeptInFront::keep(QWidget *window)
{
    if (window == m_window)
        return;
    if (m_window) {
        qApp->removeEventFilter(this);
        disconnect(m_focusWatch);
    }
    m_window = window;
    if (!window)
        return;
    qApp->installEventFilter(this);
    m_focusWatch = connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this] {
        if (focusElsewhere())
            bringBack();
    });
    // The window asked over is the active one: it comes to the top.
    window->raise();
}

bool KeptInFront::focusElsewhere() const
{
    const QWindow *focus = QGuiApplication::focusWindow();
    return m_window && focus && isOwnWindow(focus->type()) && focus != m_window->windowHandle();
}

QString KeptInFront::outOfSight() const
{
    if (!m_window)
        return {};
    if (focusElsewhere())
        return QStringLiteral("the focus is on window %1").arg(QGuiApplication::focusWindow()->title());
    if (!display_windows::inFront(m_window))
        return QStringLiteral("another window stands in front of it on the display");
    return {};
}

void KeptInFront::bringBack()
{
    if (m_bringing)
        return;
    m_bringing = true;
    // After the other window's showing or raising has gone to the display.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_bringing = false;
            bringBackNow();
        },
        Qt::QueuedConnection);
}

// Activated whatever the program takes for active (the display may have
// given the focus to the other window a moment before the program hears of
// it), and given the display's focus whatever the window manager does with
// the request; never while another program has it.
void KeptInFront::bringBackNow()
{
    if (!m_window || !m_window->isVisible())
        return;
    m_window->raise();
    if (display_windows::focusWithAnotherProgram())
        return;
    m_window->activateWindow();
    display_windows::giveFocus(m_window);
}

bool KeptInFront::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::ZOrderChange)
        return false;
    const auto *widget = qobject_cast<QWidget *>(watched);
    if (widget && widget != m_window && widget->isWindow() && isOwnWindow(widget->windowType()))
        bringBack();
    return false;
}
