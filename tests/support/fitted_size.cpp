/*
 * Works out the inside size a window should have from its design, its frame, the screen's free
 * area and the scroll bars that a lack of room brings.
 */
#include "support/fitted_size.h"

#include "ui/form_base.h"

#include <QScreen>
#include <QStyle>
#include <QWidget>

QSize fittedSize(const QWidget *window, int widthTwips, int heightTwips)
{
    const QSize designed(FormBase::twipsToPixels(widthTwips, window->logicalDpiX()),
                         FormBase::twipsToPixels(heightTwips, window->logicalDpiY()));
    const QSize frame = window->frameGeometry().size() - window->size();
    const QSize room = window->screen()->availableGeometry().size() - frame;
    const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const bool wide = designed.width() > room.width();
    const bool tall = designed.height() > room.height() || (wide && designed.height() + bar > room.height());
    // One bar takes room from the other side: with room for 1000 by 700 and a bar of 16, a design
    // of 990 by 800 is tall, and 990 + 16 > 1000 makes it scroll across too.
    const bool scrollsAcross = wide || (tall && designed.width() + bar > room.width());
    return (designed + QSize(tall ? bar : 0, scrollsAcross ? bar : 0)).boundedTo(room);
}
