#pragma once
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <deque>
#include <memory>

class QKeyEvent;

// The keys the display sends the program, taken one at a time, as though
// the person had waited for each: the display hands over at once all the
// keys typed while the program was busy, and a key's work that a window
// leaves for a moment later (a check once the focus has settled on the next
// box, a focus move) would otherwise run only after every key typed ahead.
// A key typed ahead waits until the work the key before it set off has
// run, then goes to the window it was typed in and on to the control that
// holds the focus then. A click waits behind the keys typed before it.
// While a hold lasts (from the answer to a question until the code that
// asked it has run), keys and clicks wait too. A key whose turn comes while
// no window of the program has the focus (one window gone, the next not yet
// given the focus by the window manager), or while a window shown since
// has not yet taken the focus from the one it opened over, waits for the
// window to get it, for a bound; past it, the keys whose window went are
// dropped, the others go where the display's focus is. A key the display
// still sends a window that went goes where the focus went.
class KeyPacing : public QObject
{
    Q_OBJECT
public:
    // Paces the keys of the whole program while it lives.
    KeyPacing();
    ~KeyPacing() override;

    // Keys and clicks wait from its making until its end, and then until
    // the program waits for input again.
    class Hold
    {
    public:
        Hold();
        ~Hold();
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;
    };

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    struct Waiting
    {
        QPointer<QWindow> window;
        std::unique_ptr<QEvent> input;
    };

    bool mustWait() const;
    // Whether the next key waits for a window to take the focus.
    bool waitForFocusWindow(const QWindow *window);
    void dropKeysNoWindowTook();
    void deliver(QWindow *window, QEvent *input);
    bool takenAsShortcut(QWindow *window, const QKeyEvent &key);
    void deliverNext();
    void fence();

    std::deque<Waiting> m_waiting;
    int m_holds = 0;
    bool m_fenced = false;     // a key went on; the work it set off has not run yet
    bool m_tryingShortcut = false; // a key handed on here is being tried as a shortcut
    bool m_awaitingFocus = false;  // the next key waits for a window to take the focus
    QPointer<QWindow> m_opening;   // shown over the window with the focus, which it has not taken yet
    QTimer m_focusBound;           // how long it waits
};
