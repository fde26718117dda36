#include "support/pdf_text.h"

#include <QProcess>
#include <QStandardPaths>

QString pdfText(const QString &pdfPath)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        qFatal("pdftotext is missing: install poppler-utils (scripts/install-deps.sh)");
    QProcess process;
    process.start(tool, {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        qFatal("pdftotext failed on %s", qPrintable(pdfPath));
    return QString::fromUtf8(process.readAllStandardOutput());
}
