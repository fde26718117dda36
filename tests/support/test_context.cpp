/*
 * Builds a complete desk on a temporary folder, in order of need: the program database, the
 * database roles over it, the settings, then the context that the windows receive.
 */
#include "support/test_context.h"

#include "data/data_folder.h"
#include "data/provisioning.h"
#include "support/test_databases.h"

TestContext::TestContext(const QString &engine)
    // An empty server database as the main database: its first use makes it ready.
    : TestContext(MainAt{engine == QLatin1String("postgres") ? test_databases::freshLocation(engine) : QString()})
{
}

TestContext::TestContext(const MainAt &main)
{
    provisioning::createProgramDatabase(data_folder::programDatabase(folder.path()), AdminPassword, SuperPassword);
    databases = std::make_unique<DatabaseRoles>(folder.path(), settings);
    // Written before the settings are loaded below, so they already carry the given location; an
    // empty one leaves the row as created.
    if (!main.location.isEmpty())
        program().exec(QStringLiteral("UPDATE RPTSS SET D_DATA_FL = ?, D_PRINT_FL = ?"), {main.location, main.location});
    settings::load(program(), settings, settings::CopiedBy::MainScreen);
    context = std::make_unique<Context>(Context{settings, session, *databases, messages, windows, printers});
    windows.setContext(context.get());
}
