#pragma once
#include <QScrollArea>

// Holds what a window shows in a scroll area that fills the window, so that
// a window larger than the room it gets is scrolled, not cut: the contents
// keep their designed size and places, scroll bars show only where the window
// is smaller than its design, and a control that takes the focus is scrolled
// into view. Keys go on to the window as before.
class WindowScroller : public QScrollArea
{
    Q_OBJECT
public:
    // Moves the window's layout and its controls into the scroll area;
    // made before the window is first shown.
    explicit WindowScroller(QWidget *window);

    // The size the contents are designed for; they are never made smaller,
    // nor smaller than they need.
    void setDesignSize(const QSize &size);
    QSize designSize() const { return m_design; }

    // The inside size to give the window for a design of `design` where
    // `room` is left: the design, or what the contents need where that is
    // more, wider or taller by a scroll bar where the other side has to
    // scroll, and never larger than the room.
    QSize fittedSize(const QSize &design, const QSize &room) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void bringIntoView(QWidget *control);
    // What the contents need: their layout's least size, or, placed without
    // a layout, the room every control shown in them takes where it is placed.
    QSize contentsNeed() const;

    QSize m_design;
};
