#pragma once
#include <QHash>
#include <QPointer>
#include <QString>
#include <functional>

class FormBase;
#include <QMdiArea>
class MessageService;
struct Context;

// Opens windows by name: a window is made on first use and kept, showing it
// again runs its load again; a window registered as unloaded on close is
// destroyed when it closes and built afresh from its design on the next open. Child windows live in the main
// frame's document area, the others float. A name with no window yet tells
// the person so.
class WindowDirectory
{
public:
    enum class Kind { Child, TopLevel };
    enum class Life { Kept, UnloadedOnClose };
    using Factory = std::function<FormBase *(Context &)>;

    void setContext(Context *context) { m_context = context; }
    void setDocumentArea(QMdiArea *area) { m_area = area; }

    void add(const QString &name, Kind kind, Factory factory, Life life = Life::Kept);
    bool has(const QString &name) const { return m_factories.contains(name); }
    // The names of every window that can be opened.
    QStringList names() const { return m_factories.keys(); }

    // Shows (and loads) the window; nothing when it does not exist yet.
    FormBase *show(const QString &name);
    // The window if it was made already.
    FormBase *existing(const QString &name) const;
    // The window, made (not shown) when needed.
    FormBase *get(const QString &name);
    // The window as its own class, made (not shown) when needed; nothing,
    // the person told it is missing, when there is no such window.
    template <typename Window>
    Window *getAs(const QString &name)
    {
        auto *window = qobject_cast<Window *>(get(name));
        if (!window)
            show(name); // tells the person it is missing
        return window;
    }
    // The windows made and open on the screen now, by name.
    QList<FormBase *> shownWindows() const;
    // Destroys every window made: the program that used them ends, and no
    // window of it may outlive its values and databases.
    void destroyWindows();

private:
    struct Entry
    {
        Kind kind;
        Factory factory;
        Life life;
    };
    Context *m_context = nullptr;
    QPointer<QMdiArea> m_area;
    QHash<QString, Entry> m_factories;
    QHash<QString, QPointer<FormBase>> m_made;
};
