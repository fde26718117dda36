#pragma once
#include "masters/forms/grid_master_form.h"

// The titles (GN_MAST): sex code, title and order, in list order. The save
// stops at the END line.
class FRM_GNAD : public GridMasterForm
{
    Q_OBJECT
public:
    explicit FRM_GNAD(Context &context);
};
