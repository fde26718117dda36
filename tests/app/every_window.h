#pragma once
#include "app/frmmain.h"
#include "support/test_context.h"

#include <memory>

class FormBase;

// Every window the program registers, each opened by the super-administrator
// in a maximised main frame.
namespace every_window {

// A row per window in the column "name", in the order of the names.
void addRows();

struct Opened
{
    explicit Opened(const QString &name);

    TestContext t;
    std::unique_ptr<FRMMAIN> frame;
    bool frameActive = false;
    FormBase *window = nullptr; // nothing when the window did not open
};

} // namespace every_window
