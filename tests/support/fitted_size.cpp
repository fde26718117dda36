#include "support/fitted_size.h"

#include "ui/form_base.h"

#include <QScreen>
#include <QWidget>

QSize fittedSize(const QWidget *window, int widthTwips, int heightTwips)
{
    const QSize designed(FormBase::twipsToPixels(widthTwips, window->logicalDpiX()),
                         FormBase::twipsToPixels(heightTwips, window->logicalDpiY()));
    const QSize frame = window->frameGeometry().size() - window->size();
    const QSize screen = window->screen()->availableGeometry().size() - frame;
    return designed.boundedTo(screen);
}
