/*
 * Turns text into key events faked through XTEST, and tells whether the server's input focus lies
 * in a given window. Typing takes two passes: the first finds a keycode for every key, so one that
 * has none ends the call before anything is pressed, and the second sends the presses and releases
 * with their delays. Both use the one connection that the constructor opens and the destructor
 * closes.
 */
#include "x_keyboard.h"

#include <QStringList>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <utility>
#include <vector>

XKeyboard::XKeyboard() : m_display(XOpenDisplay(nullptr))
{
    // The query needs places to write these, but only its answer counts. Without XTEST the pointer
    // goes back to null, so the destructor does not close the display twice.
    int event = 0, error = 0, major = 0, minor = 0;
    if (m_display && !XTestQueryExtension(m_display, &event, &error, &major, &minor)) {
        XCloseDisplay(m_display);
        m_display = nullptr;
    }
}

XKeyboard::~XKeyboard()
{
    if (m_display)
        XCloseDisplay(m_display);
}

bool XKeyboard::type(const QString &text, int pauseMs, int gapMs)
{
    if (!m_display)
        return false;
    struct Key
    {
        KeyCode code;
        bool shifted;
        std::vector<KeyCode> held; // pressed before the key, released after it
    };
    std::vector<Key> keys;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar character = text.at(at);
        KeySym symbol = NoSymbol;
        std::vector<KeyCode> held;
        // A brace with no partner, or an empty pair, is typed as itself: for "{}" at 0, close is
        // 1, not above 0 + 1.
        const qsizetype close = character == QLatin1Char('{') ? text.indexOf(QLatin1Char('}'), at) : -1;
        if (close > at + 1) {
            QStringList names = text.mid(at + 1, close - at - 1).split(QLatin1Char('+'));
            symbol = XStringToKeysym(names.takeLast().toLatin1().constData());
            for (const QString &name : names) {
                const KeySym modifier = XStringToKeysym(name.toLatin1().constData());
                const KeyCode code = modifier == NoSymbol ? 0 : XKeysymToKeycode(m_display, modifier);
                if (code == 0)
                    return false;
                held.push_back(code);
            }
            at = close;
        } else {
            // A Latin-1 character's key symbol is its code.
            symbol = character == QLatin1Char('\n')     ? XK_Return
                     : character == QLatin1Char('\x1b') ? XK_Escape
                     : character == QLatin1Char('\t')   ? XK_Tab
                                                        : KeySym(character.unicode());
        }
        const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(m_display, symbol);
        if (code == 0)
            return false;
        // A character on its key's second level (a capital letter) needs Shift.
        keys.push_back({code, XkbKeycodeToKeysym(m_display, code, 0, 0) != symbol, held});
    }
    const KeyCode shift = XKeysymToKeycode(m_display, XK_Shift_L);
    // The server holds back an event by its delay, counted from the event before.
    unsigned long delay = pauseMs > 0 ? unsigned(pauseMs) : CurrentTime;
    const unsigned long gap = gapMs > 0 ? unsigned(gapMs) : CurrentTime;
    for (const Key &key : keys) {
        // With a pause of 500 and a gap of 100, three keys wait 500, 100 and 100. Only a key's
        // first event carries the wait, be it a modifier or the key itself.
        unsigned long before = std::exchange(delay, gap);
        std::vector<KeyCode> down = key.held;
        if (key.shifted)
            down.push_back(shift);
        for (const KeyCode modifier : down)
            XTestFakeKeyEvent(m_display, modifier, True, std::exchange(before, CurrentTime));
        XTestFakeKeyEvent(m_display, key.code, True, before);
        XTestFakeKeyEvent(m_display, key.code, False, CurrentTime);
        // Let go in reverse, so Shift, pressed last, comes up first.
        for (auto modifier = down.rbegin(); modifier != down.rend(); ++modifier)
            XTestFakeKeyEvent(m_display, *modifier, False, CurrentTime);
    }
    // XSync would wait until the server had worked through the delays; XFlush only sends the
    // requests.
    if (pauseMs > 0 || gapMs > 0)
        XFlush(m_display);
    else
        XSync(m_display, False);
    return true;
}

bool XKeyboard::focusIn(unsigned long window) const
{
    if (!m_display)
        return false;
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(m_display, &focus, &revertTo);
    // Climbs towards the root, since the focus may sit on a descendant of the window asked about.
    // None and PointerRoot are no windows to climb from.
    while (focus != None && focus != PointerRoot) {
        if (focus == window)
            return true;
        Window root = None, parent = None, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_display, focus, &root, &parent, &children, &count))
            return false;
        if (children)
            XFree(children);
        if (focus == root)
            return false;
        focus = parent;
    }
    return false;
}
