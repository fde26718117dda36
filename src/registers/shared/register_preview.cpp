/*
 * Puts a register on screen or on paper. Both public functions go through putOut, which creates a
 * new layout by name, binds the rows, lets the caller's function fill in the rest and only then
 * hands it to the output.
 */
#include "registers/shared/register_preview.h"

#include "data/database_roles.h"
#include "output/layouts/layout_registry.h"
#include "output/print/report_output.h"
#include "ui/context.h"
#include "ui/output_services.h"

namespace {

enum class Output { Preview, Print };

void putOut(Context &context, QWidget *parent, const QString &layoutName, ReportRows rows,
            const std::function<void(ReportLayout &)> &fill, Output output)
{
    std::unique_ptr<ReportLayout> layout = layoutRegistry().create(layoutName);
    // The rows are moved away here, so nothing below may read them; fill runs on a layout that is
    // already bound.
    layout->bind(std::move(rows));
    fill(*layout);
    ReportOutput out(context.printers, outputPrompts(context.messages), QString(), context.databases.dataFolder());
    if (output == Output::Preview)
        out.preview(*layout, parent);
    else
        out.print(*layout);
}

} // namespace

void previewRegister(Context &context, QWidget *parent, const QString &layoutName, ReportRows rows,
                     const std::function<void(ReportLayout &)> &fill)
{
    putOut(context, parent, layoutName, std::move(rows), fill, Output::Preview);
}

void printRegister(Context &context, const QString &layoutName, ReportRows rows,
                   const std::function<void(ReportLayout &)> &fill)
{
    // Only the preview branch uses the parent, so null is enough for printing.
    putOut(context, nullptr, layoutName, std::move(rows), fill, Output::Print);
}
