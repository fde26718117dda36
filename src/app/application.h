/*
 * Owns the settings, session, databases, windows and printers, and lends them out by reference
 * through one shared context.
 */
#pragma once
#include "data/database_roles.h"
#include "data/session.h"
#include "data/settings.h"
#include "output/print/printers.h"
#include "ui/context.h"
#include "ui/window_directory.h"

#include <QString>
#include <functional>
#include <memory>

class MessageService;

// The program's one set of program-wide values, databases and services.
class Application
{
public:
    Application(const QString &dataFolder, MessageService &messages);

    Context &context() { return m_context; }
    Settings &settings() { return m_settings; }
    Session &session() { return m_session; }
    DatabaseRoles &databases() { return m_databases; }
    MessageService &messages() { return m_messages; }
    WindowDirectory &windows() { return m_windows; }
    QString dataFolder() const { return m_databases.dataFolder(); }

private:
    // Members are built in this order: m_databases takes m_settings in its constructor and
    // m_context binds to the members above it, so it stays last.
    Settings m_settings;
    Session m_session;
    DatabaseRoles m_databases;
    // Borrowed, so the caller's service must outlive this object.
    MessageService &m_messages;
    WindowDirectory m_windows;
    InstalledPrinters m_printers;
    Context m_context;
};
