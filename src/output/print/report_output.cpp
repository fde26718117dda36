#include "output/print/report_output.h"

#include "output/layouts/layout_render.h"
#include "output/base/output_log.h"
#include "output/print/preview_window.h"

ReportOutput::ReportOutput(PrinterSystem &printers, OutputPrompts prompts, QString printerName, QString pdfFolder)
    : m_printer(printers, std::move(prompts), std::move(pdfFolder)), m_printerName(std::move(printerName))
{
}

// Tells the person once per print which boxes hold letters that no font of
// this computer draws: they print as empty boxes.
void ReportOutput::tellUndrawable(const RenderedReport &report)
{
    if (!report.undrawable.isEmpty() && m_printer.prompts().tell)
        m_printer.prompts().tell(UndrawableMessage.arg(report.undrawable.join(QStringLiteral(", "))));
}

OutputResult ReportOutput::print(const ReportLayout &layout)
{
    const RenderedReport report = render(layout, m_printer.paperFor(m_printerName));
    tellUndrawable(report);
    return m_printer.print(report, m_printerName);
}

OutputResult ReportOutput::preview(const ReportLayout &layout, QWidget *parent, QPointer<PreviewWindow> *shown)
{
    RenderedReport report = render(layout, m_printer.paperFor(m_printerName));
    tellUndrawable(report);
    if (auto problem = unprintable(report)) {
        qCWarning(lcOutput).noquote() << "no preview of" << report.title << ":" << *problem;
        m_printer.prompts().tell(QStringLiteral("PREVIEW FAILED : %1").arg(*problem));
        return {OutputOutcome::NotDone, *problem};
    }
    // The window outlives this call: it takes copies of what it needs.
    ReportPrinter printer = m_printer;
    const QString printerName = m_printerName;
    auto *window = new PreviewWindow(
        std::move(report),
        [printer, printerName](const RenderedReport &r) mutable { return printer.print(r, printerName); },
        [printer](const RenderedReport &r) mutable { return printer.saveAsPdf(r); }, parent);
    window->showMaximized(); // the page as large as the screen allows, the whole window on it
    // It takes the keys typed on, with a window manager or without one.
    window->activateWindow();
    if (shown)
        *shown = window;
    return {OutputOutcome::Shown, QString()};
}
