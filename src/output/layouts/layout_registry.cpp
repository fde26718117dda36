/*
 * Keeps layout factories under upper-case names and calls one anew for each layout asked for.
 */
#include "output/layouts/layout_registry.h"

#include <algorithm>

void LayoutRegistry::add(const QString &name, Factory factory)
{
    // The name is stored beside the factory as it was given, because names() lists that spelling
    // and not the key.
    m_factories.insert(name.toUpper(), {name, std::move(factory)});
}

bool LayoutRegistry::contains(const QString &name) const
{
    return m_factories.contains(name.toUpper());
}

std::unique_ptr<ReportLayout> LayoutRegistry::create(const QString &name) const
{
    const auto it = m_factories.constFind(name.toUpper());
    if (it == m_factories.constEnd())
        return nullptr;
    return it->second();
}

QStringList LayoutRegistry::names() const
{
    QStringList all;
    for (const auto &entry : m_factories)
        all << entry.first;
    // QHash has no fixed order, so the names are sorted.
    std::sort(all.begin(), all.end());
    return all;
}

LayoutRegistry &layoutRegistry()
{
    static LayoutRegistry registry;
    return registry;
}

std::unique_ptr<ReportLayout> createRegistered(const QString &name, const LayoutRegistry::Factory &factory)
{
    LayoutRegistry &registry = layoutRegistry();
    // Once a name is registered, the `factory` passed in is ignored.
    if (!registry.contains(name))
        registry.add(name, factory);
    return registry.create(name);
}
