#pragma once
#include <QString>

// A control with its object name set, so tests and lookups find it by name.
template <typename T>
T *named(T *control, const QString &name)
{
    control->setObjectName(name);
    return control;
}
