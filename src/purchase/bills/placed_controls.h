#pragma once
#include "ui/named.h"
#include "ui/twips.h"

#include <QRect>
#include <QWidget>

// How the purchase and formulation windows set their controls out: each
// named and placed in twips as designed.
template <typename Control>
Control *placed(Control *control, const char *name, const QRect &twips)
{
    named(control, QLatin1String(name));
    placeTwips(control, twips.left(), twips.top(), twips.width(), twips.height());
    return control;
}
