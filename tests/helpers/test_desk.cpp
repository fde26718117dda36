// Another desk for the tests: a program of its own, so that a test can watch
// it from outside and kill it. It does what the test writes on its standard
// input, one command a line, and answers each with one line: "ok", "failed"
// followed by the message, or for "start" the messages shown, then "ok".
//
//   open LOCATION   opens the database at LOCATION and keeps it open
//   dialog FOLDER   shows the program's save dialog, browses to FOLDER and
//                   waits until it has listed and shown everything there
//   save NUMBER     stores a totals row of a bill under NUMBER, committed
//   start FOLDER    starts the program on the data folder FOLDER as main()
//                   does, up to the login (with the log file there)
//   backup FOLDER TARGET    takes a backup of the desk on the data folder
//                   FOLDER to the file TARGET, as the backup window does
//   backup-into FOLDER MOMENT LOCATION   takes a backup of the desk on the
//                   data folder FOLDER into the folder LOCATION, as the backup
//                   window does at MOMENT (yyyy-MM-dd-HHmmss)
//   restore FOLDER SOURCE   restores the desk on the data folder FOLDER from
//                   the backup SOURCE, as the restore window does
//   quit
//
// Started with --unprivileged by root, it first gives up root's rights, so
// that folders without write rights are what they are for a desk's user.
// PATHLAB_KILL_AT and PATHLAB_STOP_AT halt it at a step of its work
// (common/halt_point.h).
#include "admin/backup/database_backup.h"
#include "app/application.h"
#include "app/frmcheck.h"
#include "app/log_file.h"
#include "data/database.h"
#include "data/rows.h"
#include "data/settings.h"
#include "output/print/file_dialogs.h"
#include "ui/message_service.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <iostream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

void answer(const QString &line)
{
    std::cout << line.toStdString() << std::endl;
}

// Messages of the start, one line each.
class PrintedMessages : public MessageService
{
public:
    void inform(const QString &text, const QString &) override { answer(QStringLiteral("message ") + text); }
    bool ask(const QString &text, const QString &, Default) override
    {
        answer(QStringLiteral("question ") + text);
        return false;
    }
    QString choosePdfPath(const QString &) override { return QString(); }
    int choose(const QString &, const QStringList &) override { return -1; }
};

void waitFor(const std::function<bool()> &done, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// What a person sees when browsing to the folder: every entry with its icon
// and type, first under the dialog's own filter, then under "*" as typed in
// the name box.
void browse(const QString &folder)
{
    const auto dialog = file_dialogs::saveDialog(nullptr, QStringLiteral("SAVE AS PDF"), QStringLiteral("bill.pdf"),
                                                 QStringLiteral("PDF files (*.pdf)"));
    auto *model = dialog->findChild<QFileSystemModel *>();
    if (!model)
        throw DbError(QStringLiteral("the dialog has no file list"), QString());
    dialog->show();
    for (const QString &filter : {QString(), QStringLiteral("*")}) {
        bool loaded = false;
        QObject::connect(model, &QFileSystemModel::directoryLoaded, dialog.get(),
                         [&](const QString &path) { loaded = loaded || QDir(path) == QDir(folder); });
        if (filter.isEmpty())
            dialog->setDirectory(folder);
        else
            dialog->setNameFilter(filter);
        waitFor([&] { return loaded; }, 5000);
        const QModelIndex root = model->index(folder);
        waitFor([&] { return model->rowCount(root) > 0; }, 2000);
        for (int row = 0; row < model->rowCount(root); ++row)
            for (int column = 0; column < model->columnCount(root); ++column) {
                model->data(model->index(row, column, root), Qt::DecorationRole);
                model->data(model->index(row, column, root), Qt::DisplayRole);
            }
        waitFor([] { return false; }, 500);
    }
    dialog->close();
}

void saveBill(Database &db, qint64 number)
{
    Transaction tx(db, Transaction::Mode::Writing);
    rows::insert(db, QStringLiteral("DSALE"),
                 {number, QStringLiteral("2024-01-01"), QStringLiteral("10:00:00"), QStringLiteral("A PATIENT"), 300.0,
                  0.0, 300.0, 300.0, 0.0, 0.0, QString::number(number), QStringLiteral(" "), 0, QStringLiteral(" "),
                  QStringLiteral("2024-01-01"), 0.0});
    tx.commit();
}

void start(const QString &folder)
{
    installLogFile(folder);
    PrintedMessages messages;
    Application app(folder, messages);
    if (FRMCHECK::load(app, [] { answer(QStringLiteral("login")); }))
        answer(QStringLiteral("started"));
}

// The desk on the data folder and the path that `arguments` name, its settings
// loaded as the main screen loads them, handed to `work`.
void onDesk(const QString &arguments, const std::function<void(DatabaseRoles &, const QString &)> &work)
{
    const QString folder = arguments.section(QLatin1Char(' '), 0, 0);
    PrintedMessages messages;
    Application app(folder, messages);
    if (const auto failure = settings::load(app.databases().program(), app.settings(), settings::CopiedBy::MainScreen))
        throw DbError(*failure, *failure);
    work(app.databases(), arguments.section(QLatin1Char(' '), 1));
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && QByteArray(argv[1]) == "--unprivileged" && geteuid() == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0)
            return 2;
    }
    QApplication app(argc, argv);
    std::unique_ptr<Database> db;
    std::string line;
    while (std::getline(std::cin, line)) {
        const QString command = QString::fromStdString(line).trimmed();
        const QString verb = command.section(QLatin1Char(' '), 0, 0);
        const QString argument = command.section(QLatin1Char(' '), 1);
        try {
            if (verb == QLatin1String("open"))
                db = std::make_unique<Database>(argument, QStringLiteral("desk"));
            else if (verb == QLatin1String("dialog"))
                browse(argument);
            else if (verb == QLatin1String("save"))
                saveBill(*db, argument.toLongLong());
            else if (verb == QLatin1String("start"))
                start(argument);
            else if (verb == QLatin1String("backup"))
                onDesk(argument, [](DatabaseRoles &desk, const QString &to) {
                    database_backup::backup(desk, {to, false});
                });
            else if (verb == QLatin1String("backup-into"))
                onDesk(argument, [](DatabaseRoles &desk, const QString &momentAndLocation) {
                    const QDateTime moment = QDateTime::fromString(momentAndLocation.section(QLatin1Char(' '), 0, 0),
                                                                   QStringLiteral("yyyy-MM-dd-HHmmss"));
                    const QString location = momentAndLocation.section(QLatin1Char(' '), 1);
                    for (const QString &file : database_backup::backup(
                             desk, database_backup::backupTarget(desk.dataFolder(), location, moment)))
                        answer(QStringLiteral("wrote ") + file);
                });
            else if (verb == QLatin1String("restore"))
                onDesk(argument, [](DatabaseRoles &desk, const QString &from) { database_backup::restore(desk, from); });
            else if (verb == QLatin1String("quit"))
                break;
            answer(QStringLiteral("ok"));
        } catch (const DbError &error) {
            answer(QStringLiteral("failed ") + error.message());
        }
    }
    answer(QStringLiteral("ok"));
    return 0;
}
