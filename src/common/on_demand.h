#pragma once
#include <QString>

// The parts of the program that bring large libraries of their own
// (printing, the network, workbooks, the old-data reader) are modules loaded
// when first used, so that starting the program does not load them. Module
// `name` is the file libpathlab_<name>.so, found on the program's library
// path (beside the program, or the build folder), and hands out one object
// through its function pathlab_module_entry().

// The object module `name` hands out, loading the module on the first call;
// null when it cannot be loaded, with the reason in `failure`.
void *onDemandModule(const char *name, QString *failure);

template <typename Interface>
Interface *onDemand(const char *name, QString *failure)
{
    return static_cast<Interface *>(onDemandModule(name, failure));
}

// What a module defines: `extern "C" PATHLAB_MODULE_ENTRY(Interface, object)`.
#define PATHLAB_MODULE_ENTRY(Interface, object)                                                                     \
    Q_DECL_EXPORT void *pathlab_module_entry() { return static_cast<Interface *>(&(object)); }
