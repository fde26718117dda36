/*
 * Acts on the X server and reads its state over a connection borrowed from an XKeyboard, which has
 * to outlive the screen because its destructor closes that connection. The calls that click, move
 * the focus or send a message end in XSync, so the server has processed their requests when they
 * return. Bell events are asked for at construction and wait in the connection's queue until a
 * count is wanted.
 */
#include "x_screen.h"

#include "x_keyboard.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <QElapsedTimer>
#include <QThread>

XScreen::XScreen(const XKeyboard &keyboard) : m_display(keyboard.display())
{
    int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (m_display && XkbQueryExtension(m_display, &opcode, &m_xkbEvents, &error, &major, &minor))
        XkbSelectEvents(m_display, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    else
        m_xkbEvents = -1;
}

bool XScreen::windowManaged() const
{
    if (!m_display)
        return false;
    // A window manager that follows the desktop conventions names its own
    // window on the root window.
    const Atom check = XInternAtom(m_display, "_NET_SUPPORTING_WM_CHECK", True);
    // The lookup creates no atom, so None means that no client has named this property yet.
    if (check == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char *data = nullptr;
    const int status = XGetWindowProperty(m_display, DefaultRootWindow(m_display), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &count, &left, &data);
    // A property that is not set also gives Success, with type None, so the type and count have to
    // be checked too.
    const bool named = status == Success && type == XA_WINDOW && count == 1;
    if (data)
        XFree(data);
    return named;
}

void XScreen::click(QPoint global)
{
    if (!m_display)
        return;
    // The pointer moves first because a button press lands wherever the pointer is; -1 keeps it on
    // its current screen.
    XTestFakeMotionEvent(m_display, -1, global.x(), global.y(), CurrentTime);
    XTestFakeButtonEvent(m_display, Button1, True, CurrentTime);
    XTestFakeButtonEvent(m_display, Button1, False, CurrentTime);
    XSync(m_display, False);
}

void XScreen::giveFocus(unsigned long window)
{
    if (!m_display)
        return;
    XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
    XSync(m_display, False);
}

void XScreen::closeAsTheWindowManager(unsigned long window)
{
    if (!m_display)
        return;
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = long(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server sends the message to the client that created the window.
    XSendEvent(m_display, window, False, NoEventMask, &message);
    XSync(m_display, False);
}

int XScreen::bellsRung()
{
    if (!m_display || m_xkbEvents < 0)
        return 0;
    // Brings in the bells rung so far without discarding queued events. The loop then empties the
    // queue, dropping other events, and adds to a running total.
    XSync(m_display, False);
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type == m_xkbEvents && reinterpret_cast<const XkbEvent &>(event).any.xkb_type == XkbBellNotify)
            ++m_bells;
    }
    return m_bells;
}

int XScreen::stackingOf(unsigned long window) const
{
    const Window root = DefaultRootWindow(m_display);
    Window top = window;
    // Climbs to the ancestor directly under the root, as only the root's children can be compared
    // in one stacking order. The caller has checked the display.
    for (;;) {
        Window rootOfIt = None, parent = None, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_display, top, &rootOfIt, &parent, &children, &count))
            return -1;
        if (children)
            XFree(children);
        if (parent == root || parent == None)
            break;
        top = parent;
    }
    Window rootOfIt = None, parent = None, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_display, root, &rootOfIt, &parent, &children, &count))
        return -1;
    int at = -1;
    for (unsigned int i = 0; i < count; ++i) // bottom first
        if (children[i] == top)
            at = int(i);
    if (children)
        XFree(children);
    return at;
}

bool XScreen::inFront(unsigned long window, const QList<unsigned long> &others) const
{
    if (!m_display)
        return false;
    const int at = stackingOf(window);
    if (at < 0)
        return false;
    // A window that is not found gives -1 and so counts as behind: at 4, others at 2 and -1 leave
    // the answer true, one at 5 makes it false.
    for (const unsigned long other : others)
        if (stackingOf(other) > at)
            return false;
    return true;
}

bool XScreen::awaitWithoutEvents(const std::function<bool()> &done)
{
    QElapsedTimer waited;
    waited.start();
    // The condition is tested before the time, so one that already holds returns without sleeping.
    // The sleep runs no event loop.
    while (!done()) {
        if (waited.hasExpired(generous_waits::Milliseconds))
            return false;
        QThread::msleep(5);
    }
    return true;
}
