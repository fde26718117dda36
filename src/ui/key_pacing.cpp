#include "ui/key_pacing.h"

#include "ui/display_windows.h"
#include "ui/window_frames.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMdiSubWindow>
#include <QSet>
#include <QWidget>
#include <algorithm>

Q_DECLARE_LOGGING_CATEGORY(lcUi)

// Qt's own step for a key that reaches a window from the display: the focus
// may take the key for itself, else the key is tried as a shortcut; true
// when a shortcut took it. Exported by Qt Gui for sending keys as the
// display sends them.
bool qt_sendShortcutOverrideEvent(QObject *o, ulong timestamp, int k, Qt::KeyboardModifiers mods, const QString &text,
                                  bool autorep, ushort count);

namespace {

KeyPacing *pacing = nullptr;

// A key whose turn comes while no window has the focus, or while a window
// opened or handed the focus has not taken it, waits this long for one to
// take it; past it, the program is no longer the one being typed to.
constexpr int FocusBoundMs = 3000;

// How many windows that had the focus are remembered.
constexpr std::size_t FocusHistory = 8;

// A fresh question waits this long for the display to tell the time it
// showed; past it, what came before that is taken as made before it.
constexpr int TimeBoundMs = 3000;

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

bool shown(const QWindow *window)
{
    return window && window->isVisible();
}

// Whether an input the display stamped `stamp` was made at or before the
// display's time `moment` (the display's clock is 32 bits of milliseconds
// and goes round); an input without a stamp was not made at the display.
bool madeBy(ulong stamp, quint32 moment)
{
    return stamp != 0 && qint32(quint32(stamp) - moment) <= 0;
}

// Told once a click, at its press.
void clickGoesNowhere(QEvent::Type type)
{
    if (type == QEvent::MouseButtonPress)
        qCInfo(lcUi) << "a click made in a window that went goes nowhere";
}

// The release of a key belongs with the key's press. A press the display
// marks as repeated (a key held, or one key typed twice at one moment, as a
// busy display hands them over) goes as any press does.
bool followsAPress(const QKeyEvent &key)
{
    return key.type() == QEvent::KeyRelease;
}

// Whether a dialog of its own, shown since, blocks the window.
bool blocked(const QWindow *window)
{
    const QWindow *modal = QGuiApplication::modalWindow();
    return modal && window != modal && !modal->isAncestorOf(window);
}

// The window with the focus, when it shows: a hidden one takes no key.
QWindow *shownFocusWindow()
{
    QWindow *window = QGuiApplication::focusWindow();
    return shown(window) ? window : nullptr;
}

// Where a key that waited goes: where the display sends the keys typed now,
// as it would have sent this one had the person waited. That is the window
// with the focus (the login gone, the billing window opened by the key
// before), a list dropped down that takes the keys, or a dialog of its own
// that blocks the rest.
QWindow *windowForKey(QWindow *typedIn)
{
    const bool dropDown = typedIn && typedIn->isVisible() && typedIn->type() == Qt::Popup;
    QWindow *window = dropDown ? typedIn : shownFocusWindow();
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

// Whether a key the display sends `window` was typed where the focus no
// longer is: the program gave another of its windows the focus a moment
// before the display moved its own. A list dropped down takes its keys
// while its window keeps the focus.
bool focusLeft(const QWindow *window)
{
    const QWindow *focus = shownFocusWindow();
    return focus && window != focus && window->type() != Qt::Popup;
}

// The control a key sent to `window` reaches: the window's own focus
// widget, which Qt hands the key to whether or not it is the application's.
QWidget *keyTargetOf(QWindow *window)
{
    return window ? qobject_cast<QWidget *>(window->focusObject()) : nullptr;
}

// Whether a key sent to the window with the focus would reach a hidden
// control: a key goes to none.
bool focusHidden()
{
    const QWidget *target = keyTargetOf(shownFocusWindow());
    return target && !target->isVisible();
}

// The window's name in the log: its frame's own window's.
QString nameOf(QWidget *frame)
{
    if (!frame)
        return QStringLiteral("none");
    const auto *sub = qobject_cast<QMdiSubWindow *>(frame);
    const QWidget *window = sub && sub->widget() ? sub->widget() : frame;
    return window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                          : window->objectName();
}

// The top-level widget of `window`, when it is one of the program's.
QWidget *widgetOf(const QWindow *window)
{
    const auto all = QApplication::topLevelWidgets();
    for (QWidget *widget : all)
        if (widget->windowHandle() == window)
            return widget;
    return nullptr;
}

// Whether `window` is a frame of windows (the main frame) that shows none of
// them: a key sent there would reach no window's control, and waits for the
// window that comes.
bool showsNoWindow(const QWindow *window)
{
    QWidget *widget = window ? widgetOf(window) : nullptr;
    return widget && window_frames::showsNoWindow(widget);
}

// A hidden control keeps the focus no longer: a key sent its window goes to
// a shown control the window gives the focus, else to the window itself.
void clearHiddenFocus()
{
    for (QWidget *focus : {QApplication::focusWidget(), keyTargetOf(shownFocusWindow())})
        if (focus && !focus->isVisible())
            focus->clearFocus();
}

} // namespace

KeyPacing::KeyPacing()
{
    pacing = this;
    qApp->installEventFilter(this);
    m_focusBound.setSingleShot(true);
    m_focusBound.setInterval(FocusBoundMs);
    connect(&m_focusBound, &QTimer::timeout, this, &KeyPacing::dropKeysNoWindowTook);
    m_timeBound.setSingleShot(true);
    m_timeBound.setInterval(TimeBoundMs);
    connect(&m_timeBound, &QTimer::timeout, this, &KeyPacing::timeNeverTold);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *window) {
        if (!window)
            return;
        std::erase_if(m_focusedBefore, [window](const QPointer<QWindow> &before) { return !before || before == window; });
        m_focusedBefore.push_front(window);
        if (m_focusedBefore.size() > FocusHistory)
            m_focusedBefore.pop_back();
        m_awaited.clear(); // it took the focus, or the person went elsewhere
        m_focusBoundPassed = false;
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

KeyPacing::FreshQuestion::FreshQuestion(QWidget *shown)
{
    if (!pacing)
        return;
    m_id = ++pacing->m_lastQuestion;
    pacing->m_questions.push_back({m_id, pacing->m_arrivals, std::nullopt, false});
    const int id = m_id;
    const bool asked = display_windows::askTime(shown, [id](quint32 time) {
        if (pacing)
            pacing->questionTimed(id, time);
    });
    pacing->m_questions.back().timeAsked = asked;
    if (asked)
        pacing->m_timeBound.start();
}

KeyPacing::FreshQuestion::~FreshQuestion()
{
    if (pacing)
        pacing->questionGone(m_id);
}

void KeyPacing::questionTimed(int id, quint32 time)
{
    for (Shown &question : m_questions)
        if (question.id == id)
            question.time = time;
    fence();
}

void KeyPacing::questionGone(int id)
{
    const auto gone = std::ranges::find(m_questions, id, &Shown::id);
    if (gone != m_questions.end()) {
        dropKeysTypedBefore(*gone);
        m_questions.erase(gone);
    }
    fence();
}

// The keys typed before a question the typing could not foresee were typed
// for what the person expected instead: once it is answered they go nowhere,
// so that none reaches a box or a cell, and the display's bell says so. The
// release of a key whose press went on goes on too.
void KeyPacing::dropKeysTypedBefore(const Shown &question)
{
    QSet<int> pressesDropped;
    int dropped = 0;
    std::erase_if(m_waiting, [&](const Waiting &waiting) {
        if (!isKey(waiting.input->type()) || turnOf(*waiting.input, waiting.arrival, question) != Turn::AfterTheQuestion)
            return false;
        const auto &key = static_cast<const QKeyEvent &>(*waiting.input);
        if (followsAPress(key))
            return pressesDropped.remove(key.key());
        pressesDropped.insert(key.key());
        ++dropped;
        return true;
    });
    if (dropped == 0)
        return;
    QApplication::beep();
    qCInfo(lcUi) << dropped << "keys typed before a question the typing could not foresee were dropped once it was answered";
}

// The display never told the time: what came until now is taken as made
// before the questions still waiting for it, what comes from now on after.
void KeyPacing::timeNeverTold()
{
    for (Shown &question : m_questions)
        if (question.timeAsked && !question.time) {
            qCWarning(lcUi) << "the display did not tell when a question showed";
            question.timeAsked = false;
            question.firstAfter = m_arrivals;
        }
    fence();
}

bool KeyPacing::mustWait() const
{
    const bool awaited = shown(m_awaited) && m_awaited != QGuiApplication::focusWindow();
    return m_holds > 0 || m_fenced || !m_waiting.empty() || !m_questions.empty() || m_closed || awaited
           || focusHidden() || showsNoWindow(shownFocusWindow());
}

KeyPacing::Turn KeyPacing::turnOf(const QEvent &input, quint64 arrival) const
{
    return m_questions.empty() ? Turn::Now : turnOf(input, arrival, m_questions.back());
}

KeyPacing::Turn KeyPacing::turnOf(const QEvent &input, quint64 arrival, const Shown &question)
{
    if (arrival < question.firstAfter)
        return Turn::AfterTheQuestion;
    if (question.time)
        return madeBy(static_cast<const QInputEvent &>(input).timestamp(), *question.time) ? Turn::AfterTheQuestion
                                                                                           : Turn::Now;
    return question.timeAsked ? Turn::NotKnownYet : Turn::Now;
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
    if (type == QEvent::Show || type == QEvent::Hide) {
        auto *frame = qobject_cast<QWidget *>(watched);
        if (frame && !event->spontaneous() && window_frames::isFrame(frame))
            type == QEvent::Show ? frameShown(frame) : frameHidden(frame);
        auto *shown = qobject_cast<QWindow *>(watched);
        if (type == QEvent::Show && shown && opensOver(shown))
            m_awaited = shown;
        return false;
    }
    if (!(isKey(type) || isClick(type)))
        return false;
    // What comes from the display, to a window, is paced: what is handed on
    // here goes as the program's own.
    if (auto *window = qobject_cast<QWindow *>(watched); window && event->spontaneous())
        return paced(window, event);
    // A key made before a fresh question that reaches a control by another
    // road (handed on to the question) waits as the display's own do.
    auto *control = qobject_cast<QWidget *>(watched);
    if (control && isKey(type) && turnOf(*event, m_arrivals) != Turn::Now) {
        wait(control->window()->windowHandle(), *event);
        return true;
    }
    return false;
}

bool KeyPacing::paced(QWindow *window, QEvent *event)
{
    const QEvent::Type type = event->type();
    // What the person clicked is gone: the click goes nowhere at once. A
    // list dropped down that the click closed takes the rest of it itself.
    if (isClick(type) && !window->isVisible() && window->type() != Qt::Popup) {
        clickGoesNowhere(type);
        event->accept();
        return true;
    }
    // A key the display still sends a window that went, or one the focus
    // left, waits its turn too, as does the release of a key whose press
    // reached a control that went since.
    const auto *key = isKey(type) ? static_cast<const QKeyEvent *>(event) : nullptr;
    if (mustWait() || (key && (!window->isVisible() || focusLeft(window) || noFocusYet()))
        || (key && followsAPress(*key) && pressedControlWent(*key))) {
        wait(window, *event);
        event->accept();
        return true;
    }
    ++m_arrivals;
    if (key) {
        if (!followsAPress(*key))
            pressWent(*key, window);
        fence();
    }
    return false;
}

// Its turn comes: at the latest, the next turn's event looks again.
void KeyPacing::wait(QWindow *window, const QEvent &input)
{
    m_waiting.push_back({window, std::unique_ptr<QEvent>(input.clone()), m_arrivals++});
    fence();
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

void KeyPacing::frameShown(QWidget *frame)
{
    m_shownSince = frame;
    // Keys waiting for a window to show go on to it.
    if (m_awaitingFocus)
        fence();
}

// A window closing with the focus: the focus goes on once the work the close
// set off (the next window shown) has run, before anything is delivered.
void KeyPacing::frameHidden(QWidget *frame)
{
    if (!window_frames::holdsTheFocus(frame))
        return;
    m_closed = frame;
    m_shownSince.clear();
    fence();
}

QWidget *KeyPacing::nextFrame() const
{
    if (m_shownSince && m_shownSince->isVisible())
        return m_shownSince;
    // The window shown has taken the focus already.
    if (QWidget *focus = QApplication::focusWidget(); focus && focus->isVisible())
        return window_frames::frameOf(focus);
    if (shown(m_awaited))
        if (QWidget *awaited = widgetOf(m_awaited))
            return window_frames::frontOf(awaited);
    // A window of the main frame: the one in front there.
    QWidget *closed = m_closed;
    if (!closed)
        closed = window_frames::frameOf(QApplication::focusWidget());
    if (closed && !closed->isWindow() && closed->window()->isVisible())
        return window_frames::frontOf(closed->window());
    for (const QPointer<QWindow> &before : m_focusedBefore)
        if (shown(before))
            if (QWidget *widget = widgetOf(before))
                return window_frames::frontOf(widget);
    return nullptr;
}

void KeyPacing::handFocusOn()
{
    QWidget *next = nextFrame();
    const QString closed = nameOf(m_closed ? m_closed.data() : window_frames::frameOf(QApplication::focusWidget()));
    m_closed.clear();
    m_shownSince.clear();
    const bool moved = !next || !window_frames::holdsTheFocus(next) || focusHidden();
    if (!next) {
        if (focusHidden())
            qCInfo(lcUi).noquote() << "no window shows to take the focus after" << closed;
        clearHiddenFocus();
        return;
    }
    window_frames::focusInto(next);
    if (QWindow *top = next->window()->windowHandle(); top && top != QGuiApplication::focusWindow())
        m_awaited = top;
    if (moved)
        qCInfo(lcUi).noquote() << "the focus goes on to" << nameOf(next) << "after" << closed;
}

void KeyPacing::deliverNext()
{
    if (m_holds > 0 || m_fenced)
        return;
    if (m_closed || focusHidden())
        handFocusOn();
    // What was made before a fresh question waits until it goes.
    const auto next = std::find_if(m_waiting.begin(), m_waiting.end(), [this](const Waiting &waiting) {
        return turnOf(*waiting.input, waiting.arrival) != Turn::AfterTheQuestion;
    });
    if (next == m_waiting.end() || turnOf(*next->input, next->arrival) == Turn::NotKnownYet)
        return;
    QWindow *window = nullptr;
    const auto *key = isKey(next->input->type()) ? static_cast<const QKeyEvent *>(next->input.get()) : nullptr;
    if (!key) {
        window = windowForClick(next->window);
    } else if (followsAPress(*key) && pressedControlWent(*key)) {
        window = nullptr;
    } else if (followsAPress(*key) && !shown(next->window)) {
        window = whereItsPressWent(*key);
    } else {
        window = windowForKey(next->window);
        if (waitForFocusWindow(window))
            return;
    }
    const Waiting taken = std::move(*next);
    m_waiting.erase(next);
    fence();
    if (window)
        deliver(window, taken.input.get());
    else if (key)
        qCInfo(lcUi) << "the release of a key pressed in a window that went goes nowhere";
    else
        clickGoesNowhere(taken.input->type());
    // Work the key set off after a question it put was answered comes first too.
    fence();
}

void KeyPacing::pressWent(const QKeyEvent &key, QWindow *window)
{
    QWidget *control = keyTargetOf(window);
    m_pressedIn.insert(key.key(), {window, control, control != nullptr});
}

bool KeyPacing::pressedControlWent(const QKeyEvent &key) const
{
    const auto pressed = m_pressedIn.constFind(key.key());
    return pressed != m_pressedIn.cend() && pressed->reachedControl
           && (!pressed->control || !pressed->control->isVisible());
}

QWindow *KeyPacing::whereItsPressWent(const QKeyEvent &key) const
{
    QWindow *window = m_pressedIn.value(key.key()).window;
    return shown(window) ? window : nullptr;
}

// A key waits while no window of the program has the focus (one closed, the
// next not yet given it): sent to a window that is not active, it would move
// the focus there unseen, and the window's own work on the focus coming in
// (a box selected for new typing) would run only later.
bool KeyPacing::noFocusYet() const
{
    return !shownFocusWindow() && !m_focusBoundPassed;
}

bool KeyPacing::waitForFocusWindow(const QWindow *window)
{
    if (m_awaited && (!m_awaited->isVisible() || m_awaited == QGuiApplication::focusWindow()))
        m_awaited.clear();
    if (window && !m_awaited && !noFocusYet() && !showsNoWindow(window)) {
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
// brings up much later; the others go where the display's focus is.
void KeyPacing::dropKeysNoWindowTook()
{
    m_awaitingFocus = false;
    m_focusBoundPassed = true;
    QString late = QStringLiteral("no window of the program took");
    if (m_awaited)
        late = QStringLiteral("window %1 did not take").arg(nameOf(widgetOf(m_awaited)));
    else if (QWindow *focus = shownFocusWindow(); showsNoWindow(focus))
        late = QStringLiteral("no window showed in %1 to take").arg(nameOf(widgetOf(focus)));
    m_awaited.clear(); // never given the focus
    const auto dropped = std::erase_if(m_waiting, [](const Waiting &waiting) {
        if (!isKey(waiting.input->type()))
            return false;
        const QWindow *window = windowForKey(waiting.window);
        return !window || showsNoWindow(window);
    });
    qCWarning(lcUi).noquote() << late << "the focus in time:" << dropped << "keys typed ahead were dropped,"
                              << m_waiting.size() << "inputs waiting go where the display's focus is, else where they were made";
    deliverNext();
}

void KeyPacing::deliver(QWindow *window, QEvent *input)
{
    if (input->type() == QEvent::KeyPress) {
        const auto &key = *static_cast<QKeyEvent *>(input);
        pressWent(key, window);
        if (takenAsShortcut(window, key))
            return;
    }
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
