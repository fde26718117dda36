#include "common/on_demand.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <dlfcn.h>

void *onDemandModule(const char *name, QString *failure)
{
    static QMutex mutex;
    static QHash<QByteArray, void *> loaded;
    const QMutexLocker lock(&mutex);
    if (void *object = loaded.value(name))
        return object;
    const QByteArray file = "libpathlab_" + QByteArray(name) + ".so";
    // Called from the program's own code, dlopen searches the program's run path.
    void *handle = dlopen(file.constData(), RTLD_NOW | RTLD_LOCAL);
    using Entry = void *(*)();
    auto entry = handle ? reinterpret_cast<Entry>(dlsym(handle, "pathlab_module_entry")) : nullptr;
    if (!entry) {
        if (failure)
            *failure = QStringLiteral("The program's part %1 cannot be loaded: %2")
                           .arg(QString::fromLatin1(file), QString::fromLocal8Bit(dlerror()));
        if (handle)
            dlclose(handle);
        return nullptr;
    }
    // The module stays loaded for the rest of the run.
    void *object = entry();
    loaded.insert(name, object);
    return object;
}
