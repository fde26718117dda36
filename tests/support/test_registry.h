#pragma once
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

// Lets one test executable hold several Qt Test classes: each registers
// itself, and the shared main runs them all.
namespace test_registry {

using Factory = std::function<std::unique_ptr<QObject>()>;
std::vector<Factory> &factories();

struct Registration
{
    explicit Registration(Factory factory) { factories().push_back(std::move(factory)); }
};

} // namespace test_registry

#define PATHLAB_TEST(Class)                                                                  \
    static const test_registry::Registration registration_##Class{                          \
        [] { return std::unique_ptr<QObject>(new Class); }};

// A class whose tests need a real X display: its entry runs the windows on
// the display that DISPLAY names (QT_QPA_PLATFORM=xcb), not offscreen.
#define PATHLAB_DISPLAY_TEST(Class) PATHLAB_TEST(Class)
