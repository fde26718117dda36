#pragma once

class DatabaseRoles;
class MessageService;
class PrinterSystem;
class WindowDirectory;
struct Session;
struct Settings;

// What every window is handed: the program-wide values, the databases and
// the services.
struct Context
{
    Settings &settings;
    Session &session;
    DatabaseRoles &databases;
    MessageService &messages;
    WindowDirectory &windows;
    PrinterSystem &printers;
};
