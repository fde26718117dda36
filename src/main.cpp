#include "app/application.h"
#include "app/frmcheck.h"
#include "app/log_file.h"
#include "data/data_folder.h"
#include "ui/message_service.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QStyleFactory>

int main(int argc, char *argv[])
{
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pathlab"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    const QString dataFolder = data_folder::resolve(QApplication::arguments());
    installLogFile(dataFolder);

    DialogMessageService messages;
    Application app(dataFolder, messages);

    QMainWindow frame;
    const bool started = FRMCHECK::load(app, [&] {
        frame.setObjectName(QStringLiteral("FRMMAIN"));
        frame.setWindowTitle(QStringLiteral("pathlab"));
        frame.setCentralWidget(new QMdiArea);
        frame.showMaximized();
    });
    if (!started)
        return 1;
    return qtApp.exec();
}
