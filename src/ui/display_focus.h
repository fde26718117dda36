#pragma once

class QWidget;

// On an X display, hands the display's key focus to `window` at once. Used
// as an answered question goes: the display would otherwise send the keys
// typed right after the answer nowhere until the window manager focuses the
// window under the question. Does nothing elsewhere, or for a window not on
// screen.
void focusDisplayOn(QWidget *window);
