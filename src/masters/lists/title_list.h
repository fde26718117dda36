#pragma once
#include "masters/forms/master_table.h"

// The titles (GN_MAST) as the title grid shows them: sex code, title, order,
// in list order; a Null order shows as 0.
namespace title_list {

// A line is written unless every cell is empty or one blank: empty code and
// title cells as one blank, the order as the number its cell begins with when
// above 0, else 0.
const master_table::Shape &shape();

} // namespace title_list
