#pragma once
#include "app/program.h"
#include "support/scripted_messages.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

class QLineEdit;

// The program started on a new data folder whose first users' password is
// "Secret", with its login the active window; nothing when it did not start.
std::unique_ptr<Program> startedProgram(const QString &dataFolder, MessageService &messages);

// The program of one test on a new data folder: started by the test class's
// init, ended by its cleanup.
struct ProgramOfATest
{
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<ScriptedMessages> messages;
    std::unique_ptr<DialogMessageService> boxes;
    std::unique_ptr<Program> program;

    // Where the program's messages and questions go: to `messages`, which
    // answers them, or on screen as the real boxes (`boxes`), answered by
    // the keys of the display.
    enum class Messages { Scripted, OnScreen };

    // False when the program did not start.
    bool startProgram(Messages where = Messages::Scripted);
    void endProgram();
};

// Types `text` into `box` as a person does, after moving there, and presses Enter.
void typeAndEnter(QLineEdit *box, const QString &text);
