#include "ui/window_scroller.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QStyle>

WindowScroller::WindowScroller(QWidget *window) : QScrollArea(window)
{
    setObjectName(QStringLiteral("windowScroller"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    QWidget *focused = window->focusWidget();
    // The contents join the window first, so that moving the controls into
    // them keeps the window's tab order.
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("windowContents"));
    setWidget(contents);
    if (QLayout *layout = window->layout()) {
        contents->setLayout(layout); // takes the controls it arranges along
        window->setMinimumSize(0, 0); // the window's least size was the layout's
    }
    const auto children = window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children)
        if (child != this && !child->isWindow())
            child->setParent(contents);
    setGeometry(window->rect());
    window->installEventFilter(this);
    if (focused)
        focused->setFocus();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && widget()->isAncestorOf(now))
            bringIntoView(now);
    });
}

// The whole control, with a little room around it, not only its text cursor
// as the scroll area's own way does for boxes.
void WindowScroller::bringIntoView(QWidget *control)
{
    constexpr int Room = 8;
    const QRect place(control->mapTo(widget(), QPoint(0, 0)), control->size());
    ensureVisible(place.center().x(), place.center().y(), place.width() / 2 + Room, place.height() / 2 + Room);
}

QSize WindowScroller::contentsNeed() const
{
    if (widget()->layout())
        return widget()->minimumSizeHint();
    const QRect controls = widget()->childrenRect();
    return {controls.right() + 1, controls.bottom() + 1};
}

void WindowScroller::setDesignSize(const QSize &size)
{
    m_design = size;
    widget()->setMinimumSize(size.expandedTo(contentsNeed()));
}

QSize WindowScroller::fittedSize(const QSize &design, const QSize &room) const
{
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const QSize whole = design.expandedTo(contentsNeed());
    QSize needed = whole;
    // A scroll bar on one side narrows the other; twice settles both.
    for (int pass = 0; pass < 2; ++pass)
        needed = whole + QSize(needed.height() > room.height() ? bar : 0, needed.width() > room.width() ? bar : 0);
    return needed.boundedTo(room);
}

bool WindowScroller::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QScrollArea::eventFilter(watched, event);
}

void WindowScroller::keyPressEvent(QKeyEvent *event)
{
    event->ignore();
}
