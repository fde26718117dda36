/*
 * Turns the argument list into a Request without printing or exiting, leaving the caller to act on
 * it. Errors are tested first, then help, then version, and the data folder is resolved when none
 * of these applies.
 */
#include "app/command_line.h"

#include "data/data_folder.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace command_line {

Request read(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Pathology laboratory system"));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption dataDir(QStringLiteral("data-dir"),
                                     QStringLiteral("The data folder (else PATHLAB_DATA, else ./data)."),
                                     QStringLiteral("DIR"));
    parser.addOption(dataDir);

    Request request;
    // parse() only reports failure, whereas process() would print the error and end the program
    // itself.
    if (!parser.parse(arguments)) {
        request.action = Request::Action::Refuse;
        request.text = parser.errorText();
        return request;
    }
    // Stray words are tested before help, so "prog x --help" is refused instead of showing the
    // help.
    if (!parser.positionalArguments().isEmpty()) {
        request.action = Request::Action::Refuse;
        request.text = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first());
        return request;
    }
    if (parser.isSet(help)) {
        request.action = Request::Action::Show;
        request.text = parser.helpText();
        return request;
    }
    if (parser.isSet(version)) {
        request.action = Request::Action::Show;
        request.text = QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                     QCoreApplication::applicationVersion());
        return request;
    }
    // Without --data-dir the value is an empty string, which is passed on to resolve().
    request.dataFolder = data_folder::resolve(parser.value(dataDir));
    return request;
}

} // namespace command_line
