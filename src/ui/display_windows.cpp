#include "ui/display_windows.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace display_windows {

namespace {

struct Freed
{
    void operator()(void *reply) const { std::free(reply); }
};
using TreeReply = std::unique_ptr<xcb_query_tree_reply_t, Freed>;

TreeReply queryTree(xcb_connection_t *connection, xcb_window_t window)
{
    return TreeReply(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
}

// The child of the root window that holds `window`: under a window manager
// its frame, else the window itself; none when the server has no such window.
xcb_window_t topOf(xcb_connection_t *connection, xcb_window_t window, xcb_window_t *root)
{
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
    const Qt::WindowType type = widget->windowType();
    return widget->isWindow() && widget->isVisible() && (type == Qt::Window || type == Qt::Dialog);
}

} // namespace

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
    const xcb_window_t *children = xcb_query_tree_children(stack.get());
    const int count = xcb_query_tree_children_length(stack.get());
    bool keptSeen = false;
    for (int at = 0; at < count; ++at) {
        if (children[at] == kept)
            keptSeen = true;
        else if (keptSeen && others.contains(children[at]))
            return false;
    }
    return keptSeen;
}

void giveFocus(QWidget *window)
{
    xcb_connection_t *connection = displayConnection();
    if (!connection || !window->isVisible())
        return;
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, xcb_window_t(window->winId()), XCB_CURRENT_TIME);
    xcb_flush(connection);
}

} // namespace display_windows
