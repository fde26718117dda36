#pragma once
#include "masters/forms/master_grid.h"

class Database;

// The test groups (TMGP) as the test-group grid shows them: name, code,
// print order, print name.
namespace test_group_list {

// Every group in code order; a Null print name shows as one blank.
master_grid::Lines read(Database &db);

// The TMGP rows the lines give, in grid order: a line whose code cell is
// empty or one blank is left out; the code is the whole number its cell
// begins with and the print order the number, decimals kept (0 when none);
// empty name and print name cells are written as one blank.
QList<QVariantList> rowsOf(const master_grid::Lines &lines);

// Replaces TMGP by the lines, all of it or nothing.
void save(Database &db, const master_grid::Lines &lines);

} // namespace test_group_list
