#pragma once
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWindow>
#include <deque>
#include <memory>

class QKeyEvent;
class QWidget;

// Keys typed while a window opens. On a desk's display a window opened from
// another (BILL pressed on the main screen) becomes active only once the
// window manager has shown and focused it; until then the display sends the
// keys to the window they were typed from, where they would be lost. From
// the opening on, the keys the display sends to that window are held, and
// once the opened window is active they are handed, in the order typed, to
// whichever control holds the focus at each key, as though the person had
// waited for the window. Only keys from the display are held: a key a
// control is sent by the program itself goes where it is sent. Other windows
// the opening shows or brings forward (the main screen a menu returns to)
// do not end the holding; a click of the person's in the window the keys
// came from does. A key handed on that opens another window holds the keys
// after it for that window in turn.
class OpeningTypeAhead : public QObject
{
    Q_OBJECT
public:
    explicit OpeningTypeAhead(QObject *parent);
    ~OpeningTypeAhead() override;

    // Holds the display's keys for the active window, when that is not the
    // one of `frame` (the opening window's frame), until `frame` is active.
    void arm(QWidget *frame);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Waiting: the display's keys for the window they came from are held.
    // Delivering: the display's keys wait behind those still to hand on.
    enum class State { Off, Waiting, Delivering };
    // Where the held keys go: the focus, or the opened window's own control.
    enum class Target { Focus, Frame };

    bool holds(QObject *watched, const QKeyEvent *key) const;
    void watch(QWindow *window);
    // Holds keys until `frame`'s window is active.
    void waitFor(QWidget *frame);
    void focusWindowChanged(QWindow *window);
    void handOn(Target target);
    void handOnNext();
    void disarm();

    State m_state = State::Off;
    Target m_target = Target::Focus;
    QPointer<QWidget> m_frame; // the opened window's frame
    QList<QPointer<QWindow>> m_watched; // the display's windows whose keys are held
    std::deque<std::unique_ptr<QKeyEvent>> m_held;
    QSet<int> m_heldPresses; // keys whose press is held: their release is held too
    QTimer m_bound; // a window never activated still gets its keys
    QMetaObject::Connection m_watch;
};
