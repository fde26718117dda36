#pragma once

class QScrollArea;
class QWidget;

// The scroll area a placed window shows its contents in; null when it has none.
QScrollArea *windowScroller(QWidget *window);

// Whether the whole of a control shows in the window's scroll area.
bool showsWhole(QScrollArea *area, const QWidget *control);
