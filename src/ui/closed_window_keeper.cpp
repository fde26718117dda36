/*
 * Watches the hiding and deferred deletion of widgets through an application-wide event filter. A
 * framed top-level window hidden while it holds the focus enters `m_kept`; a deletion asked for it
 * meanwhile is swallowed and noted. A focus change to a visible window, or the timer, then empties
 * the list and posts the noted deletions again.
 */
#include "ui/closed_window_keeper.h"

#include "ui/window_frames.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QWidget>
#include <QWindow>
#include <algorithm>

Q_DECLARE_LOGGING_CATEGORY(lcUi)

namespace {

// How long a closed window stays when no other window of the program takes
// the display's focus.
constexpr int KeptBoundMs = 3000;

} // namespace

ClosedWindowKeeper::ClosedWindowKeeper()
{
    qApp->installEventFilter(this);
    m_bound.setSingleShot(true);
    m_bound.setInterval(KeptBoundMs);
    connect(&m_bound, &QTimer::timeout, this, [this] {
        if (std::ranges::any_of(m_kept, [](const Kept &kept) { return kept.window && kept.deleteAsked; }))
            qCInfo(lcUi) << "no other window took the display's focus after a window closed: it goes now";
        releaseAll();
    });
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *focus) {
        // A null focus window, as when the focus leaves the program, releases nothing: the kept
        // windows wait on.
        if (!focus || !focus->isVisible())
            return;
        // Kept windows shown again are no longer closed; those still hidden
        // have had their keys read.
        releaseAll();
    });
}

ClosedWindowKeeper::~ClosedWindowKeeper()
{
    // Deleted directly, since a posted deletion would need an event loop still running.
    for (const Kept &kept : m_kept)
        if (kept.window && kept.deleteAsked)
            delete kept.window;
}

bool ClosedWindowKeeper::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Hide:
        // A spontaneous hide comes from the window system, not from the program closing the
        // window.
        if (auto *window = qobject_cast<QWidget *>(watched); window && !event->spontaneous() && window->isWindow()
                                                           && window_frames::isFrame(window) && window->windowHandle()
                                                           && window->windowHandle() == QGuiApplication::focusWindow())
            keep(window);
        return false;
    case QEvent::DeferredDelete: {
        const auto kept = std::ranges::find(m_kept, watched, [](const Kept &each) { return each.window.data(); });
        if (kept == m_kept.end())
            return false;
        kept->deleteAsked = true;
        return true;
    }
    default:
        return false;
    }
}

void ClosedWindowKeeper::keep(QWidget *window)
{
    if (std::ranges::none_of(m_kept, [window](const Kept &kept) { return kept.window == window; }))
        m_kept.push_back({window, false});
    // One timer serves all: a window closing 2 s after another keeps the first for up to 5 s.
    m_bound.start();
}

void ClosedWindowKeeper::releaseAll()
{
    m_bound.stop();
    // The list is emptied before posting, or the filter would swallow these deletions too.
    for (const Kept &kept : std::exchange(m_kept, {}))
        if (kept.window && kept.deleteAsked)
            QCoreApplication::postEvent(kept.window, new QDeferredDeleteEvent);
}
