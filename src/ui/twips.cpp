/*
 * Places controls by twips at their own screen resolution and colours window backgrounds through
 * the palette.
 */
#include "ui/twips.h"

#include "ui/form_base.h"

void placeTwips(QWidget *control, int left, int top, int width, int height)
{
    // Horizontal and vertical resolution can differ, so each direction is converted with its own.
    const int dpiX = control->logicalDpiX();
    const int dpiY = control->logicalDpiY();
    control->setGeometry(FormBase::twipsToPixels(left, dpiX), FormBase::twipsToPixels(top, dpiY),
                         FormBase::twipsToPixels(width, dpiX), FormBase::twipsToPixels(height, dpiY));
}

void paintWindowBack(QWidget *window, const QColor &colour)
{
    // Without this a child widget would not paint its Window colour.
    window->setAutoFillBackground(true);
    QPalette back = window->palette();
    back.setColor(QPalette::Window, colour);
    window->setPalette(back);
}
