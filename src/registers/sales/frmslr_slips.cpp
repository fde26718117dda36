// The sale register's order slips, shown on screen.
#include "registers/sales/frmslr.h"

#include "data/database_roles.h"
#include "data/settings.h"
#include "output/layouts/layout_registry.h"
#include "registers/shared/register_preview.h"
#include "registers/sales/order_slips.h"
#include "registers/sales/slip_layouts.h"
#include "ui/guarded.h"
#include "ui/message_service.h"
#include "ui/output_services.h"

#include <QLineEdit>

namespace {

const QString NoDataFound = QStringLiteral("NO DATA FOUND");

// The caption uses the range's own texts, so no date is formatted here. ITCAL and ITCAL_D both
// show it in LBLHD2.
QString slipTitle(const register_range::Range &range)
{
    return QStringLiteral("ITEM WISE SALE DETAILS FROM") + QLatin1Char(' ') + range.fromText + QStringLiteral(" TO ")
           + QLatin1Char(' ') + range.toText;
}

} // namespace

void FRMSLR::ITCAL()
{
    const auto r = range();
    if (!r)
        return;
    Context &c = context();
    order_slips::Summary summary;
    if (!guarded(c.messages, [&] { summary = order_slips::summary(c.databases.main(), r->from, r->to); }))
        return;
    // The two messages are independent. An empty test list also yields no rows, so both appear in
    // turn, and the preview is still opened afterwards with an empty set of rows.
    if (summary.noTests)
        c.messages.inform(QStringLiteral("TEST NOT FOUND"));
    if (summary.rows.count() == 0)
        c.messages.inform(NoDataFound);
    // Only the rows are moved out of the summary; its total is still read by the lambda below. The
    // numbers 2 and 5 address the page header and the report footer, where itemReceipt places
    // these labels.
    preview(slip_layouts::ItemReceipt, std::move(summary.rows), [&](ReportLayout &layout) {
        layout.control(2, QStringLiteral("LBLHD1")).setCaption(c.settings.D_COMP_NAME);
        layout.control(2, QStringLiteral("LBLHD2")).setCaption(slipTitle(*r));
        layout.control(5, QStringLiteral("LBLTOT")).setCaption(QString::number(summary.total));
    });
}

// The text of TEXT2 narrows the slip to one test, and an empty box lists every test.
// SlipTestPicker::take calls this method after writing the chosen name into the box, so the box
// has to be set first.
void FRMSLR::ITCAL_D()
{
    const auto r = range();
    if (!r)
        return;
    Context &c = context();
    ReportRows rows;
    if (!guarded(c.messages, [&] { rows = order_slips::details(c.databases.main(), r->from, r->to, TEXT2->text()); }))
        return;
    if (rows.count() == 0)
        c.messages.inform(NoDataFound);
    preview(slip_layouts::TestWiseBills, std::move(rows), [&](ReportLayout &layout) {
        const Settings &s = c.settings;
        layout.control(2, QStringLiteral("LBLHD1")).setCaption(s.D_COMP_NAME);
        layout.control(2, QStringLiteral("LBLHD2")).setCaption(slipTitle(*r));
        layout.control(2, QStringLiteral("LBLHD3")).setCaption(s.D_COMP_AD2);
        layout.control(2, QStringLiteral("LBLHD4")).setCaption(s.D_COMP_AD3);
        layout.control(2, QStringLiteral("LBLHD5")).setCaption(s.D_COMP_AD4);
    });
}

void FRMSLR::preview(const QString &layoutName, ReportRows rows, const std::function<void(ReportLayout &)> &fill)
{
    // The layouts must be in the registry before previewRegister is given one by name. This runs
    // on every preview, so the same two names are added again each time.
    slip_layouts::registerLayouts(layoutRegistry());
    previewRegister(context(), this, layoutName, std::move(rows), fill);
}
