#pragma once
#include "masters/forms/master_table.h"

// The referring doctors (DNMK) as the doctor list's grid shows them:
// title, name, percent, in name order.
namespace doctor_list {

// A line is written when its name is neither empty nor one blank: an empty
// title as one blank, the percent as the number its cell begins with (0 when
// none). Rows the person adds or changes carry the administrator stamp.
const master_table::Shape &shape();

} // namespace doctor_list
