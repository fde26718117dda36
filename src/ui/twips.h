#pragma once
#include "ui/named.h"

#include <QString>
#include <utility>

class QColor;
class QWidget;

// Places a control inside its parent at a position and size given in twips,
// as the windows are laid out.
void placeTwips(QWidget *control, int left, int top, int width, int height);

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
