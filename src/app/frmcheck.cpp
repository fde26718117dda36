#include "app/frmcheck.h"

#include "admin/backup/restore_recovery.h"
#include "app/application.h"
#include "app/first_run_dialog.h"
#include "app/other_copy_wait.h"
#include "data/data_folder.h"
#include "data/database.h"
#include "data/program_database_lock.h"
#include "data/provisioning.h"
#include "ui/message_service.h"

#include <QFileInfo>

// The first users' passwords and the bill-number password: from
// PATHLAB_ADMIN_PASSWORD and PATHLAB_BILL_PASSWORD for a scripted install,
// otherwise asked for.
static std::optional<FirstRunDialog::Passwords> firstPasswords()
{
    const QString scripted = qEnvironmentVariable("PATHLAB_ADMIN_PASSWORD");
    if (!scripted.isEmpty())
        return FirstRunDialog::Passwords{scripted, scripted, qEnvironmentVariable("PATHLAB_BILL_PASSWORD")};
    FirstRunDialog dialog;
    dialog.exec();
    return dialog.passwords();
}

// A data folder without a program database: this copy makes it, with the
// first users' passwords, unless another copy started at the same time is
// making it, which this copy waits for. False when no database was made or
// waited for; the person has been told why. Throws DbError.
static bool makeProgramDatabase(Application &app, const QString &path, std::chrono::milliseconds otherCopyWait)
{
    provisioning::checkFolderWritable(path);
    ProgramDatabaseLock lock(path);
    if (!other_copy_wait::take(lock, path, otherCopyWait)) {
        app.messages().inform(other_copy_wait::anotherCopyIsStarting(path));
        return false;
    }
    if (QFileInfo::exists(path))
        return true; // made by the copy waited for
    const auto passwords = firstPasswords();
    if (!passwords) {
        app.messages().inform(QStringLiteral("No database was created; the program ends."));
        return false;
    }
    // A desk joining the laboratory's shared database names it at its first start.
    provisioning::createProgramDatabase(path, passwords->admin, passwords->super,
                                        qEnvironmentVariable("PATHLAB_MAIN_DATABASE"), passwords->bill);
    return true;
}

bool FRMCHECK::load(Application &app, const std::function<void()> &showLogin, std::chrono::milliseconds otherCopyWait)
{
    const QString path = data_folder::programDatabase(app.dataFolder());
    // A restore cut short is settled before any database opens, and told.
    if (const auto told = restore_recovery::settleInterrupted(app.dataFolder())) {
        if (told->failure)
            app.messages().failure(told->message, told->detail);
        else
            app.messages().inform(told->message);
    }
    try {
        if (!QFileInfo::exists(path) && !makeProgramDatabase(app, path, otherCopyWait))
            return false;
        // A setting that cannot be copied (a Null without a rule, a value out
        // of range) is told, and its copy keeps its value, as at every load.
        if (auto failure = settings::loadStartUp(app.databases().program(), app.settings()))
            app.messages().failure(QStringLiteral("THE SETTINGS COULD NOT BE READ: %1").arg(*failure),
                                   QStringLiteral("start-up settings read"));
    } catch (const DbError &error) {
        app.messages().failure(error.message(), error.detail());
        return false;
    }
    showLogin();
    return true;
}
