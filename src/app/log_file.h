#pragma once
#include <QString>

// Sends the program's log to pathlab.log in the data folder as well as to the console.
void installLogFile(const QString &dataFolder);
