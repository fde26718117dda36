#pragma once

class QWidget;

// The program's windows as the person sees them: each stands in a frame, a
// top-level window of its own or a sub-window of the main frame, which
// opens and closes as a whole.
namespace window_frames {

// Whether `widget` is a window's frame: a sub-window of the main frame, or a
// top-level window of the program's own (not a list dropped down or a tip).
bool isFrame(const QWidget *widget);

// The frame that holds `widget`: its sub-window of the main frame, else its
// top-level window; null for none.
QWidget *frameOf(QWidget *widget);

// Whether the focus of the program (its focused control, or its top-level
// window holding the display's focus) is inside `frame`.
bool holdsTheFocus(const QWidget *frame);

// The frame in front inside top-level window `window`: the active sub-window
// of its main frame's area when that shows, else the sub-window shown in front
// of the others; `window` itself when it holds no sub-window that shows.
QWidget *frontOf(QWidget *window);

// Whether top-level `window` is a frame of windows (the main frame) that
// shows none of them.
bool showsNoWindow(QWidget *window);

// Puts the focus into `frame`, a frame that shows: it becomes the active
// sub-window of its area, and the focus goes to the control its window chose
// (its focus widget) when that shows and takes the focus, else to its first
// control that does; a hidden control keeps it no longer. A top-level window
// not yet active is activated (see activate); the focus is on that control
// from then on.
void focusInto(QWidget *frame);

// Asks that top-level `window` be given the display's focus, while the
// program holds it or nobody does: the program moves the focus between its
// own windows, and never takes it from another program; a window opened
// meanwhile waits for the person to come back to the program.
void activate(QWidget *window);

} // namespace window_frames
