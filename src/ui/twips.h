#pragma once
#include "ui/named.h"

#include <QFont>
#include <QString>
#include <QWidget>
#include <utility>

class QColor;

// Places a control inside its parent at a position and size given in twips,
// as the windows are laid out.
void placeTwips(QWidget *control, int left, int top, int width, int height);

// The control's font at `points`, bold or not.
inline QFont fontOf(const QWidget *control, double points, bool bold)
{
    QFont font = control->font();
    font.setBold(bold);
    font.setPointSizeF(points);
    return font;
}

// Gives a window its back colour.
void paintWindowBack(QWidget *window, const QColor &colour);

// A new control of the window (made with `args` before its parent), named and placed in twips.
template <typename Control, typename... Args>
Control *placed(QWidget *parent, const QString &name, int left, int top, int width, int height, Args &&...args)
{
    auto *control = named(new Control(std::forward<Args>(args)..., parent), name);
    placeTwips(control, left, top, width, height);
    return control;
}
