/*
 * Makes the captions, boxes and buttons of the register windows. Each one goes through placed,
 * which names it, places it in twips and sets its font, and colours are put on afterwards. The
 * parent passed to the Qt constructor owns the widget, so the returned pointers must not be
 * deleted separately.
 */
#include "registers/shared/register_controls.h"

#include "ui/form_base.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace register_controls {

QFont sized(QWidget *control, double points, bool bold)
{
    // Starting from the control's own font keeps its family and other attributes.
    QFont font = control->font();
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QLabel *caption(QWidget *parent, const char *name, const QString &text, int left, int top, int width, int height)
{
    QLabel *label = placed(new QLabel(text, parent), name, left, top, width, height, 9.75, true);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::Light));
    label->setPalette(colours);
    return label;
}

QLineEdit *box(QWidget *parent, const char *name, int left, int top, int width, int height, double points, bool bold)
{
    return placed(new QLineEdit(parent), name, left, top, width, height, points, bold);
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, int left, int top, int width,
                    const QColor &colour)
{
    // The height is the same for all: 495 twips, which is 33 pixels at 96 dpi.
    QPushButton *b = placed(new QPushButton(text, parent), name, left, top, width, 495, 8.25, false);
    paintBackground(b, colour);
    return b;
}

bool gridMoveKey(const QKeyEvent &event)
{
    // Modifiers are not looked at, so Ctrl+Home counts as Home.
    switch (event.key()) {
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp:
    case Qt::Key_PageDown: case Qt::Key_Home: case Qt::Key_End: case Qt::Key_Tab: case Qt::Key_Backtab:
    case Qt::Key_F10:
        return true;
    default:
        return false;
    }
}

} // namespace register_controls
