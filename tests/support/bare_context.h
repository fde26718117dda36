#pragma once
#include "data/database_roles.h"
#include "data/session.h"
#include "data/settings.h"
#include "support/recording_printers.h"
#include "support/scripted_messages.h"
#include "ui/context.h"
#include "ui/window_directory.h"

// Everything a window needs when it reaches no database: settings, session,
// scripted messages, a window directory that opens windows on this context,
// and printers that only record.
struct BareContext
{
    BareContext() { windows.setContext(&context); }

    Settings settings;
    Session session;
    ScriptedMessages messages;
    WindowDirectory windows;
    DatabaseRoles databases{"/nonexistent", settings};
    RecordingPrinters printers;
    Context context{settings, session, databases, messages, windows, printers};
};
