/*
 * Holds a second connection to the X server with one plain window on it, whose key presses wait in
 * that connection's queue until typed() drains them into a growing string. A null display stands
 * for no connection, and each function here tests for it before using the window.
 */
#include "other_x_program.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

OtherXProgram::OtherXProgram() : m_display(XOpenDisplay(nullptr))
{
    if (!m_display)
        return;
    const int screen = DefaultScreen(m_display);
    m_window = XCreateSimpleWindow(m_display, RootWindow(m_display, screen), 40, 40, 400, 240, 1,
                                   BlackPixel(m_display, screen), WhitePixel(m_display, screen));
    XStoreName(m_display, m_window, "another program");
    XSelectInput(m_display, m_window, KeyPressMask);
    XMapRaised(m_display, m_window);
    // Waits until the server has handled the requests above, which Xlib otherwise only buffers.
    XSync(m_display, False);
}

OtherXProgram::~OtherXProgram()
{
    if (!m_display)
        return;
    XDestroyWindow(m_display, m_window);
    XCloseDisplay(m_display);
}

bool OtherXProgram::shown() const
{
    XWindowAttributes attributes;
    return m_display && XGetWindowAttributes(m_display, m_window, &attributes)
           && attributes.map_state == IsViewable;
}

QString OtherXProgram::typed()
{
    if (!m_display)
        return {};
    XSync(m_display, False);
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type != KeyPress)
            continue;
        char text[8] = {};
        KeySym symbol = NoSymbol;
        const int length = XLookupString(&event.xkey, text, sizeof text, &symbol, nullptr);
        // XLookupString gives a carriage return for Enter, hence the keysym test; Shift alone has
        // length 0 and adds nothing.
        m_typed += symbol == XK_Return ? QStringLiteral("\n") : QString::fromLatin1(text, length);
    }
    return m_typed;
}
