#pragma once
#include <QString>

class Database;

// The starting rows of a new database.
namespace default_rows {

// Fills RPTSS, COMPD, RPT, GN_MAST, DOCTOR1 and DOCTOR2 with sensible starting values, and TNMK with
// the utilities list's window entries; `mainDatabase` becomes D_DATA_FL and D_PRINT_FL. Each table
// gets its rows only when empty.
void insert(Database &db, const QString &mainDatabase);

} // namespace default_rows
