#pragma once
#include "output/print/printers.h"

#include <deque>

// The printers of a test machine: one installed printer unless a test sets
// others, and a print that keeps what it was given (or fails as told).
class RecordingPrinters : public PrinterSystem
{
public:
    struct Print
    {
        QString printer;
        RenderedReport report;
    };

    QStringList installed() const override { return names; }
    QString defaultPrinter() const override { return defaultName; }
    Paper paperOf(const QString &printer) const override { return paper.value_or(PrinterSystem::paperOf(printer)); }
    std::optional<QString> print(const QString &printer, const RenderedReport &report) override
    {
        if (failure)
            return failure;
        printed.push_back({printer, report});
        return std::nullopt;
    }

    QStringList names{QStringLiteral("DESK PRINTER")};
    QString defaultName = QStringLiteral("DESK PRINTER");
    std::optional<QString> failure; // set: every print fails with it
    std::optional<Paper> paper;     // set: every printer's paper; none: the locale's
    // Kept where they were put: a test may hold one while more are printed.
    std::deque<Print> printed;
};
