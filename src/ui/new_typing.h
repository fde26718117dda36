#pragma once
#include <QMetaObject>
#include <QObject>
#include <QPointer>

class QLineEdit;

// What the person types next into a text box a window sends the focus to for
// new typing replaces the box's text: the box a window opens on (a date box
// holding today's date, a proposed number), the next bill's date once a bill
// is done, a figure or date the window refused. The text is selected once the
// box holds the focus in the active window, whenever that comes: at once
// where the window is active already, or on a desk's display only when the
// window manager has shown and activated the window, or activated it again
// after a message. It is selected again each time the focus comes back to
// the box, until the person types or clicks in it or the focus goes to
// another control of its window.
void selectForNewTyping(QLineEdit *box);

// The selection of one box for new typing, while it lasts.
class NewTypingSelection : public QObject
{
    Q_OBJECT
public:
    explicit NewTypingSelection(QLineEdit *box);

    void arm();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void focusMoved(QWidget *now);
    void selectText();
    void disarm();

    QLineEdit *m_box;
    QMetaObject::Connection m_watch;
};
