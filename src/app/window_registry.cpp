#include "app/window_registry.h"

#include "app/frmadm.h"
#include "app/frmi.h"
#include "app/frmut.h"
#include "ui/window_directory.h"

template <typename Window>
static WindowDirectory::Factory make()
{
    return [](Context &context) { return new Window(context); };
}

void registerWindows(WindowDirectory &windows)
{
    using K = WindowDirectory::Kind;
    windows.add(QStringLiteral("FRMI"), K::Child, make<FRMI>());
    windows.add(QStringLiteral("FRMUT"), K::Child, make<FRMUT>());
    windows.add(QStringLiteral("FRMADM"), K::TopLevel, make<FRMADM>());
}
