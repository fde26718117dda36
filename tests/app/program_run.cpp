/*
 * Brings a program up to an active login window for a test, and takes it down again in an order
 * that suits what it was given.
 */
#include "program_run.h"

#include "app/frmlogin.h"
#include "app/program.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

std::unique_ptr<Program> startedProgram(const QString &dataFolder, MessageService &messages)
{
    // Set just for the start and removed right after, so that the password does not stay in the
    // environment of later tests in this process.
    qputenv("PATHLAB_ADMIN_PASSWORD", "Secret");
    auto program = std::make_unique<Program>(dataFolder, messages);
    const bool started = program->start();
    qunsetenv("PATHLAB_ADMIN_PASSWORD");
    if (!started || !program->login() || !program->login()->isVisible())
        return nullptr;
    QApplication::setActiveWindow(program->login());
    if (!QTest::qWaitForWindowActive(program->login(), generous_waits::Milliseconds))
        return nullptr;
    return program;
}

bool ProgramOfATest::startProgram(Messages where)
{
    folder = std::make_unique<QTemporaryDir>();
    messages = std::make_unique<ScriptedMessages>();
    if (where == Messages::OnScreen)
        boxes = std::make_unique<DialogMessageService>();
    // The cast gives both branches one type. `boxes` is null unless OnScreen was asked for, and
    // then the scripted messages serve.
    program = startedProgram(folder->path(), boxes ? static_cast<MessageService &>(*boxes) : *messages);
    return program != nullptr;
}

void ProgramOfATest::endProgram()
{
    // The program goes first, as it was given the message service and the folder's path; the
    // folder, whose destructor deletes it from disk, goes last.
    program.reset();
    boxes.reset();
    messages.reset();
    folder.reset();
}

void typeAndEnter(QLineEdit *box, const QString &text)
{
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents();
}
