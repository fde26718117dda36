#pragma once
#include <QObject>
#include <QPointer>

class QWidget;

// Keeps one top-level window of the program in front of the program's other
// windows, holding the display's focus, as a window manager keeps a modal
// message box's window over the rest: another window of the program that is
// activated (clicked, chosen with the window manager's keys, activated by
// the program), raised or shown brings the kept one back at once, raised and
// activated again. Windows of other programs are not its concern.
class KeptInFront : public QObject
{
public:
    KeptInFront();
    ~KeptInFront() override;

    // The window to keep in front from now on; null: none.
    void keep(QWidget *window);

    // Whether the kept window may be out of the person's sight: the
    // display's focus is on another window of the program, where what the
    // display sends now was typed, or another window of the program stands
    // in front of it on the display, or came over it and it is not brought
    // back yet.
    bool outOfSight() const;

    // Raises and activates the kept window, once the work under way has run.
    void bringBack();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool focusElsewhere() const;
    void bringBackNow();

    QPointer<QWidget> m_window;
    QMetaObject::Connection m_focusWatch;
    bool m_bringing = false; // a bringing back is queued
};
