/*
 * Sends a rendered report to a desktop printer, or into a PDF when the printer asked for is not
 * installed. ReportPrinter settles on a printer name, checks it against the installed ones and
 * hands the report to its PrinterSystem, which InstalledPrinters carries out through the print
 * system loaded on demand. The report is checked before a device or file is opened. Failures
 * travel up as optional texts, empty on success, and end in an OutputResult.
 */
#include "output/print/printers.h"

#include "common/on_demand.h"
#include "output/base/output_log.h"
#include "output/layouts/page_painter.h"
#include "output/print/print_system.h"

#include <QDir>
#include <QPagedPaintDevice>
#include <QRegularExpression>

// The print system, loaded on first use; null (and the reason logged) when
// it cannot be loaded, which leaves no printer installed.
static PrintSystem *printSystem()
{
    QString failure;
    PrintSystem *system = onDemand<PrintSystem>("printing", &failure);
    // Nothing here remembers a failed load, so the reason is logged at each call that ends without
    // a system.
    if (!system)
        qCWarning(lcOutput).noquote() << failure;
    return system;
}

QStringList InstalledPrinters::installed() const
{
    PrintSystem *system = printSystem();
    return system ? system->printerNames() : QStringList();
}

QString InstalledPrinters::defaultPrinter() const
{
    PrintSystem *system = printSystem();
    return system ? system->defaultPrinterName() : QString();
}

Paper PrinterSystem::paperOf(const QString &) const
{
    return localePaper();
}

Paper InstalledPrinters::paperOf(const QString &printer) const
{
    PrintSystem *system = printSystem();
    // Nothing comes back both without a print system and for a printer that is not installed;
    // either way the locale's paper is used.
    const auto paper = system ? system->paperOf(printer, localePaper().size) : std::nullopt;
    if (!paper)
        return localePaper();
    return Paper::withMargins(paper->size, paper->minimumMargins);
}

std::optional<QString> InstalledPrinters::print(const QString &printer, const RenderedReport &report)
{
    PrintSystem *system = printSystem();
    const std::unique_ptr<QPagedPaintDevice> device = system ? system->open(printer, report.title) : nullptr;
    // A null device also covers a print system that did not load, so `system` is not null from
    // here on.
    if (!device)
        return QStringLiteral("The printer %1 is not installed.").arg(printer);
    if (auto failed = page_painter::paintAll(*device, report))
        return failed;
    // Asked only after painting succeeded and while the device still exists, as the failure is
    // read from it.
    return system->failureOf(*device, printer);
}

std::optional<QString> unprintable(const RenderedReport &report)
{
    if (report.pageSize.width() <= 0 || report.pageSize.height() <= 0)
        return QStringLiteral("The page has no size.");
    if (report.printArea.width() <= 0 || report.printArea.height() <= 0)
        return QStringLiteral("The margins leave no room on the page.");
    if (report.pages.empty())
        return QStringLiteral("The report has no page.");
    return std::nullopt;
}

ReportPrinter::ReportPrinter(PrinterSystem &printers, OutputPrompts prompts, QString pdfFolder)
    : m_printers(printers), m_prompts(std::move(prompts)), m_pdfFolder(std::move(pdfFolder))
{
}

QString ReportPrinter::printerFor(const QString &printerName) const
{
    return printerName.trimmed().isEmpty() ? m_printers.defaultPrinter() : printerName;
}

Paper ReportPrinter::paperFor(const QString &printerName) const
{
    const QString printer = printerFor(printerName);
    // The same two tests as in print(), so that a report is laid out for the paper it will go on.
    if (printer.isEmpty() || !m_printers.installed().contains(printer))
        return localePaper();
    return m_printers.paperOf(printer);
}

OutputResult ReportPrinter::print(const RenderedReport &report, const QString &printerName)
{
    if (auto problem = unprintable(report)) {
        qCWarning(lcOutput).noquote() << "not printed:" << report.title << *problem;
        m_prompts.tell(QStringLiteral("PRINTING FAILED : %1").arg(*problem));
        return {OutputOutcome::NotDone, *problem};
    }
    const QString printer = printerFor(printerName);
    if (printer.isEmpty())
        return offerPdf(report, QStringLiteral("NO PRINTER IS INSTALLED"));
    if (!m_printers.installed().contains(printer))
        return offerPdf(report, QStringLiteral("PRINTER NOT INSTALLED : %1").arg(printer));
    // Only a printer that is absent leads to the PDF offer; a job that fails on an installed one
    // ends here.
    if (auto failed = m_printers.print(printer, report)) {
        qCWarning(lcOutput).noquote() << "printing" << report.title << "on" << printer << "failed:" << *failed;
        m_prompts.tell(QStringLiteral("PRINTING FAILED : %1").arg(*failed));
        return {OutputOutcome::NotDone, *failed};
    }
    qCInfo(lcOutput).noquote() << "printed" << report.title << "on" << printer;
    if (m_prompts.note) {
        const qsizetype pages = qsizetype(report.pages.size());
        // The two-text arg() fills %2 and %3 in one step, so a "%3" inside a printer name stays as
        // it is. One page on Laser gives "1 PAGE PRINTED ON Laser".
        m_prompts.note(QStringLiteral("%1 %2 PRINTED ON %3")
                           .arg(pages)
                           .arg(pages == 1 ? QStringLiteral("PAGE") : QStringLiteral("PAGES"), printer));
    }
    return {OutputOutcome::Printed, printer};
}

OutputResult ReportPrinter::offerPdf(const RenderedReport &report, const QString &why)
{
    qCWarning(lcOutput).noquote() << "not printed:" << report.title << why;
    // Declining returns the reason no print was made; accepting returns what saveAsPdf() did, so
    // print() can end in SavedAsPdf.
    if (!m_prompts.ask(why + QStringLiteral("\nSAVE THE REPORT AS PDF ?")))
        return {OutputOutcome::NotDone, why};
    return saveAsPdf(report);
}

QString ReportPrinter::suggestedPdfPath(const RenderedReport &report) const
{
    QString base = report.title;
    // Each other character becomes one "_", so a slash in the title cannot name a folder: "CBC
    // 12/05" gives "CBC 12_05.pdf".
    base.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_ -]")), QStringLiteral("_"));
    if (base.trimmed().isEmpty())
        base = QStringLiteral("report");
    return QDir(m_pdfFolder).filePath(base.trimmed() + QStringLiteral(".pdf"));
}

OutputResult ReportPrinter::saveAsPdf(const RenderedReport &report)
{
    // Checked here too, as saveAsPdf() can be called without print().
    if (auto problem = unprintable(report)) {
        m_prompts.tell(QStringLiteral("PDF NOT SAVED : %1").arg(*problem));
        return {OutputOutcome::NotDone, *problem};
    }
    const QString path = m_prompts.choosePdfPath(suggestedPdfPath(report));
    if (path.isEmpty())
        return {OutputOutcome::NotDone, QStringLiteral("cancelled")};
    if (auto failed = page_painter::writePdf(report, path)) {
        m_prompts.tell(QStringLiteral("PDF NOT SAVED : %1").arg(*failed));
        return {OutputOutcome::NotDone, *failed};
    }
    return {OutputOutcome::SavedAsPdf, path};
}
