#include "ui/key_pacing.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcUi)

// Qt's own step for a key that reaches a window from the display: the focus
// may take the key for itself, else the key is tried as a shortcut; true
// when a shortcut took it. Exported by Qt Gui for sending keys as the
// display sends them.
bool qt_sendShortcutOverrideEvent(QObject *o, ulong timestamp, int k, Qt::KeyboardModifiers mods, const QString &text,
                                  bool autorep, ushort count);

namespace {

KeyPacing *pacing = nullptr;

// A key whose turn comes while no window has the focus waits this long for
// one to take it; past it, the program is no longer the one being typed to.
constexpr int FocusBoundMs = 3000;

// Posted behind the work a key sets off: that work is posted at the usual
// priority, which goes first.
const QEvent::Type FenceEvent = QEvent::Type(QEvent::registerEventType());

bool isKey(QEvent::Type type)
{
    return type == QEvent::KeyPress || type == QEvent::KeyRelease;
}

bool isClick(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick;
}

// Whether a dialog of its own, shown since, blocks the window.
bool blocked(const QWindow *window)
{
    const QWindow *modal = QGuiApplication::modalWindow();
    return modal && window != modal && !modal->isAncestorOf(window);
}

// Where a key that waited goes: where the display sends the keys typed now,
// as it would have sent this one had the person waited. That is the window
// with the focus (the login gone, the billing window opened by the key
// before), a list dropped down that takes the keys, or a dialog of its own
// that blocks the rest.
QWindow *windowForKey(QWindow *typedIn)
{
    const bool dropDown = typedIn && typedIn->isVisible() && typedIn->type() == Qt::Popup;
    QWindow *window = dropDown ? typedIn : QGuiApplication::focusWindow();
    if (!window && typedIn && typedIn->isVisible())
        window = typedIn;
    return window && blocked(window) ? QGuiApplication::modalWindow() : window;
}

// A click goes where it was made, unless that window went or a dialog of
// its own blocks it now: then it is lost, as it would be had it come now.
QWindow *windowForClick(QWindow *clickedIn)
{
    return clickedIn && clickedIn->isVisible() && !blocked(clickedIn) ? clickedIn : nullptr;
}

// Whether `window`, shown now, is one of the program's windows of their own
// (not a list dropped down or a tip) that opens over the one with the focus.
bool opensOver(const QWindow *window)
{
    const Qt::WindowType type = window->type();
    return window->isTopLevel() && (type == Qt::Window || type == Qt::Dialog)
           && window != QGuiApplication::focusWindow();
}

} // namespace

KeyPacing::KeyPacing()
{
    pacing = this;
    qApp->installEventFilter(this);
    m_focusBound.setSingleShot(true);
    m_focusBound.setInterval(FocusBoundMs);
    connect(&m_focusBound, &QTimer::timeout, this, &KeyPacing::dropKeysNoWindowTook);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *window) {
        if (!window)
            return;
        m_opening.clear(); // it took the focus, or the person went elsewhere
        if (m_awaitingFocus)
            deliverNext();
    });
}

KeyPacing::~KeyPacing()
{
    if (pacing == this)
        pacing = nullptr;
}

KeyPacing::Hold::Hold()
{
    if (pacing)
        ++pacing->m_holds;
}

KeyPacing::Hold::~Hold()
{
    if (pacing && --pacing->m_holds == 0)
        pacing->fence();
}

bool KeyPacing::mustWait() const
{
    return m_holds > 0 || m_fenced || !m_waiting.empty();
}

bool KeyPacing::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::ShortcutOverride) {
        // Whether a key typed ahead is a shortcut is settled when it goes on.
        if (m_tryingShortcut || !mustWait())
            return false;
        event->accept();
        return true;
    }
    if (type == QEvent::Show) {
        auto *shown = qobject_cast<QWindow *>(watched);
        if (shown && opensOver(shown))
            m_opening = shown;
        return false;
    }
    // Only what comes from the display, to a window: what is handed on
    // here goes as the program's own.
    if (!(isKey(type) || isClick(type)) || !event->spontaneous())
        return false;
    auto *window = qobject_cast<QWindow *>(watched);
    if (!window)
        return false;
    // A key the display still sends a window that went goes where the
    // focus went, as the keys that waited do.
    if (mustWait() || (isKey(type) && !window->isVisible())) {
        m_waiting.push_back({window, std::unique_ptr<QEvent>(event->clone())});
        event->accept();
        return true;
    }
    if (isKey(type))
        fence();
    return false;
}

bool KeyPacing::event(QEvent *event)
{
    if (event->type() != FenceEvent)
        return QObject::event(event);
    m_fenced = false;
    deliverNext();
    return true;
}

void KeyPacing::fence()
{
    if (m_fenced)
        return;
    m_fenced = true;
    QCoreApplication::postEvent(this, new QEvent(FenceEvent), Qt::LowEventPriority);
}

void KeyPacing::deliverNext()
{
    if (m_holds > 0 || m_fenced || m_waiting.empty())
        return;
    const bool key = isKey(m_waiting.front().input->type());
    QWindow *window = key ? windowForKey(m_waiting.front().window) : windowForClick(m_waiting.front().window);
    if (key && waitForFocusWindow(window))
        return;
    const Waiting next = std::move(m_waiting.front());
    m_waiting.pop_front();
    fence();
    if (window)
        deliver(window, next.input.get());
    // Work the key set off after a question it put was answered comes first too.
    fence();
}

bool KeyPacing::waitForFocusWindow(const QWindow *window)
{
    if (m_opening && (!m_opening->isVisible() || m_opening == QGuiApplication::focusWindow()))
        m_opening.clear();
    if (window && !m_opening) {
        m_focusBound.stop();
        m_awaitingFocus = false;
        return false;
    }
    if (!m_awaitingFocus) {
        m_awaitingFocus = true;
        m_focusBound.start();
    }
    return true;
}

// Waited long enough: every key waiting whose window went goes nowhere, not
// each after a bound of its own, so that none reaches a window the person
// brings up much later.
void KeyPacing::dropKeysNoWindowTook()
{
    m_awaitingFocus = false;
    m_opening.clear(); // never given the focus: the keys go where the display's focus is
    const auto dropped = std::erase_if(m_waiting, [](const Waiting &waiting) {
        return isKey(waiting.input->type()) && !windowForKey(waiting.window);
    });
    if (dropped > 0)
        qCWarning(lcUi) << dropped << "keys typed ahead were dropped: no window of the program took the focus";
    deliverNext();
}

void KeyPacing::deliver(QWindow *window, QEvent *input)
{
    if (input->type() == QEvent::KeyPress && takenAsShortcut(window, *static_cast<QKeyEvent *>(input)))
        return;
    QCoreApplication::sendEvent(window, input);
}

bool KeyPacing::takenAsShortcut(QWindow *window, const QKeyEvent &key)
{
    QObject *focus = window->focusObject() ? window->focusObject() : window;
    m_tryingShortcut = true;
    const bool taken = qt_sendShortcutOverrideEvent(focus, key.timestamp(), key.key(), key.modifiers(), key.text(),
                                                    key.isAutoRepeat(), ushort(key.count()));
    m_tryingShortcut = false;
    return taken;
}
