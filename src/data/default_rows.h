#pragma once
#include <QString>

class Database;

// The one-row tables' starting rows for a new database.
namespace default_rows {

// Fills RPTSS, COMPD, RPT, GN_MAST, DOCTOR1 and DOCTOR2 with sensible starting values; `mainDatabase`
// becomes D_DATA_FL and D_PRINT_FL. Each table gets its row only when empty.
void insert(Database &db, const QString &mainDatabase);

} // namespace default_rows
