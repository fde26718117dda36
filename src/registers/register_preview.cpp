/*
 * Creates a layout by name, gives it the rows and the caller's finishing touches, and shows it
 * through a ReportOutput.
 */
#include "registers/register_preview.h"

#include "data/database_roles.h"
#include "output/layout_registry.h"
#include "output/report_output.h"
#include "ui/context.h"
#include "ui/output_services.h"

void previewRegister(Context &context, QWidget *parent, const QString &layoutName, ReportRows rows,
                     const std::function<void(ReportLayout &)> &fill)
{
    std::unique_ptr<ReportLayout> layout = layoutRegistry().create(layoutName);
    // Binding comes first, so `fill` works on a layout that already has its rows.
    layout->bind(std::move(rows));
    fill(*layout);
    ReportOutput out(context.printers, outputPrompts(context.messages), QString(), context.databases.dataFolder());
    out.preview(*layout, parent);
}
