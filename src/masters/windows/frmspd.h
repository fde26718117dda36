#pragma once
#include "masters/forms/grid_master_form.h"

// The specimens (DSPECIMAN), one name a line, in name order.
class FRMSPD : public GridMasterForm
{
    Q_OBJECT
public:
    explicit FRMSPD(Context &context);
};
