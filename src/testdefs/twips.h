#pragma once

class QWidget;

// Places a control inside its parent at a position and size given in twips,
// as the test-definition windows are laid out.
void placeTwips(QWidget *control, int left, int top, int width, int height);
