#pragma once

class QColor;
class QWidget;

// Places a control inside its parent at a position and size given in twips,
// as the windows are laid out.
void placeTwips(QWidget *control, int left, int top, int width, int height);

// Gives a window its back colour.
void paintWindowBack(QWidget *window, const QColor &colour);
