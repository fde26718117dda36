#include "app/frmcheck.h"

#include "app/application.h"
#include "app/first_run_dialog.h"
#include "data/data_folder.h"
#include "data/database.h"
#include "data/provisioning.h"
#include "ui/message_service.h"

#include <QFileInfo>

// The first users' passwords: from PATHLAB_ADMIN_PASSWORD for a scripted
// install, otherwise asked for.
static std::optional<FirstRunDialog::Passwords> firstPasswords()
{
    const QString scripted = qEnvironmentVariable("PATHLAB_ADMIN_PASSWORD");
    if (!scripted.isEmpty())
        return FirstRunDialog::Passwords{scripted, scripted};
    FirstRunDialog dialog;
    dialog.exec();
    return dialog.passwords();
}

bool FRMCHECK::load(Application &app, const std::function<void()> &showLogin)
{
    const QString path = data_folder::programDatabase(app.dataFolder());
    try {
        if (!QFileInfo::exists(path)) {
            provisioning::checkFolderWritable(path);
            const auto passwords = firstPasswords();
            if (!passwords) {
                app.messages().inform(QStringLiteral("No database was created; the program ends."));
                return false;
            }
            // A desk joining the laboratory's shared database names it at its first start.
            provisioning::createProgramDatabase(path, passwords->admin, passwords->super,
                                                qEnvironmentVariable("PATHLAB_MAIN_DATABASE"));
        }
        if (auto failure = settings::loadStartUp(app.databases().program(), app.settings())) {
            app.messages().failure(*failure, QStringLiteral("start-up settings read"));
            return false;
        }
    } catch (const DbError &error) {
        app.messages().failure(error.message(), error.detail());
        return false;
    }
    showLogin();
    return true;
}
