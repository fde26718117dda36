/*
 * Makes windows from registered factories and remembers them by name. show goes through get, which
 * looks among the windows already made before it calls a factory; without a registered name or a
 * context it answers null. Made windows are held by QPointer, so one destroyed elsewhere reads as
 * null and is built again on the next get.
 */
#include "ui/window_directory.h"

#include "ui/context.h"
#include "ui/form_base.h"
#include "ui/message_service.h"

#include <QLoggingCategory>
#include <QMdiArea>
#include <QMdiSubWindow>

void WindowDirectory::add(const QString &name, Kind kind, Factory factory, Life life)
{
    m_factories.insert(name, Entry{kind, std::move(factory), life});
}

FormBase *WindowDirectory::existing(const QString &name) const
{
    return m_made.value(name);
}

QList<FormBase *> WindowDirectory::shownWindows() const
{
    QStringList names = m_made.keys();
    names.sort();
    QList<FormBase *> shown;
    for (const QString &name : names)
        if (FormBase *window = m_made.value(name); window && window->isVisible())
            shown << window;
    return shown;
}

void WindowDirectory::destroyWindows()
{
    // The map is emptied before the deletes, so a lookup made while a window is being destroyed
    // finds none of them.
    const QList<QPointer<FormBase>> made = m_made.values();
    m_made.clear();
    for (const QPointer<FormBase> &window : made)
        delete window.data();
}

FormBase *WindowDirectory::get(const QString &name)
{
    if (FormBase *made = existing(name))
        return made;
    const auto found = m_factories.constFind(name);
    if (found == m_factories.constEnd() || !m_context)
        return nullptr;
    FormBase *window = found->factory(*m_context);
    QWidget *frame = window;
    if (found->kind == Kind::Child && m_area) {
        frame = m_area->addSubWindow(window);
        // addSubWindow's frame would otherwise delete itself on close, and the window with it.
        frame->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    if (found->life == Life::UnloadedOnClose) {
        QObject::connect(window, &FormBase::closed, window, [this, name, window, frame] {
            if (m_made.value(name) == window)
                m_made.remove(name);
            // Deletion waits for the event loop, because the window is still emitting closed here.
            frame->deleteLater();
        });
    }
    m_made.insert(name, window);
    return window;
}

FormBase *WindowDirectory::show(const QString &name)
{
    FormBase *window = get(name);
    if (!window) {
        if (m_context)
            m_context->messages.inform(QStringLiteral("THIS WINDOW IS NOT AVAILABLE YET (%1)").arg(name));
        return nullptr;
    }
    window->open();
    return window;
}
