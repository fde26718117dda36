// The sale register's purchase workbooks, profit and loss, and the blank sheet.
#include "registers/frmslr.h"

#include "registers/purchase_sheets.h"

namespace {

const QString NoPurchaseFound = QStringLiteral("NO DATA FOUND");

} // namespace

void FRMSLR::Command1_Click()
{
    const auto r = range();
    if (!r)
        return;
    // The lambda holds the range by reference, which works because writeRegister runs it before
    // returning. The progress argument is ignored, so the dialog gets no line counts from here. An
    // empty result brings up NoPurchaseFound.
    writeRegister(QStringLiteral("AS29P"), NoPurchaseFound, [&](Database &db, const register_workbooks::Progress &) {
        return purchase_sheets::billWise(db, context().settings, *r);
    });
}

void FRMSLR::Command3_Click()
{
    const auto r = range();
    if (!r)
        return;
    writeRegister(QStringLiteral("AS29Ip"), NoPurchaseFound, [&](Database &db, const register_workbooks::Progress &) {
        return purchase_sheets::itemWise(db, context().settings, *r);
    });
}

void FRMSLR::Command11_Click()
{
    const auto r = range();
    if (!r)
        return;
    // The result is wrapped in an optional that always holds a workbook, so the empty text passed
    // here is never shown.
    writeRegister(QStringLiteral("AS29PL"), QString(), [&](Database &db, const register_workbooks::Progress &) {
        return std::optional<Workbook>(purchase_sheets::profitAndLoss(db, context().settings, *r));
    });
}

void FRMSLR::Command7_Click()
{
    // No range is read first: the blank sheet depends on neither dates nor database.
    writeRegister(QStringLiteral("AS21"), QString(), [](Database &, const register_workbooks::Progress &) {
        return std::optional<Workbook>(purchase_sheets::cleared());
    });
}
