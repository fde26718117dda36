#pragma once
#include <QSize>

class QWidget;

// The inside size of a top-level window designed at `widthTwips` by
// `heightTwips`: the design, made smaller only where the window with its
// frame would not fit its screen; a side that fits is wider or taller by a
// scroll bar, as far as the screen allows, when the other side scrolls.
QSize fittedSize(const QWidget *window, int widthTwips, int heightTwips);
