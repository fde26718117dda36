#pragma once
#include "ui/named.h"
#include "ui/twips.h"

#include <QColor>
#include <QFont>
#include <QString>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The controls of the registers' windows as they are drawn: a blue window,
// captions in the light 3-D colour, orange buttons; places in twips.
namespace register_controls {

inline const QColor Back(128, 128, 255);
inline const QColor ButtonOrange(255, 192, 128);

// The control's font at `points`, bold or not.
QFont sized(QWidget *control, double points, bool bold);

template <typename T>
T *placed(T *control, const char *name, int left, int top, int width, int height, double points, bool bold)
{
    named(control, QString::fromLatin1(name));
    placeTwips(control, left, top, width, height);
    control->setFont(sized(control, points, bold));
    return control;
}

// A caption in the light colour of the window's 3-D edges.
QLabel *caption(QWidget *parent, const char *name, const QString &text, int left, int top, int width, int height);

QLineEdit *box(QWidget *parent, const char *name, int left, int top, int width, int height, double points, bool bold);

QPushButton *button(QWidget *parent, const char *name, const QString &text, int left, int top, int width,
                    const QColor &colour = ButtonOrange);

// A key a grid that is only looked at takes: the cursor moves, F10 leaves, other keys do nothing.
bool gridMoveKey(const QKeyEvent &event);

} // namespace register_controls
