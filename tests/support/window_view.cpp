/*
 * Finds a window's scroll area by object name and compares a control's rectangle with the
 * viewport, in viewport coordinates.
 */
#include "support/window_view.h"

#include <QScrollArea>

QScrollArea *windowScroller(QWidget *window)
{
    return window->findChild<QScrollArea *>(QStringLiteral("windowScroller"));
}

bool showsWhole(QScrollArea *area, const QWidget *control)
{
    const QRect shown(control->mapTo(area->viewport(), QPoint(0, 0)), control->size());
    return area->viewport()->rect().contains(shown);
}
