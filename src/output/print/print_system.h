#pragma once
#include <QMarginsF>
#include <QPageSize>
#include <QStringList>
#include <memory>
#include <optional>

class QPagedPaintDevice;

// The desktop's print system (CUPS through Qt's printing), in the module
// "printing" loaded on first use.
class PrintSystem
{
public:
    struct PrinterPaper
    {
        QPageSize size;
        QMarginsF minimumMargins; // points
    };

    virtual ~PrintSystem() = default;
    virtual QStringList printerNames() const = 0;
    virtual QString defaultPrinterName() const = 0;
    // The printer's default paper (`fallback` when it names none) and the
    // edges it cannot print on; nothing when it is not installed.
    virtual std::optional<PrinterPaper> paperOf(const QString &printer, const QPageSize &fallback) const = 0;
    // A full-page, high-resolution device printing the document `title` on
    // the printer; null when it is not installed. The job goes to the
    // printer when painting ends.
    virtual std::unique_ptr<QPagedPaintDevice> open(const QString &printer, const QString &title) const = 0;
    // After painting on a device of open(): why the printer did not take the job, if so.
    virtual std::optional<QString> failureOf(QPagedPaintDevice &device, const QString &printer) const = 0;
};
