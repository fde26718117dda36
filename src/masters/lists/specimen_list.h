#pragma once
#include "masters/forms/master_table.h"

class Database;

// The specimens (DSPECIMAN) as the one-column specimen grid shows them, in
// name order.
namespace specimen_list {

// A line is written when its name is neither empty nor one blank, as typed.
const master_table::Shape &shape();

// Every specimen in name order.
master_grid::Lines read(Database &db);

} // namespace specimen_list
