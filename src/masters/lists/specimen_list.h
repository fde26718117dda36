#pragma once
#include "masters/forms/master_grid.h"

class Database;

// The specimens (DSPECIMAN) as the one-column specimen grid shows them.
namespace specimen_list {

// Every specimen in name order.
master_grid::Lines read(Database &db);

// One row per line whose name is neither empty nor one blank, name as typed.
QList<QVariantList> rowsOf(const master_grid::Lines &lines);

// Replaces DSPECIMAN by the lines, all of it or nothing.
void save(Database &db, const master_grid::Lines &lines);

} // namespace specimen_list
