// The sale register's purchase workbooks, profit and loss, and the blank sheet.
#include "registers/sales/frmslr.h"

#include "registers/workbooks/purchase_sheets.h"
#include "registers/workbooks/workbook_run.h"

namespace {

const QString NoPurchaseFound = QStringLiteral("NO DATA FOUND");

} // namespace

// Nothing is written when range() gives no value. `make` receives the settings and the range but
// not the progress callback, which is therefore left unnamed in the lambda.
void FRMSLR::purchaseWorkbook(const QString &baseName, PurchaseWorkbook make)
{
    const auto r = range();
    if (!r)
        return;
    writeRegister(baseName, NoPurchaseFound, [&](Database &db, const register_workbooks::Progress &) {
        return make(db, context().settings, *r);
    });
}

void FRMSLR::Command1_Click()
{
    purchaseWorkbook(QStringLiteral("AS29P"), &purchase_sheets::billWise);
}

void FRMSLR::Command3_Click()
{
    purchaseWorkbook(QStringLiteral("AS29Ip"), &purchase_sheets::itemWise);
}

// This does not go through purchaseWorkbook because the result of profitAndLoss is wrapped in an
// optional here. The wrapped optional holds a workbook whenever the call returns, so the no-data
// text is left empty.
void FRMSLR::Command11_Click()
{
    const auto r = range();
    if (!r)
        return;
    writeRegister(QStringLiteral("AS29PL"), QString(), [&](Database &db, const register_workbooks::Progress &) {
        return std::optional<Workbook>(purchase_sheets::profitAndLoss(db, context().settings, *r));
    });
}

void FRMSLR::Command7_Click()
{
    workbook_run::writeBlankSheet(context(), this, openWorkbook);
}
