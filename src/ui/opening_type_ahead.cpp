#include "ui/opening_type_ahead.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

// Long enough for a busy desk's window manager to show the window; a window
// it never activates takes the keys held for it after that.
constexpr int ActivationBoundMs = 3000;

// The one handing held keys on, if any: a key it hands on may open another
// window, which then takes the keys after it.
OpeningTypeAhead *handingOn = nullptr;

} // namespace

OpeningTypeAhead::OpeningTypeAhead(QObject *parent) : QObject(parent)
{
    m_bound.setSingleShot(true);
    m_bound.setInterval(ActivationBoundMs);
    connect(&m_bound, &QTimer::timeout, this, [this] { handOn(Target::Frame); });
}

OpeningTypeAhead::~OpeningTypeAhead()
{
    disarm();
}

void OpeningTypeAhead::arm(QWidget *frame)
{
    disarm();
    QWidget *active = QApplication::activeWindow();
    if (!active || active == frame->window() || !active->windowHandle())
        return;
    watch(active->windowHandle());
    m_watch = connect(qApp, &QGuiApplication::focusWindowChanged, this, &OpeningTypeAhead::focusWindowChanged);
    waitFor(frame);
    if (handingOn && handingOn != this) {
        // Opened by a key typed ahead: the keys typed after it are this
        // window's.
        m_held = std::move(handingOn->m_held);
        m_heldPresses = handingOn->m_heldPresses;
        handingOn->disarm();
    }
}

void OpeningTypeAhead::waitFor(QWidget *frame)
{
    if (m_frame)
        m_frame->removeEventFilter(this);
    m_frame = frame;
    m_state = State::Waiting;
    frame->installEventFilter(this);
    m_bound.start();
}

void OpeningTypeAhead::watch(QWindow *window)
{
    window->installEventFilter(this);
    m_watched << window;
}

void OpeningTypeAhead::focusWindowChanged(QWindow *window)
{
    if (m_state != State::Waiting || !m_frame || !window || m_frame->window()->windowHandle() != window)
        return;
    // The opened window's control takes the focus in after the window is
    // told it is active: the keys go on once that has run, and keys typed
    // meanwhile wait behind them.
    m_state = State::Delivering;
    m_bound.stop();
    watch(window);
    QMetaObject::invokeMethod(
        this, [this] { handOn(Target::Focus); }, Qt::QueuedConnection);
}

bool OpeningTypeAhead::holds(QObject *watched, const QKeyEvent *key) const
{
    if (!m_watched.contains(qobject_cast<QWindow *>(watched)))
        return false;
    if (key->type() == QEvent::KeyRelease)
        return m_heldPresses.contains(key->key());
    return m_state == State::Waiting || !m_held.empty();
}

bool OpeningTypeAhead::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_frame && event->type() == QEvent::Hide && m_state == State::Waiting) {
        // Closed before the person saw it: the keys go where the focus went back.
        handOn(Target::Focus);
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress && m_state == State::Waiting) {
        // The person clicked where the keys came from: the keys typed before
        // go to the opened window they were typed for, those after where the
        // person clicked.
        handOn(Target::Frame);
        return false;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (!holds(watched, key))
        return false;
    if (key->type() == QEvent::KeyPress)
        m_heldPresses.insert(key->key());
    else
        m_heldPresses.remove(key->key());
    m_held.emplace_back(static_cast<QKeyEvent *>(key->clone()));
    key->accept();
    return true;
}

void OpeningTypeAhead::handOn(Target target)
{
    handingOn = this;
    m_state = State::Delivering;
    m_target = target;
    m_bound.stop();
    handOnNext();
}

// One key at a time, each to the control that holds the focus once the keys
// before it have done their work, so that a key that moves the focus or asks
// a question sends the next key where the person's would have gone.
void OpeningTypeAhead::handOnNext()
{
    if (m_held.empty()) {
        disarm();
        return;
    }
    const std::unique_ptr<QKeyEvent> key = std::move(m_held.front());
    m_held.pop_front();
    QWidget *receiver = QApplication::focusWidget();
    if (m_target == Target::Frame && m_frame && m_frame->isVisible())
        receiver = m_frame->window()->focusWidget() ? m_frame->window()->focusWidget() : m_frame.data();
    if (receiver) {
        const QPointer<OpeningTypeAhead> self(this);
        QCoreApplication::sendEvent(receiver, key.get());
        if (!self)
            return;
    }
    QMetaObject::invokeMethod(this, &OpeningTypeAhead::handOnNext, Qt::QueuedConnection);
}

void OpeningTypeAhead::disarm()
{
    if (handingOn == this)
        handingOn = nullptr;
    m_state = State::Off;
    m_bound.stop();
    disconnect(m_watch);
    for (const QPointer<QWindow> &window : std::as_const(m_watched))
        if (window)
            window->removeEventFilter(this);
    m_watched.clear();
    if (m_frame)
        m_frame->removeEventFilter(this);
    m_held.clear();
    m_heldPresses.clear();
}
