#include "app/log_file.h"
#include "app/program.h"
#include "data/data_folder.h"
#include "ui/message_service.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char *argv[])
{
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pathlab"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    const QString dataFolder = data_folder::resolve(QApplication::arguments());
    installLogFile(dataFolder);

    DialogMessageService messages;
    Program program(dataFolder, messages);
    if (!program.start())
        return 1;
    return qtApp.exec();
}
