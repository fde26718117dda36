#pragma once
#include "app/other_copy_wait.h"

#include <chrono>
#include <functional>

class Application;

// The start-up: never shown. Settles a restore that was cut short, makes a
// new data folder ready on first run (or waits, at most `otherCopyWait`, for
// another copy of the program that is making it), opens the program-folder
// database, copies DTCU, D_MK_MD and D_FRM_CL_SHOW, then hands over to the
// login.
class FRMCHECK
{
public:
    // False when the program cannot go on; the person has been told why.
    static bool load(Application &app, const std::function<void()> &showLogin,
                     std::chrono::milliseconds otherCopyWait = other_copy_wait::Bound);
};
