#pragma once
#include <QString>
#include <map>
#include <memory>
#include <set>

class Database;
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

    // Each throws DbError with a message for the user when the database cannot be opened.
    Database &program();
    Database &main();
    Database &print();
    Database &at(const QString &location);

private:
    // A program or main database made by an earlier version gets the tables
    // and columns added since, once per run.
    Database &upToDate(Database &db);

    QString m_folder;
    const Settings &m_settings;
    std::map<QString, std::unique_ptr<Database>> m_open;
    std::set<const Database *> m_upToDate;
};
