#pragma once
#include "data/database.h"

#include <QString>
#include <map>
#include <memory>
#include <set>

class QObject;
struct Settings;

// The databases a window may work on, each opened once and kept:
// the program-folder database (LABSTOR), the main database named by
// D_DATA_FL, the print database named by D_PRINT_FL, and any other file
// (old data). Roles that name the same place share one connection.
class DatabaseRoles
{
public:
    DatabaseRoles(const QString &dataFolder, const Settings &settings);
    ~DatabaseRoles();

    QString dataFolder() const { return m_folder; }

    // Each throws DbError with a message for the user when the database cannot
    // be opened. A database that could not be opened is not tried again until
    // the person's next action (the next turn of the event loop): within the
    // action the same failure is thrown again, marked as repeated.
    Database &program();
    // The main database; a new one (an empty file, a server database without
    // tables) is made ready with every table and the starting rows.
    Database &main();
    Database &print();
    Database &at(const QString &location);

    // Closes every database this process holds open, so that a file may be
    // replaced; the next use opens it anew. A reference taken before must
    // not be used after.
    void closeAll();

private:
    Database &open(const QString &location, const QString &role, Database::Opening opening);
    // A database made by an earlier version, or a new main database, is
    // brought up to date once per run; `ownLocation` is what its starting rows
    // name as the main database.
    Database &upToDate(Database &db, const QString &ownLocation);
    [[noreturn]] void remember(const QString &key, const DbError &error);

    QString m_folder;
    const Settings &m_settings;
    std::map<QString, std::unique_ptr<Database>> m_open;
    std::set<const Database *> m_upToDate;
    std::map<QString, DbError> m_failed;
    std::unique_ptr<QObject> m_actionScope; // forgets the failures when the action ends
};
