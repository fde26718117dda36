#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// Keeps one top-level window of the program in front of the program's other
// windows, holding the display's focus, as a window manager keeps a modal
// message box's window over the rest: another window of the program that is
// activated (clicked, chosen with the window manager's keys, activated by
// the program), raised or shown brings the kept one back at once, raised and
// activated again. Windows of other programs are not its concern: while one
// has the display's focus, the kept one is raised only.
class KeptInFront : public QObject
{
public:
    KeptInFront();
    ~KeptInFront() override;

    // The window to keep in front from now on; null: none.
    void keep(QWidget *window);

    // Why the kept window may be out of the person's sight, for the log;
    // empty when it is in sight: the display's focus is on another window of
    // the program, where what the display sends now was typed, or another
    // window of the program stands in front of it on the display. A
    // bringing back still queued says nothing: the window may be back
    // already (another window took the focus and gave it back, both told
    // at once), and a key typed there then was typed in sight.
    QString outOfSight() const;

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
