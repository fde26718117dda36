#pragma once
#include <QString>
#include <memory>

class Program;
class QLineEdit;
class ScriptedMessages;

// The program started on a new data folder whose first users' password is
// "Secret", with its login the active window; nothing when it did not start.
std::unique_ptr<Program> startedProgram(const QString &dataFolder, ScriptedMessages &messages);

// Types `text` into `box` as a person does, after moving there, and presses Enter.
void typeAndEnter(QLineEdit *box, const QString &text);
