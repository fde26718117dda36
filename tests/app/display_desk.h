#pragma once
#include "program_run.h"
#include "support/busy_processes.h"
#include "ui/window_directory.h"
#include "x_keyboard.h"

#include <QString>
#include <memory>

class FormBase;
class FRMBILL;

// The program on the private X display, driven as a person drives it: the
// keys go through the X server to whichever window the window manager gave
// the focus. Started by the test class's init, ended by its cleanup.
struct DisplayDesk : ProgramOfATest
{
    std::unique_ptr<XKeyboard> keyboard;

    // For initTestCase: connects the keyboard to the display DISPLAY names;
    // false, and the tests skipped or failed, when there is none.
    bool connectKeyboard();

    // Processes spinning beside the program, as on a desk that prints or
    // backs up while the person types; none unless started.
    std::unique_ptr<BusyProcesses> busy;
    // For initTestCase: connectKeyboard, and `spinning` processes kept busy
    // beside the program until the test class ends.
    bool connectKeyboardOnABusyDesk(int spinning);

    // Logs ADMIN in through the login window; the main screen is then up and
    // active, and what its activation set off has run, as the person sees it.
    void logIn();
    // As logIn, the main screen's REPORT asking first whether the report is
    // a descriptive one.
    void logInAskingForDescriptiveReports();

    // For init: the program started with its questions on the screen,
    // answered by the display's keys, ADMIN logged in, and CBC and ESR
    // priced; false, the test failed, when it is not so.
    bool startWithQuestionsOnScreen();

    // The billing window opened from the main screen, active, its date box
    // taking the keys; null, the test failed, when it is not.
    FRMBILL *openBilling();

    // The window `name` opened from the utilities by its entry, chosen with
    // Enter, and active; null, the test failed, when it is not.
    FormBase *openFromUtilities(const QString &entry, const QString &name);

    // The window of that name, when it is shown.
    template <typename Window>
    Window *shown(const QString &name)
    {
        auto *window = qobject_cast<Window *>(program->app().windows().existing(name));
        return window && window->isVisible() ? window : nullptr;
    }

    // The name of the control that holds the focus; empty for none.
    static QString focusName();
};
