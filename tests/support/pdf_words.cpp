#include "support/pdf_words.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace pdf_words {

namespace {

// What a program writes about the file; stops the run when it is missing or
// fails.
QByteArray outputOf(const char *program, const QStringList &arguments, const char *package)
{
    const QString tool = QStandardPaths::findExecutable(QString::fromLatin1(program));
    if (tool.isEmpty())
        qFatal("%s is missing: install %s (scripts/install-deps.sh)", program, package);
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        qFatal("%s failed on %s", program, qPrintable(arguments.join(QLatin1Char(' '))));
    return process.readAllStandardOutput();
}

// A run of text in one font and size: from its left to its right end along
// its base line, points from the page's top-left corner.
struct Run
{
    double left = 0, right = 0, baseLine = 0;
    double points = 0;
};

// The runs of every page, as Ghostscript's text device reads them.
std::vector<std::vector<Run>> runsOf(const QString &pdfPath)
{
    const QByteArray text = outputOf("gs",
                                     {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
                                      QStringLiteral("-dSAFER"), QStringLiteral("-sDEVICE=txtwrite"),
                                      QStringLiteral("-dTextFormat=0"), QStringLiteral("-sOutputFile=-"), pdfPath},
                                     "ghostscript");
    static const QRegularExpression span(
        QStringLiteral("^<span bbox=\"(-?[0-9.]+) (-?[0-9.]+) (-?[0-9.]+) (-?[0-9.]+)\"[^>]* size=\"([0-9.]+)\""));
    std::vector<std::vector<Run>> pages;
    for (const QByteArray &line : text.split('\n')) {
        const QString trimmed = QString::fromUtf8(line).trimmed();
        if (trimmed.startsWith(QLatin1String("<page"))) {
            pages.emplace_back();
            continue;
        }
        const QRegularExpressionMatch found = span.match(trimmed);
        if (found.hasMatch() && !pages.empty())
            pages.back().push_back({found.captured(1).toDouble(), found.captured(3).toDouble(),
                                    found.captured(2).toDouble(), found.captured(5).toDouble()});
    }
    return pages;
}

// The type of the run the word stands in: one whose base line lies within
// the word's height and that reaches over the word's middle; the smallest
// such.
double pointsOf(const Word &word, const std::vector<Run> &runs)
{
    const double middle = word.box.center().x();
    double points = 0;
    for (const Run &run : runs)
        if (run.baseLine >= word.box.top() - 1 && run.baseLine <= word.box.bottom() + 1 && run.left - 1 <= middle
            && middle <= run.right + 1 && (points == 0 || run.points < points))
            points = run.points;
    return points;
}

} // namespace

std::vector<Page> read(const QString &pdfPath)
{
    std::vector<Page> pages;
    QXmlStreamReader xml(outputOf("pdftotext", {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")}, "poppler-utils"));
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
    const std::vector<std::vector<Run>> runs = runsOf(pdfPath);
    if (runs.size() != pages.size())
        qFatal("Ghostscript read %zu pages of %s, pdftotext %zu", runs.size(), qPrintable(pdfPath), pages.size());
    for (size_t p = 0; p < pages.size(); ++p)
        for (Word &word : pages[p].words)
            word.points = pointsOf(word, runs[p]);
    return pages;
}

QRectF inkOf(const Word &word)
{
    QRectF ink = word.box;
    ink.setHeight(ink.height() * 0.75);
    return ink;
}

} // namespace pdf_words
