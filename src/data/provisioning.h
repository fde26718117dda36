#pragma once
#include <QString>

class Database;

// A new program-folder database: the whole schema, the one-row tables and the
// two first users.
namespace provisioning {

constexpr const char *FirstAdministrator = "ADMIN"; // user master, bill edit, registers
constexpr const char *FirstSuperUser = "SUPER";     // configuration, printers, backup

// Brings a database up to date (schema::create); when that work runs (a new
// or older database), the one-row tables that are empty get their starting
// rows, with D_DATA_FL and D_PRINT_FL naming `mainLocation`.
void prepare(Database &db, const QString &mainLocation);

// Throws DbError when the program database at `path` cannot be made there:
// its folder cannot be made or written.
void checkFolderWritable(const QString &path);

// Creates the database at `path` complete or not at all: it is built beside
// the target and moved into place only when everything was written. Its
// settings name `mainLocation` as the main database (a file, or a server
// address without a password), else the new file itself. The bill-number
// unlock password is stored hashed, or empty when none was chosen. The
// caller holds the ProgramDatabaseLock, so that no other copy of the program
// builds beside it at the same time. Throws DbError.
void createProgramDatabase(const QString &path, const QString &adminPassword, const QString &superPassword,
                           const QString &mainLocation = QString(), const QString &billPassword = QString());

} // namespace provisioning
