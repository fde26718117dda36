#pragma once
#include "masters/forms/master_table.h"

// The test groups (TMGP) as the test-group grid shows them: name, code,
// print order, print name, in code order; a Null print name shows as one blank.
namespace test_group_list {

// A line is written when its code cell is neither empty nor one blank: the
// code as the whole number its cell begins with and the print order as the
// number, decimals kept (0 when none); empty name and print name cells as one
// blank.
const master_table::Shape &shape();

} // namespace test_group_list
