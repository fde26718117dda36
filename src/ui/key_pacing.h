#pragma once
#include "ui/closed_window_keeper.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

class QKeyEvent;
class QWidget;

// The one gate the display's keys and clicks pass on their way into the
// program, taken one at a time, as though the person had waited for each:
// the display hands over at once all the keys typed while the program was
// busy, and a key's work that a window leaves for a moment later (a check
// once the focus has settled on the next box, a focus move, a window opened
// or closed) would otherwise run only after every key typed ahead. A key
// typed ahead waits until the work the key before it set off has run, then
// goes to the window with the focus and on to the control that holds the
// focus then. A click waits behind the keys typed before it. While a hold
// lasts (from the answer to a question until the code that asked it has
// run), keys and clicks wait too.
// The gate knows when a window (a top-level one, or one of the main frame)
// opens and closes; a top-level one that closes with the display's focus
// stays until the display has handed over the keys it still sent it. At a
// close that takes the focus with it, the focus goes on to the window that
// shows next, before anything else is delivered: the window shown since,
// else the one whose shown control took the focus, else a top-level window
// opened and not yet given the focus, else the one in front in the main
// frame, else the one that had the focus before. A key goes only to a shown
// window's shown control, the one the window hands it to (its own focus
// widget): where that is a hidden one, the focus is handed on first. While a
// top-level window opened or handed the focus has not yet taken the display's
// focus, the keys wait for it, as they do while no window of the program has
// the focus and while the main frame has it but shows none of its windows,
// for a bound; past it, the keys whose window went or would reach no
// window's control are dropped, the others go where the display's focus is,
// else to the window they were typed in, and the log says so. A key the
// display still sends a window that went, or a shown window that the focus
// has left, goes where the focus went, at any moment; the release of a key
// pressed there goes where its press went, or nowhere once that window went
// too, and a click there goes nowhere: neither holds up what comes after it.
// The release of a key whose press reached a control that went or hid since
// (a window of the main frame that the key closed, a question it answered)
// goes nowhere either, never to the control that has the focus now.
// While a fresh question is up (one that only what the person does once it
// shows may answer), the keys and clicks made before it showed wait until it
// goes; then the clicks go on, and the keys, typed for what the person
// expected instead, go nowhere (the display's bell and the log say so).
// Whatever waits has something due to hand it on: the next turn's event, the
// end of a hold or of a fresh question, a window taking the focus or showing,
// the display's time or a bound.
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

    // A fresh question, drawn now in `shown`, is up from its making until
    // its end: the keys and clicks made before the display showed it wait
    // until it goes, then the clicks go on in turn and the keys are dropped;
    // those made since answer it. On the X display the moment is the
    // server's, so that a key typed before the question showed and read only
    // after counts as typed before; elsewhere it is the question's making.
    class FreshQuestion
    {
    public:
        explicit FreshQuestion(QWidget *shown);
        ~FreshQuestion();
        FreshQuestion(const FreshQuestion &) = delete;
        FreshQuestion &operator=(const FreshQuestion &) = delete;

    private:
        int m_id = 0;
    };

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    struct Waiting
    {
        QPointer<QWindow> window;
        std::unique_ptr<QEvent> input;
        quint64 arrival = 0; // its place among the inputs that came
    };
    // When a fresh question showed.
    struct Shown
    {
        int id = 0;
        quint64 firstAfter = 0;           // the first input to come after its making
        std::optional<quint32> time;      // the display's time then, once the display told it
        bool timeAsked = false;           // the display is to tell it
    };
    enum class Turn { Now, AfterTheQuestion, NotKnownYet };

    bool mustWait() const;
    bool paced(QWindow *window, QEvent *event);
    void wait(QWindow *window, const QEvent &input);
    Turn turnOf(const QEvent &input, quint64 arrival) const;
    static Turn turnOf(const QEvent &input, quint64 arrival, const Shown &question);
    // Whether the next key waits for a window to take the focus.
    bool waitForFocusWindow(const QWindow *window);
    bool noFocusYet() const;
    void frameShown(QWidget *frame);
    void frameHidden(QWidget *frame);
    // At a close, or with the focus on a hidden control: the focus goes on
    // to the window that shows next.
    void handFocusOn();
    QWidget *nextFrame() const;
    // Where the key's last press went: its window, and the control it
    // reached there, if any.
    struct Pressed
    {
        QPointer<QWindow> window;
        QPointer<QWidget> control;
        bool reachedControl = false;
    };
    void pressWent(const QKeyEvent &key, QWindow *window);
    // Whether the control the key's last press reached went or hid since:
    // its release goes nowhere.
    bool pressedControlWent(const QKeyEvent &key) const;
    // Where the release of a key for a window that went
    // goes; null: nowhere.
    QWindow *whereItsPressWent(const QKeyEvent &key) const;
    void dropKeysNoWindowTook();
    void deliver(QWindow *window, QEvent *input);
    bool takenAsShortcut(QWindow *window, const QKeyEvent &key);
    void deliverNext();
    void fence();
    void questionTimed(int id, quint32 time);
    void questionGone(int id);
    void dropKeysTypedBefore(const Shown &question);
    void timeNeverTold();

    std::deque<Waiting> m_waiting;
    std::vector<Shown> m_questions; // the fresh questions up, the latest last
    quint64 m_arrivals = 0;
    int m_lastQuestion = 0;
    int m_holds = 0;
    bool m_fenced = false;     // a key went on; the work it set off has not run yet
    bool m_tryingShortcut = false; // a key handed on here is being tried as a shortcut
    bool m_awaitingFocus = false;  // the next key waits for a window to take the focus
    bool m_focusBoundPassed = false; // no window took the focus in time; none has since
    QPointer<QWindow> m_awaited;   // opened or handed the focus, which it has not taken yet
    QPointer<QWidget> m_closed;    // a frame that closed with the focus, not yet handed on
    QPointer<QWidget> m_shownSince; // the frame shown last since then
    std::deque<QPointer<QWindow>> m_focusedBefore; // the windows that had the focus, the latest first
    QTimer m_focusBound;           // how long it waits
    QTimer m_timeBound;            // how long a fresh question waits for the display's time
    QHash<int, Pressed> m_pressedIn; // where each key's last press went
    ClosedWindowKeeper m_closedWindows;
};
