#pragma once
#include "data/database.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "data/settings.h"
#include "support/recording_printers.h"
#include "support/scripted_messages.h"
#include "ui/context.h"
#include "ui/window_directory.h"

#include <QTemporaryDir>
#include <memory>

// Everything a window needs, on a fresh data folder: the program database
// LABSTOR.db with the first users ADMIN and SUPER and the settings row (loaded
// into `settings`), and the main database on `engine` (the same file for
// "sqlite"; for "postgres" an empty server database, made ready with every
// table and the starting rows when first used).
struct TestContext
{
    explicit TestContext(const QString &engine = QStringLiteral("sqlite"));

    // A desk whose main database is the one at `location`: another desk's
    // (its main().location()), with a data folder and program database of its
    // own; an empty location keeps the main database in LABSTOR.db.
    struct MainAt
    {
        QString location;
    };
    explicit TestContext(const MainAt &main);

    Database &main() { return databases->main(); }
    Database &program() { return databases->program(); }

    QTemporaryDir folder;
    Settings settings;
    Session session;
    ScriptedMessages messages;
    WindowDirectory windows;
    RecordingPrinters printers;
    std::unique_ptr<DatabaseRoles> databases;
    std::unique_ptr<Context> context;

    static inline const QString AdminPassword = QStringLiteral("Admin pass");
    static inline const QString SuperPassword = QStringLiteral("Super pass");
};
