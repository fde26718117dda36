#pragma once
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWindow>
#include <deque>
#include <memory>

class QDialog;
class QKeyEvent;
class QWidget;

// Keys typed for a window that cannot take them yet. On a desk's display a
// window becomes active only once the window manager has shown and focused
// it; until then the display sends the keys to the window that had the
// focus, where they would be lost: keys typed as a window opens from another
// (BILL pressed on the main screen), as a question is put, or after a
// question is answered, before the window it returns to is active again. The
// keys the display sends to the windows held are kept, and once the window
// they are typed for is active they are handed on, in the order typed, to
// whichever control holds the focus at each key, as though the person had
// waited for the window. Only keys from the display are held: a key a
// control is sent by the program itself goes where it is sent. A key handed
// on that opens another window or puts a question leaves the keys after it
// to that window or question in turn.
class HeldKeys : public QObject
{
    Q_OBJECT
public:
    explicit HeldKeys(QObject *parent);
    ~HeldKeys() override;

    // Holds the display's keys for the active window, when that is not the
    // one of `frame` (a window or a question being shown), until `frame`'s
    // window is active. Other windows the opening shows or brings forward
    // (the main screen a menu returns to) do not end the holding; a click of
    // the person's in the window the keys came from does: the keys typed
    // before go to `frame`. If `frame` is never activated, the keys go to it
    // after a bound.
    void holdFor(QWidget *frame);
    // From when `question` is answered: the keys the display still sends it
    // are held until a window other than the question is active. If none is
    // activated, they go after the bound to the window active now, which
    // the question returns to.
    void holdPastAnswer(QDialog *question);

    // Keys are held, being handed on, or may still come to a window the
    // display has not yet taken the focus from.
    bool holding() const { return m_state != State::Off; }

signals:
    // The holding ended.
    void released();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    // Waiting: the display's keys for the windows watched are held.
    // Delivering: the display's keys wait behind those still to hand on.
    // Trailing: every key held was handed on; for a bound, a key the display
    // still sends a watched window that is not the active one (the program
    // takes a window for active a moment before the display's focus has
    // moved to it) goes on to the active window as well.
    enum class State { Off, Waiting, Delivering, Trailing };
    // Where the held keys go: the focus, or the waited-for window's own control.
    enum class Target { Focus, Frame };

    bool holds(QObject *watched, const QKeyEvent *key) const;
    void watch(QWindow *window);
    void listen();
    void waitFor(QWidget *frame);
    // The keys wait for a window other than `left` to be active; `fallback`
    // takes them when none is.
    void waitPast(QWindow *left, QWidget *fallback);
    void focusWindowChanged(QWindow *window);
    bool awaited(QWindow *window) const;
    void takeOver(HeldKeys *previous);
    void handOn(Target target);
    void handOnNext();
    void handOnLater();
    // Ends the holding, telling of it.
    void release();
    void disarm();

    State m_state = State::Off;
    Target m_target = Target::Focus;
    QPointer<QWidget> m_frame;     // where the keys go without a window activated, or on a click
    QPointer<QWidget> m_from;      // the window the keys were typed in
    QPointer<QWindow> m_left;      // set: the keys wait for any window other than this one
    bool m_anyWindow = false;      // the keys wait for whichever window is active next
    QPointer<QWidget> m_returnTo;  // the window a question returns to
    QList<QPointer<QWindow>> m_watched; // the display's windows whose keys are held
    std::deque<std::unique_ptr<QKeyEvent>> m_held;
    QSet<int> m_heldPresses; // keys whose press is held: their release is held too
    QTimer m_bound;          // the keys go on even when no window is activated; the trailing ends
    QMetaObject::Connection m_listening;
    bool m_nextQueued = false;
};
