#pragma once
#include "output/layouts/report_layout.h"

#include <QHash>
#include <functional>
#include <memory>

// Named layouts: each name gives a factory that builds the layout afresh,
// so every print starts from the layout as designed. Names are matched
// without regard to letter case.
class LayoutRegistry
{
public:
    using Factory = std::function<std::unique_ptr<ReportLayout>()>;

    // Registers `factory` under `name`, replacing one registered before.
    void add(const QString &name, Factory factory);
    bool contains(const QString &name) const;
    // A new layout of that name; null when none is registered.
    std::unique_ptr<ReportLayout> create(const QString &name) const;
    QStringList names() const;

private:
    QHash<QString, std::pair<QString, Factory>> m_factories; // by upper-case name
};

// The program's registry, filled by the folders that own layouts.
LayoutRegistry &layoutRegistry();

// A new layout `name` from the program's registry, `factory` registered
// under that name on first use.
std::unique_ptr<ReportLayout> createRegistered(const QString &name, const LayoutRegistry::Factory &factory);
