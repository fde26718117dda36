#pragma once
#include <QtGlobal>
#include <functional>

class QWidget;

// The program's windows as the X server itself has them: the program's own
// idea of which window is in front and which has the focus follows the
// server's events, and may lag the window manager's work by a moment.
namespace display_windows {

// Whether top-level `window` stands in front of every other shown window of
// the program (lists dropped down and tips aside), as the X server stacks
// them: under a window manager, the frames it puts them in. Windows on no X
// display (another platform) are taken as stacked as the program shows them:
// true.
bool inFront(QWidget *window);

// Gives top-level `window` the display's focus at once, whatever the window
// manager made of the program's last requests (a request that carries the
// time of an event older than the manager's own last focusing is passed
// over by the server). Nothing on no X display.
void giveFocus(QWidget *window);

// Whether another program has the display's focus: the X server's input
// focus is on a window of another program's, one the person types to (not
// nothing, the root window, or a window that no window manager manages, such
// as the one a window manager gives the focus to when no window has it).
// False on no X display.
bool focusWithAnotherProgram();

// Asks the X server its time now, by a change of a property of `window`'s
// top-level window that carries nothing; `told` gets it once the server's
// answer is read, after every event the server sent before it. False, and
// nothing told, on no X display.
bool askTime(QWidget *window, std::function<void(quint32 time)> told);

} // namespace display_windows
