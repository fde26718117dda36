#pragma once
#include <QList>
#include <QPoint>
#include <functional>

struct _XDisplay;

class XKeyboard;

// The display as the X server has it, seen through the keyboard's
// connection rather than through the program: how the server stacks the
// windows (under a window manager, the frames it puts them in), a pointer
// that clicks through its XTEST extension, as a mouse does, and the
// display's bell.
class XScreen
{
public:
    // On the display of a connected keyboard.
    explicit XScreen(const XKeyboard &keyboard);

    // Whether a window manager manages the display.
    bool windowManaged() const;

    // Presses and releases the first button at `global` (screen pixels),
    // returning once the server has handled both.
    void click(QPoint global);

    // Gives X window `window` the server's input focus, as a window manager
    // does, returning once the server has done it.
    void giveFocus(unsigned long window);

    // Closes top-level X window `window` as the window manager does on
    // Alt+F4: by the message the manager sends the window's program (the
    // keys themselves the manager takes; the program never sees them).
    // Sent from here, the message is on its way before any key typed after
    // the call, whatever the window manager is doing meanwhile; the window
    // manager, where there is one, still moves the focus once the window
    // goes. Returns once the server has handed the message on.
    void closeAsTheWindowManager(unsigned long window);

    // How many times the display's bell has rung since the screen was made.
    int bellsRung();

    // Whether X window `window` stands in front of every one of `others`.
    bool inFront(unsigned long window, const QList<unsigned long> &others) const;

    // Waits, the program handling nothing meanwhile, until `done` holds on
    // the display (what another client, such as the window manager, does
    // there goes on); false when it does not within the bound that ends a
    // hanging test.
    static bool awaitWithoutEvents(const std::function<bool()> &done);

private:
    // Where the server stacks `window` among the root window's children
    // (its frame under a window manager), counted from the bottom; -1 when
    // it is not there.
    int stackingOf(unsigned long window) const;

    _XDisplay *m_display = nullptr;
    int m_xkbEvents = -1; // the server's first event number of its keyboard extension; -1: none
    int m_bells = 0;
};
