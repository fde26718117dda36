// The module "printing": the print system through Qt's printing and libcups.
#include "common/on_demand.h"
#include "output/print/print_system.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <cups/cups.h>

namespace {

class CupsPrintSystem : public PrintSystem
{
public:
    QStringList printerNames() const override { return QPrinterInfo::availablePrinterNames(); }

    QString defaultPrinterName() const override { return QPrinterInfo::defaultPrinterName(); }

    // An unknown printer gives no value. The printer's own default size wins over fallback, and
    // the size is set before the layout is read because the smallest margins depend on it; they
    // come back in points, 72 to the inch.
    std::optional<PrinterPaper> paperOf(const QString &printer, const QPageSize &fallback) const override
    {
        const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
        if (info.isNull())
            return std::nullopt;
        const QPageSize size = info.defaultPageSize().isValid() ? info.defaultPageSize() : fallback;
        QPrinter device(info, QPrinter::HighResolution);
        device.setPageSize(size);
        QPageLayout layout = device.pageLayout();
        layout.setUnits(QPageLayout::Point);
        return PrinterPaper{size, layout.minimumMargins()};
    }

    std::unique_ptr<QPagedPaintDevice> open(const QString &printer, const QString &title) const override
    {
        const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
        if (info.isNull())
            return nullptr;
        auto device = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        // Full page puts the origin at the corner of the paper, not of the printable area, so what
        // is drawn must keep clear of the margins itself.
        device->setFullPage(true);
        device->setDocName(title);
        return device;
    }

    // Expects a device made by open, as the cast to QPrinter is unchecked, and belongs right after
    // printing, before another CUPS request on the same thread replaces the last error. CUPS
    // statuses up to IPP_STATUS_OK_EVENTS_COMPLETE count as success, so only higher ones are
    // reported.
    std::optional<QString> failureOf(QPagedPaintDevice &device, const QString &printer) const override
    {
        if (static_cast<QPrinter &>(device).printerState() == QPrinter::Error)
            return QStringLiteral("The printer %1 reported an error.").arg(printer);
        // Qt hands the finished document to the printer system without saying
        // whether it was taken; libcups keeps the answer to that last request.
        if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
            return QStringLiteral("The printer %1 did not take the job: %2")
                .arg(printer, QString::fromUtf8(cupsLastErrorString()));
        return std::nullopt;
    }
};

CupsPrintSystem printSystem;

} // namespace

extern "C" PATHLAB_MODULE_ENTRY(PrintSystem, printSystem)
