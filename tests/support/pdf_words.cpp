#include "support/pdf_words.h"

#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace pdf_words {

std::vector<Page> read(const QString &pdfPath)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        qFatal("pdftotext is missing: install poppler-utils (scripts/install-deps.sh)");
    QProcess process;
    process.start(tool, {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        qFatal("pdftotext -bbox failed on %s", qPrintable(pdfPath));
    std::vector<Page> pages;
    QXmlStreamReader xml(process.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        auto number = [&a](const char *name) { return a.value(QLatin1String(name)).toDouble(); };
        if (xml.name() == QLatin1String("page")) {
            pages.push_back({QSizeF(number("width"), number("height")), {}});
        } else if (xml.name() == QLatin1String("word") && !pages.empty()) {
            const QRectF box(QPointF(number("xMin"), number("yMin")), QPointF(number("xMax"), number("yMax")));
            pages.back().words.push_back({xml.readElementText(), box});
        }
    }
    if (xml.hasError())
        qFatal("pdftotext -bbox gave no readable page list for %s: %s", qPrintable(pdfPath),
               qPrintable(xml.errorString()));
    return pages;
}

QRectF inkOf(const Word &word)
{
    QRectF ink = word.box;
    ink.setHeight(ink.height() * 0.75);
    return ink;
}

} // namespace pdf_words
