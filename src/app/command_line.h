#pragma once
#include <QString>
#include <QStringList>

// The program's command line: --help, --version and --data-dir DIR.
namespace command_line {

struct Request
{
    enum class Action { Run, Show, Refuse };
    Action action = Action::Run;
    QString dataFolder; // for Run: the data folder to work in
    QString text;       // for Show: the help or version text; for Refuse: why
};

// Reads the arguments, the program's own name first.
Request read(const QStringList &arguments);

} // namespace command_line
