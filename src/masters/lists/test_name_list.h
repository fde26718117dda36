#pragma once
#include "masters/forms/master_table.h"

// The test names (TNMK) as the test-name grid shows them: code, name, access
// key, default value, print value, in code order; a Null default or print
// value shows as one blank. The type, rate, group, group code and report type
// that the test editor stores are not shown: a save leaves them as they stand.
namespace test_name_list {

// A line is written when its name is neither empty nor one blank: the code as
// the whole number its cell begins with (0 when none), empty cells as one
// blank. A test the person adds has the type, group and report type one blank,
// the rate 0 and the group code "0"; rows the person adds or changes carry the
// administrator stamp.
const master_table::Shape &shape();

} // namespace test_name_list
