#include "support/test_context.h"

#include "data/data_folder.h"
#include "data/provisioning.h"
#include "data/users.h"
#include "support/test_databases.h"

TestContext::TestContext(const QString &engine)
{
    provisioning::createProgramDatabase(data_folder::programDatabase(folder.path()), AdminPassword, SuperPassword);
    databases = std::make_unique<DatabaseRoles>(folder.path(), settings);
    if (engine == QLatin1String("postgres")) {
        const QString location = test_databases::freshLocation(engine);
        {
            Database server(location, QStringLiteral("prepare"));
            provisioning::prepare(server, location);
            users::create(server, QString::fromLatin1(provisioning::FirstAdministrator), AdminPassword,
                          QStringLiteral("SADM"));
            users::create(server, QString::fromLatin1(provisioning::FirstSuperUser), SuperPassword,
                          QStringLiteral("SUADM"));
        }
        program().exec(QStringLiteral("UPDATE RPTSS SET D_DATA_FL = ?, D_PRINT_FL = ?"), {location, location});
    }
    settings::load(program(), settings, settings::CopiedBy::MainScreen);
    context = std::make_unique<Context>(Context{settings, session, *databases, messages, windows, printers});
    windows.setContext(context.get());
}
