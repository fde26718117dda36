#pragma once
#include "masters/forms/grid_master_form.h"

// The specimens (DSPECIMAN), one name a line, in name order.
class FRMSPD : public GridMasterForm
{
    Q_OBJECT
public:
    explicit FRMSPD(Context &context);

protected:
    master_grid::Lines readTable(Database &db) override;
    void saveLines(Database &db, const master_grid::Lines &lines) override;
};
