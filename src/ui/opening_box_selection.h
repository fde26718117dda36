#pragma once
#include <QMetaObject>
#include <QObject>
#include <QPointer>

class QLineEdit;
class QWidget;

// What a person types into the box a window opens on replaces the box's text
// (a date box holding today's date, a proposed number). The text is selected
// once the box holds the focus in the active window, whenever that comes: at
// once where the window is active already, or, on a desk's display, only when
// the window manager has shown and activated the window, long after the
// window's load put the focus there. It is selected again each time the focus
// comes back to the box, until the person types or clicks in it or the focus
// goes to another control of the window.
class OpeningBoxSelection : public QObject
{
    Q_OBJECT
public:
    // `window`: the form whose controls end the selection by taking the focus.
    explicit OpeningBoxSelection(QWidget *window);

    // The box the window opens on; null: none.
    void arm(QLineEdit *box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void focusMoved(QWidget *now);
    void selectText();
    void disarm();

    QWidget *m_window;
    QPointer<QLineEdit> m_box;
    QMetaObject::Connection m_watch;
};
