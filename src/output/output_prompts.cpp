/*
 * Asks where to save a PDF with Qt's static save dialog; cancelling gives an empty string.
 */
#include "output/output_prompts.h"

#include <QFileDialog>

QString choosePdfPathWithDialog(QWidget *parent, const QString &suggestedPath)
{
    return QFileDialog::getSaveFileName(parent, QStringLiteral("SAVE AS PDF"), suggestedPath,
                                        QStringLiteral("PDF files (*.pdf)"));
}
