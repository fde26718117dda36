#include "ui/held_keys.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QWidget>

namespace {

// Long enough for a busy desk's window manager to show the window; a window
// it never activates takes the keys held for it after that.
constexpr int ActivationBoundMs = 3000;

// The one handing held keys on, if any: a key it hands on may open another
// window or put a question, which then takes the keys after it.
HeldKeys *handingOn = nullptr;

// Posted for the next key, behind the work the key before it sets off: that
// work is posted at the usual priority, which goes first.
const QEvent::Type NextKeyEvent = QEvent::Type(QEvent::registerEventType());

} // namespace

HeldKeys::HeldKeys(QObject *parent) : QObject(parent)
{
    m_bound.setSingleShot(true);
    m_bound.setInterval(ActivationBoundMs);
    connect(&m_bound, &QTimer::timeout, this, [this] {
        if (m_state == State::Trailing)
            release();
        else
            handOn(Target::Frame);
    });
}

HeldKeys::~HeldKeys()
{
    disarm();
}

void HeldKeys::holdFor(QWidget *frame)
{
    disarm();
    HeldKeys *previous = handingOn != this ? handingOn : nullptr;
    QWidget *active = QApplication::activeWindow();
    const bool fromAnother = active && active != frame->window() && active->windowHandle();
    if (!fromAnother && !previous)
        return;
    listen();
    if (fromAnother) {
        m_from = active;
        watch(active->windowHandle());
    }
    waitFor(frame);
    if (previous)
        takeOver(previous);
}

void HeldKeys::holdPastAnswer(QDialog *question)
{
    m_returnTo = QApplication::activeWindow();
    connect(question, &QDialog::finished, this, [this, question] {
        if (QWindow *window = question->windowHandle())
            waitPast(window, m_returnTo);
    });
}

void HeldKeys::listen()
{
    if (!m_listening)
        m_listening = connect(qApp, &QGuiApplication::focusWindowChanged, this, &HeldKeys::focusWindowChanged);
}

void HeldKeys::watch(QWindow *window)
{
    if (m_watched.contains(window))
        return;
    window->installEventFilter(this);
    m_watched << window;
}

void HeldKeys::waitFor(QWidget *frame)
{
    m_frame = frame;
    m_left.clear();
    m_anyWindow = false;
    m_state = State::Waiting;
    frame->installEventFilter(this);
    m_bound.start();
}

void HeldKeys::waitPast(QWindow *left, QWidget *fallback)
{
    listen();
    watch(left);
    if (m_frame)
        m_frame->removeEventFilter(this);
    m_frame = fallback;
    m_left = left;
    m_anyWindow = false;
    m_state = State::Waiting;
    m_bound.start();
    if (QWindow *now = QGuiApplication::focusWindow())
        focusWindowChanged(now);
}

bool HeldKeys::awaited(QWindow *window) const
{
    if (m_anyWindow)
        return true;
    if (m_left)
        return window != m_left;
    return m_frame && m_frame->window()->windowHandle() == window;
}

void HeldKeys::focusWindowChanged(QWindow *window)
{
    if (m_state != State::Waiting || !window || !awaited(window))
        return;
    // The window's control takes the focus in after the window is told it is
    // active: the keys go on once that has run, and keys typed meanwhile wait
    // behind them.
    handingOn = this;
    m_state = State::Delivering;
    m_target = Target::Focus;
    m_bound.stop();
    watch(window);
    handOnLater();
}

void HeldKeys::takeOver(HeldKeys *previous)
{
    // Its keys were typed before any held here.
    while (!previous->m_held.empty()) {
        m_held.push_front(std::move(previous->m_held.back()));
        previous->m_held.pop_back();
    }
    m_heldPresses.unite(previous->m_heldPresses);
    previous->release();
}

bool HeldKeys::holds(QObject *watched, const QKeyEvent *key) const
{
    auto *window = qobject_cast<QWindow *>(watched);
    if (!m_watched.contains(window))
        return false;
    if (key->type() == QEvent::KeyRelease)
        return m_heldPresses.contains(key->key());
    if (m_state == State::Trailing)
        return window != QGuiApplication::focusWindow();
    return m_state == State::Waiting || !m_held.empty();
}

bool HeldKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_frame && event->type() == QEvent::Hide && m_state == State::Waiting && !m_left) {
        // Closed before it was active: the keys go to the window active next,
        // where the focus went back.
        if (QWindow *window = m_frame->window()->windowHandle())
            waitPast(window, m_from);
        else
            handOn(Target::Focus);
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress && m_state == State::Waiting) {
        // The person clicked where the keys came from: the keys typed before
        // go to the window they were typed for, those after where the person
        // clicked.
        handOn(Target::Frame);
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress && m_state == State::Trailing) {
        release(); // the person went on where the keys came from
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
    if (m_state == State::Trailing) {
        m_state = State::Delivering;
        handOnLater();
    }
    return true;
}

void HeldKeys::handOn(Target target)
{
    handingOn = this;
    m_state = State::Delivering;
    m_target = target;
    m_bound.stop();
    handOnNext();
}

void HeldKeys::handOnLater()
{
    if (m_nextQueued)
        return;
    m_nextQueued = true;
    QCoreApplication::postEvent(this, new QEvent(NextKeyEvent), Qt::LowEventPriority);
}

bool HeldKeys::event(QEvent *event)
{
    if (event->type() != NextKeyEvent)
        return QObject::event(event);
    m_nextQueued = false;
    handOnNext();
    return true;
}

// One key at a time, each to the control that holds the focus once the keys
// before it have done their work, so that a key that moves the focus or asks
// a question sends the next key where the person's would have gone.
void HeldKeys::handOnNext()
{
    if (m_state != State::Delivering)
        return;
    if (m_held.empty()) {
        m_state = State::Trailing;
        m_bound.start();
        return;
    }
    std::unique_ptr<QKeyEvent> key = std::move(m_held.front());
    m_held.pop_front();
    QWidget *receiver = QApplication::focusWidget();
    if (m_target == Target::Frame && m_frame && m_frame->isVisible())
        receiver = m_frame->window()->focusWidget() ? m_frame->window()->focusWidget() : m_frame.data();
    if (!receiver) {
        if (m_target == Target::Frame) {
            release(); // no window of the program is left to take them
            return;
        }
        // The program has no active window for a moment: the keys wait for
        // the next.
        m_held.push_front(std::move(key));
        m_anyWindow = true;
        m_state = State::Waiting;
        m_bound.start();
        return;
    }
    // The next key's turn is set before this key goes: should its work wait
    // on the person (a question drawn in the window), the keys after it go
    // on to that meanwhile.
    handOnLater();
    QCoreApplication::sendEvent(receiver, key.get());
}

void HeldKeys::release()
{
    const bool held = holding();
    disarm();
    if (held)
        emit released();
}

void HeldKeys::disarm()
{
    if (handingOn == this)
        handingOn = nullptr;
    m_state = State::Off;
    m_bound.stop();
    disconnect(m_listening);
    m_listening = {};
    for (const QPointer<QWindow> &window : std::as_const(m_watched))
        if (window)
            window->removeEventFilter(this);
    m_watched.clear();
    if (m_frame)
        m_frame->removeEventFilter(this);
    m_frame.clear();
    m_from.clear();
    m_left.clear();
    m_anyWindow = false;
    m_held.clear();
    m_heldPresses.clear();
}
