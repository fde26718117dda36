#pragma once
#include "masters/forms/grid_master_form.h"

// The referring doctors (DNMK): title, name and percent, in name order.
class FRMDRE : public GridMasterForm
{
    Q_OBJECT
public:
    explicit FRMDRE(Context &context);
};
