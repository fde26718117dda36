/*
 * Reads the command line, then either prints an answer and leaves or starts the program and runs
 * the event loop. The exit code is 0 after printing, 2 for a refused command line and 1 when the
 * start fails.
 */
#include "app/command_line.h"
#include "app/log_file.h"
#include "app/program.h"
#include "ui/message_service.h"

#include <QApplication>
#include <QStyleFactory>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pathlab"));
    QApplication::setApplicationVersion(QStringLiteral(PATHLAB_VERSION));

    const command_line::Request request = command_line::read(QApplication::arguments());
    if (request.action == command_line::Request::Action::Show) {
        std::fputs(qPrintable(request.text), stdout);
        return 0;
    }
    if (request.action == command_line::Request::Action::Refuse) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(request.text), "Try 'pathlab --help'.");
        return 2;
    }
    const QString dataFolder = request.dataFolder;
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    installLogFile(dataFolder);

    // Declared before the program that uses it, so it is destroyed after it.
    DialogMessageService messages;
    Program program(dataFolder, messages);
    if (!program.start())
        return 1;
    return qtApp.exec();
}
