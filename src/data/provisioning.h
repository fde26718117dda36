#pragma once
#include <QString>

// A new program-folder database: the whole schema, the one-row tables and the
// two first users.
namespace provisioning {

constexpr const char *FirstAdministrator = "ADMIN"; // user master, bill edit, registers
constexpr const char *FirstSuperUser = "SUPER";     // configuration, printers, backup

// Creates the database at `path` complete or not at all: it is built beside
// the target and moved into place only when everything was written.
// Throws DbError.
void createProgramDatabase(const QString &path, const QString &adminPassword, const QString &superPassword);

} // namespace provisioning
