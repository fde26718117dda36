#pragma once
#include "masters/forms/master_grid.h"

class Database;

// The titles (GN_MAST) as the title grid shows them: sex code, title, order.
namespace title_list {

// Every title in list order; a Null order shows as 0.
master_grid::Lines read(Database &db);

// The GN_MAST rows the lines give, in grid order: a line with nothing in any
// cell (or one blank) is left out; empty code and title cells are written as
// one blank; the order is the number its cell begins with when above 0, else 0.
QList<QVariantList> rowsOf(const master_grid::Lines &lines);

// Replaces GN_MAST by the lines, all of it or nothing.
void save(Database &db, const master_grid::Lines &lines);

} // namespace title_list
