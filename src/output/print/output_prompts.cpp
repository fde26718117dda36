/*
 * Asks where to save a PDF through the shared save dialog, keeping only the suggestion's file
 * name: "/tmp/report.pdf" is proposed as "report.pdf".
 */
#include "output/print/output_prompts.h"

#include "output/print/file_dialogs.h"

#include <QFileInfo>

QString choosePdfPathWithDialog(QWidget *parent, const QString &suggestedPath)
{
    return file_dialogs::askSavePath(parent, QStringLiteral("SAVE AS PDF"), QFileInfo(suggestedPath).fileName(),
                                     QStringLiteral("PDF files (*.pdf)"));
}
