#pragma once
#include <QString>

struct _XDisplay;

// Another program on the display, as a terminal the person switches to: a
// window of its own connection to the X server, which reads the keys the
// server hands it.
class OtherXProgram
{
public:
    // Connects to the display that DISPLAY names and shows the window there;
    // nothing when there is no display.
    OtherXProgram();
    ~OtherXProgram();
    OtherXProgram(const OtherXProgram &) = delete;
    OtherXProgram &operator=(const OtherXProgram &) = delete;

    // Whether its window shows on the display (under a window manager, once
    // the manager has put it up).
    bool shown() const;
    // Its window; none when there is no display.
    unsigned long window() const { return m_window; }
    // What was typed to it so far ("\n" for Enter).
    QString typed();

private:
    _XDisplay *m_display = nullptr;
    unsigned long m_window = 0;
    QString m_typed;
};
