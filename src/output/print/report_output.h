#pragma once
#include "output/print/printers.h"
#include "output/layouts/report_layout.h"

#include <QPointer>

class PreviewWindow;
struct RenderedReport;

// Where a filled layout goes: straight to the printer the settings name
// (no dialog), or into a modeless preview window from which the person can
// print or save a PDF. Each call renders the layout as it stands then, on
// the paper of the printer it goes to.
// `printers` must outlive the preview windows, which print through it.
class ReportOutput
{
public:
    ReportOutput(PrinterSystem &printers, OutputPrompts prompts, QString printerName, QString pdfFolder);

    // What the person is told when boxes (named at %1) hold letters that no
    // font of the computer has.
    static inline const QString UndrawableMessage =
        QStringLiteral("SOME LETTERS IN %1 CANNOT BE PRINTED: NO FONT ON THIS COMPUTER HAS THEM.");

    OutputResult print(const ReportLayout &layout);
    // Shows the preview and returns at once; `shown` (when given) receives
    // the window.
    OutputResult preview(const ReportLayout &layout, QWidget *parent = nullptr, QPointer<PreviewWindow> *shown = nullptr);

private:
    void tellUndrawable(const RenderedReport &report);

    ReportPrinter m_printer;
    QString m_printerName;
};
