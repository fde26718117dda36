#pragma once
#include <QString>

// Sends the program's log to pathlab.log in the data folder as well as to
// standard error; when the file cannot be written, to standard error only,
// saying so there.
void installLogFile(const QString &dataFolder);
