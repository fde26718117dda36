/*
 * Runs pdfinfo and pdftotext on a PDF through one helper, which ends the test run when the tool
 * cannot be found, times out or exits with an error. The other function needs no tool: it looks
 * through text already extracted.
 */
#include "support/pdf_text.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// What a tool of poppler-utils writes about the file.
QString popplerTool(const char *name, QStringList arguments)
{
    const QString tool = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (tool.isEmpty())
        qFatal("%s is missing: install poppler-utils (scripts/install-deps.sh)", name);
    QProcess process;
    process.start(tool, arguments);
    // Also false when the program could not be started, so that ends the run as well.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        qFatal("%s failed on %s", name, qPrintable(arguments.join(QLatin1Char(' '))));
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

QString pdfText(const QString &pdfPath)
{
    return popplerTool("pdftotext", {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
}

QSizeF pdfPageSize(const QString &pdfPath)
{
    static const QRegularExpression size(QStringLiteral("^Page size:\\s+([0-9.]+) x ([0-9.]+) pts"),
                                         QRegularExpression::MultilineOption);
    const QRegularExpressionMatch found = size.match(popplerTool("pdfinfo", {pdfPath}));
    // "Page size: 595.28 x 841.89 pts (A4)" gives 595.28 by 841.89.
    return found.hasMatch() ? QSizeF(found.captured(1).toDouble(), found.captured(2).toDouble()) : QSizeF();
}

QString missingInOrder(const QString &text, const QStringList &pieces)
{
    qsizetype at = 0;
    for (const QString &piece : pieces) {
        const qsizetype found = text.indexOf(piece, at);
        if (found < 0)
            return piece + QStringLiteral(" missing or out of order in:\n") + text;
        // The search goes on behind the piece just found, so a piece listed twice must stand in
        // the text twice.
        at = found + piece.size();
    }
    return QString();
}
