#pragma once
#include "output/layouts/layout_render.h"
#include "output/print/output_prompts.h"

#include <QStringList>
#include <optional>

// The printers of this machine.
class PrinterSystem
{
public:
    virtual ~PrinterSystem() = default;
    virtual QStringList installed() const = 0;      // device names
    virtual QString defaultPrinter() const = 0;     // empty when there is none
    // The paper an installed printer prints on by default, with the edges it
    // cannot print on; the locale's paper when nothing else is known.
    virtual Paper paperOf(const QString &printer) const;
    // Prints every page on the installed printer of that name, without a
    // dialog; the failure, if any.
    virtual std::optional<QString> print(const QString &printer, const RenderedReport &report) = 0;
};

// The printers the desktop's print system (CUPS) knows.
class InstalledPrinters : public PrinterSystem
{
public:
    QStringList installed() const override;
    QString defaultPrinter() const override;
    Paper paperOf(const QString &printer) const override;
    std::optional<QString> print(const QString &printer, const RenderedReport &report) override;
};

enum class OutputOutcome { Printed, SavedAsPdf, Shown, NotDone };

// What became of a print or preview. Only Printed, SavedAsPdf and Shown
// count as done; `detail` holds the PDF's path or the failure.
struct OutputResult
{
    OutputOutcome outcome = OutputOutcome::NotDone;
    QString detail;
    bool done() const { return outcome != OutputOutcome::NotDone; }
};

// Why a report cannot be put out (no room inside its margins), if so.
std::optional<QString> unprintable(const RenderedReport &report);

// Prints on the printer the settings name, when it is installed; a blank
// name means the desktop's default printer. When that printer is missing
// the person is told and offered a PDF instead. Failures are told and
// logged, and the result says what happened.
class ReportPrinter
{
public:
    ReportPrinter(PrinterSystem &printers, OutputPrompts prompts, QString pdfFolder);

    // The paper a print on `printerName` goes on: that printer's (a blank
    // name: the default printer's) when it is installed, else the locale's,
    // on which the PDF offered instead is written.
    Paper paperFor(const QString &printerName) const;

    OutputResult print(const RenderedReport &report, const QString &printerName);
    // Asks where to save the PDF and writes it there.
    OutputResult saveAsPdf(const RenderedReport &report);

    OutputPrompts &prompts() { return m_prompts; }

private:
    OutputResult offerPdf(const RenderedReport &report, const QString &why);
    // The printer a print on `printerName` goes to; empty when there is none.
    QString printerFor(const QString &printerName) const;
    QString suggestedPdfPath(const RenderedReport &report) const;

    PrinterSystem &m_printers;
    OutputPrompts m_prompts;
    QString m_pdfFolder;
};
