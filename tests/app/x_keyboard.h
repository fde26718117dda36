#pragma once
#include <QString>

struct _XDisplay;

// Keys pressed through the X server (its XTEST extension), as a keyboard
// presses them: the server hands them to the window that holds its input
// focus, the one the window manager activated, and the program reads them
// from there as it reads a person's keys.
class XKeyboard
{
public:
    // Connects to the display that DISPLAY names.
    XKeyboard();
    ~XKeyboard();
    XKeyboard(const XKeyboard &) = delete;
    XKeyboard &operator=(const XKeyboard &) = delete;

    // False when there is no display or it cannot press keys.
    bool connected() const { return m_display != nullptr; }
    // The connection to the display; null when not connected.
    _XDisplay *display() const { return m_display; }

    // Presses and releases the key of each character (printable Latin-1;
    // "\n" is Enter, "\x1b" Escape, "\t" Tab; a key's name in braces, such
    // as "{F2}", that key, and names joined by "+", such as
    // "{Control_L+a}", the last key with the others held down), with Shift
    // where the character needs it, and
    // returns once the server has handed every key on. With a pause, the
    // server waits `pauseMs` before the first key, as a person pausing
    // before typing on; with a gap, `gapMs` before each key after it, as a
    // person typing at that pace; the call then returns at once, the
    // program running on meanwhile. False, and nothing pressed, when a
    // character is on no key of the display's keyboard.
    bool type(const QString &text, int pauseMs = 0, int gapMs = 0);

    // Whether the server's input focus is on X window `window` or inside
    // it: where the keys typed now go. A window the program takes for active
    // may have the focus a moment later.
    bool focusIn(unsigned long window) const;

private:
    _XDisplay *m_display = nullptr;
};
