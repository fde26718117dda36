#pragma once
#include "masters/forms/grid_master_form.h"
#include "output/workbooks/workbook_output.h"

#include <functional>

class QUrl;

// The test names (TNMK): code, name, access key, default and print value, in
// code order. Lines are inserted and deleted with F4 and F9; the save stops at
// the END line and leaves the window open, and keeps what the test editor
// stored for each test. PRICE LIST writes the priced tests into a workbook.
class FRMTADD : public GridMasterForm
{
    Q_OBJECT
public:
    explicit FRMTADD(Context &context);

    // Writes the price list workbook and opens it.
    void priceList();

    // Opens a written workbook; the desktop's program unless replaced.
    std::function<bool(const QUrl &)> openWorkbook = openWithDesktop;
};
