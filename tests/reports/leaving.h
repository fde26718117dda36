#pragma once
#include <QString>
#include <QStringList>

class FormBase;

// The ways a person leaves a report window, for the tests of what leaving keeps.
namespace leaving {

// The ways: "close box" (the frame's close button, or Alt+F4), "tab from
// CHANGE" (Tab on CHANGE moves onto QUIT), "QUIT" (a click on it), "Enter on
// QUIT" (QUIT holding the focus, Enter there).
QStringList ways();

// The column "way" of a test's data table, a row for each way.
void addWays();

// Leaves `window` by `way`; what the window then asks is the test's.
void leaveBy(FormBase &window, const QString &way);

} // namespace leaving
