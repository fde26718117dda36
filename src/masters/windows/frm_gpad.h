#pragma once
#include "masters/forms/grid_master_form.h"

// The test groups (TMGP): name, code, print order and print name, in code
// order. Lines are inserted and deleted with F4 and F9; the save stops at the
// END line and leaves the window open.
class FRM_GPAD : public GridMasterForm
{
    Q_OBJECT
public:
    explicit FRM_GPAD(Context &context);
};
