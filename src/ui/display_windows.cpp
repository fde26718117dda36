/*
 * Asks the X server directly about the stacking, focus and time of the program's windows. The
 * stacking and focus questions wait for each reply and climb the window tree, because a window
 * manager may have put a window inside a frame. The time question returns at once and is answered
 * later through a native event filter. Without an X connection, each function returns early.
 */
#include "ui/display_windows.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QList>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace display_windows {

namespace {

// xcb allocates its replies with malloc and leaves freeing them to the caller.
struct Freed
{
    void operator()(void *reply) const { std::free(reply); }
};
using TreeReply = std::unique_ptr<xcb_query_tree_reply_t, Freed>;

TreeReply queryTree(xcb_connection_t *connection, xcb_window_t window)
{
    // The call blocks until the server replies; with no place given for an error, a window that is
    // gone shows only as a null reply.
    return TreeReply(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
}

// The child of the root window that holds `window`: under a window manager
// its frame, else the window itself; none when the server has no such window.
xcb_window_t topOf(xcb_connection_t *connection, xcb_window_t window, xcb_window_t *root)
{
    // For a window inside frame F, the first pass finds parent F and climbs; the second finds F's
    // parent is the root and returns F.
    for (;;) {
        const TreeReply tree = queryTree(connection, window);
        if (!tree)
            return XCB_NONE;
        *root = tree->root;
        if (tree->parent == tree->root || tree->parent == XCB_NONE)
            return window;
        window = tree->parent;
    }
}

// The program's connection to its X display; null on another platform.
xcb_connection_t *displayConnection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

bool isOwnWindow(const QWidget *widget)
{
    // Popups, tool tips and tool windows have types of their own, so they do not count as covering
    // a window.
    const Qt::WindowType type = widget->windowType();
    return widget->isWindow() && widget->isVisible() && (type == Qt::Window || type == Qt::Dialog);
}

// The server's times asked, told as its answers are read among the
// display's events.
class TimeAnswers : public QAbstractNativeEventFilter
{
public:
    explicit TimeAnswers(xcb_connection_t *connection)
    {
        const QByteArray name = QByteArrayLiteral("_PATHLAB_TIME");
        using AtomReply = std::unique_ptr<xcb_intern_atom_reply_t, Freed>;
        // The false lets the server create the atom if it does not exist yet. Without a reply the
        // atom stays none, and `ask` then refuses.
        const AtomReply reply(xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, false, quint16(name.size()), name.constData()), nullptr));
        m_atom = reply ? reply->atom : XCB_NONE;
        qApp->installNativeEventFilter(this);
    }

    bool ask(xcb_connection_t *connection, xcb_window_t window, std::function<void(quint32)> told)
    {
        if (m_atom == XCB_NONE)
            return false;
        // Listed before the request goes out, so the answer finds its entry.
        m_asked.append({window, std::move(told)});
        // Appending zero elements leaves the property's content as it is, yet the server still
        // reports a change, stamped with its time.
        xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, m_atom, XCB_ATOM_INTEGER, 32, 0, nullptr);
        // xcb buffers requests; unflushed, this one could wait until something else is sent.
        xcb_flush(connection);
        return true;
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != QByteArrayLiteral("xcb_generic_event_t"))
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        // The top bit only marks an event sent by another client; the rest is the event's code.
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        if (notify->atom != m_atom)
            return false;
        // Answers for a window come in the order asked, so the oldest entry is the right one: with
        // A, B, A waiting, a notice for A takes the first.
        for (qsizetype at = 0; at < m_asked.size(); ++at)
            if (m_asked.at(at).window == notify->window) {
                // Taken out of the list before the call, so `told` may itself ask again.
                const std::function<void(quint32)> told = m_asked.takeAt(at).told;
                told(notify->time);
                break;
            }
        // Changes of this property go no further, even when no entry waits for them.
        return true;
    }

private:
    struct Asked
    {
        xcb_window_t window;
        std::function<void(quint32)> told;
    };

    xcb_atom_t m_atom = XCB_NONE;
    QList<Asked> m_asked; // in the order asked
};

} // namespace

bool askTime(QWidget *window, std::function<void(quint32 time)> told)
{
    xcb_connection_t *connection = displayConnection();
    if (!connection)
        return false;
    // Created on the first ask and kept, so later asks share one atom, one filter and one list.
    static TimeAnswers *const answers = new TimeAnswers(connection);
    return answers->ask(connection, xcb_window_t(window->window()->winId()), std::move(told));
}

bool inFront(QWidget *window)
{
    xcb_connection_t *connection = displayConnection();
    if (!connection || !window->isVisible())
        return true;
    xcb_window_t root = XCB_NONE;
    const xcb_window_t kept = topOf(connection, xcb_window_t(window->winId()), &root);
    if (kept == XCB_NONE)
        return false;
    QList<xcb_window_t> others;
    const auto all = QApplication::topLevelWidgets();
    for (QWidget *widget : all)
        if (widget != window && isOwnWindow(widget))
            if (const xcb_window_t top = topOf(connection, xcb_window_t(widget->winId()), &root); top != XCB_NONE)
                others << top;
    // The root's children, bottom first: in front of the others is after each of them.
    const TreeReply stack = queryTree(connection, root);
    if (!stack)
        return false;
    // The array lies inside the reply, so `stack` must outlive it.
    const xcb_window_t *children = xcb_query_tree_children(stack.get());
    const int count = xcb_query_tree_children_length(stack.get());
    bool keptSeen = false;
    for (int at = 0; at < count; ++at) {
        if (children[at] == kept)
            keptSeen = true;
        else if (keptSeen && others.contains(children[at]))
            return false;
    }
    // False also when the kept frame is no longer among the root's children, as after a change
    // between the two queries.
    return keptSeen;
}

bool focusWithAnotherProgram()
{
    xcb_connection_t *connection = displayConnection();
    if (!connection)
        return false;
    using FocusReply = std::unique_ptr<xcb_get_input_focus_reply_t, Freed>;
    const FocusReply focus(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    if (!focus || focus->focus == XCB_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT)
        return false;
    QList<xcb_window_t> own;
    const auto all = QApplication::topLevelWidgets();
    for (const QWidget *widget : all)
        if (const WId id = widget->internalWinId())
            own << xcb_window_t(id);
    // From the focus up to the child of the root that holds it: a window of
    // the program's on the way makes it the program's.
    xcb_window_t window = focus->focus;
    for (;;) {
        if (own.contains(window))
            return false;
        const TreeReply tree = queryTree(connection, window);
        // The root itself having the focus, or a window vanishing during the climb, counts as no
        // other program.
        if (!tree || window == tree->root)
            return false;
        if (tree->parent == tree->root)
            break;
        window = tree->parent;
    }
    using AttributesReply = std::unique_ptr<xcb_get_window_attributes_reply_t, Freed>;
    const AttributesReply attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    // `window` is now the root's child. One with override_redirect set is outside the window
    // manager's control, so it does not count.
    return attributes && !attributes->override_redirect;
}

void giveFocus(QWidget *window)
{
    xcb_connection_t *connection = displayConnection();
    if (!connection || !window->isVisible())
        return;
    // XCB_CURRENT_TIME has the server use its own time, so the request cannot be older than the
    // last focus change. If the window stops being viewable, the focus goes to its nearest
    // viewable ancestor.
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, xcb_window_t(window->winId()), XCB_CURRENT_TIME);
    xcb_flush(connection);
}

} // namespace display_windows
