#include "output/base/text_fit.h"
#include "output/base/twips.h"
#include "output/layouts/layout_render.h"
#include "output/print/printers.h"
#include "printouts.h"
#include "support/pdf_words.h"
#include "support/print_queue.h"
#include "support/test_context.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QFontMetricsF>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QRegularExpression>
#include <QTest>

namespace {

// Where a queue of the test printer description prints on its paper, read
// from the description itself: points from the sheet's top-left corner.
QRectF printableArea(const QString &paper)
{
    QFile file(PrintQueue::description());
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the printer description %s cannot be read", qPrintable(PrintQueue::description()));
    const QString text = QString::fromLatin1(file.readAll());
    auto numbers = [&](const char *keyword) {
        const QRegularExpression line(QStringLiteral("^\\*%1 %2/[^:]*: \"([^\"]+)\"")
                                          .arg(QString::fromLatin1(keyword), QRegularExpression::escape(paper)),
                                      QRegularExpression::MultilineOption);
        QList<double> values;
        for (const QString &n : line.match(text).captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            values << n.toDouble();
        return values;
    };
    const QList<double> sheet = numbers("PaperDimension");
    const QList<double> area = numbers("ImageableArea"); // from the bottom-left corner
    if (sheet.size() != 2 || area.size() != 4)
        qFatal("no %s paper in the printer description", qPrintable(paper));
    return QRectF(QPointF(area[0], sheet[1] - area[3]), QPointF(area[2], sheet[1] - area[1]));
}

QString withoutBlanks(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

// Whether the page's words, read in order, spell `text` (blanks left out):
// a text broken over lines has other words of its lines between its pieces.
bool spelt(const pdf_words::Page &page, const QString &text)
{
    qsizetype at = 0;
    for (const pdf_words::Word &word : page.words)
        if (!word.text.isEmpty() && QStringView(text).mid(at).startsWith(word.text))
            at += word.text.size();
    return at == text.size();
}

// What is wrong with any printout's pages, each fault a line: read from the
// printed PDF, and for the rules, boxes and pictures that carry no word,
// from the engine's placed items. Nothing is placed or printed outside the
// printable area, no word over another, and the patient's name is whole.
QStringList faultsOf(const printouts::Printout &printout, const RenderedReport &rendered,
                     const std::vector<pdf_words::Page> &pages, const QSizeF &sheet, const QRectF &printable)
{
    QStringList faults;
    auto fault = [&](const QString &text) { faults << printout.name + QStringLiteral(": ") + text; };
    for (const RenderedPage &page : rendered.pages)
        for (const PlacedItem &item : page.items)
            if (!rendered.printable.contains(item.rect.adjusted(0, 0, 0, item.kind == ControlKind::Line ? 1 : 0)))
                fault(QStringLiteral("%1 placed outside the printable area").arg(item.name));
    const QRectF inside = printable.adjusted(-0.5, -0.5, 0.5, 0.5);
    for (size_t p = 0; p < pages.size(); ++p) {
        const pdf_words::Page &page = pages[p];
        if (qAbs(page.size.width() - sheet.width()) > 1 || qAbs(page.size.height() - sheet.height()) > 1)
            fault(QStringLiteral("page %1 is %2 x %3 points").arg(p + 1).arg(page.size.width()).arg(page.size.height()));
        for (size_t i = 0; i < page.words.size(); ++i) {
            const QRectF ink = pdf_words::inkOf(page.words[i]);
            if (!inside.contains(ink))
                fault(QStringLiteral("\"%1\" outside the printable area").arg(page.words[i].text));
            for (size_t j = i + 1; j < page.words.size(); ++j) {
                const QRectF both = ink.intersected(pdf_words::inkOf(page.words[j]));
                if (both.width() > 0.5 && both.height() > 0.5)
                    fault(QStringLiteral("\"%1\" over \"%2\"").arg(page.words[i].text, page.words[j].text));
            }
        }
    }
    if (!printout.patientName.isEmpty()) {
        const bool whole = std::any_of(pages.begin(), pages.end(), [&](const pdf_words::Page &page) {
            return spelt(page, withoutBlanks(printout.patientName));
        });
        if (!whole)
            fault(QStringLiteral("the patient's name is not whole"));
    }
    if (!rendered.undrawable.isEmpty())
        fault(QStringLiteral("no font draws the letters of %1").arg(rendered.undrawable.join(", ")));
    return faults;
}

// The words an item's lines break inside: a line that ends within a word
// whose next line goes on with it.
QStringList wordsBrokenIn(const PlacedItem &item)
{
    QStringList broken;
    qsizetype at = 0;
    qsizetype lastEnd = -1;
    for (const QString &line : item.lines) {
        if (line.isEmpty()) {
            lastEnd = -1;
            continue;
        }
        const qsizetype found = item.text.indexOf(line.trimmed(), at);
        if (found < 0)
            break;
        if (found == lastEnd && found > 0 && !item.text.at(found - 1).isSpace()) {
            qsizetype first = found, last = found;
            while (first > 0 && !item.text.at(first - 1).isSpace())
                --first;
            while (last < item.text.size() && !item.text.at(last).isSpace())
                ++last;
            broken << item.text.mid(first, last - first);
        }
        at = found + line.trimmed().size();
        lastEnd = at;
    }
    return broken;
}

// What is wrong with a long printout: a sheet after the first without a
// result row, a word broken that stands whole at the smallest readable type,
// a text in smaller type.
QStringList longFaultsOf(const printouts::Printout &printout, const RenderedReport &rendered,
                         const std::vector<pdf_words::Page> &pages)
{
    QStringList faults;
    auto fault = [&](const QString &text) { faults << printout.name + QStringLiteral(": ") + text; };
    const QRegularExpression result(printout.resultWord);
    for (size_t p = 1; p < pages.size(); ++p)
        if (std::none_of(pages[p].words.begin(), pages[p].words.end(),
                         [&](const pdf_words::Word &word) { return result.match(word.text).hasMatch(); }))
            fault(QStringLiteral("sheet %1 of %2 holds no result").arg(p + 1).arg(pages.size()));
    for (const RenderedPage &page : rendered.pages)
        for (const PlacedItem &item : page.items) {
            if (item.lines.isEmpty())
                continue;
            if (item.font.pointSizeF() < text_fit::SmallestPoints - 0.01)
                fault(QStringLiteral("%1 in %2 points").arg(item.name).arg(item.font.pointSizeF()));
            QFont smallest = item.font;
            smallest.setPointSizeF(text_fit::SmallestPoints);
            const QFontMetricsF metrics(twips::sizedInTwips(smallest));
            for (const QString &word : wordsBrokenIn(item))
                if (metrics.horizontalAdvance(word) <= item.rect.width())
                    fault(QStringLiteral("\"%1\" broken in %2").arg(word, item.name));
        }
    return faults;
}

// Prints every printout's pages as one job on a queue of `paper` and reads
// the printed PDF back: the pages of each printout, in turn.
std::vector<std::vector<pdf_words::Page>> printedPages(const QString &paper,
                                                       const std::vector<printouts::Printout> &all,
                                                       std::vector<RenderedReport> &rendered)
{
    PrintQueue queue(paper);
    if (!queue.failure().isEmpty())
        qFatal("%s", qPrintable(queue.failure()));
    InstalledPrinters printers;
    const Paper sheet = printers.paperOf(queue.name());
    RenderedReport job;
    std::vector<std::pair<size_t, size_t>> pagesOf; // first page, count
    for (const printouts::Printout &printout : all) {
        rendered.push_back(render(*printout.layout, sheet));
        const RenderedReport &report = rendered.back();
        if (job.pages.empty())
            job = report, job.pages.clear(), job.title = QStringLiteral("every printout");
        pagesOf.emplace_back(job.pages.size(), report.pages.size());
        job.pages.insert(job.pages.end(), report.pages.begin(), report.pages.end());
    }
    if (const std::optional<QString> failed = printers.print(queue.name(), job))
        qFatal("not printed: %s", qPrintable(*failed));
    if (!queue.waitUntilPrinted(1))
        qFatal("not printed: %s", qPrintable(queue.jobs().join(' ')));
    const QString pdf = queue.takeOutput();
    const std::vector<pdf_words::Page> printed = pdf_words::read(pdf);
    // Left beside the test program for a person to look at.
    const QString kept = QDir(QCoreApplication::applicationDirPath())
                             .filePath(QStringLiteral("printed pages %1.pdf").arg(QTest::currentDataTag()));
    QFile::remove(kept);
    QFile::copy(pdf, kept);
    if (printed.size() != job.pages.size())
        qFatal("%zu pages printed of %zu", printed.size(), job.pages.size());
    std::vector<std::vector<pdf_words::Page>> out;
    for (const auto &[first, count] : pagesOf)
        out.emplace_back(printed.begin() + qsizetype(first), printed.begin() + qsizetype(first + count));
    return out;
}

QSizeF sheetOf(const QString &paper)
{
    return QPageSize(paper == "A4" ? QPageSize::A4 : QPageSize::Letter).size(QPageSize::Point);
}

void list(const QStringList &faults)
{
    for (const QString &fault : faults)
        qInfo().noquote() << fault;
}

} // namespace

// Every printout of the program, with the starting settings of a fresh data
// folder, printed through the print server on A4 and on Letter paper, read
// back from the printed PDF: one sheet each, every word inside the part of
// the sheet the printer prints on, no word over another, the patient's name
// whole; with everyday data and with the longest data a desk can type. And
// the long reports, over several sheets.
class PrintedPagesTest : public QObject
{
    Q_OBJECT
private slots:
    void everyPrintoutFitsItsPaper_data()
    {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<bool>("hostile");
        for (const char *paper : {"A4", "Letter"})
            for (bool hostile : {false, true})
                QTest::addRow("%s, %s data", paper, hostile ? "hostile" : "ordinary") << paper << hostile;
    }
    void everyPrintoutFitsItsPaper()
    {
        QFETCH(QString, paper);
        QFETCH(bool, hostile);
        if (PrintQueue::server().isEmpty())
            QSKIP("no private print server: run through scripts/test.sh");
        TestContext fresh;
        const std::vector<printouts::Printout> all =
            printouts::all(hostile ? printouts::hostile() : printouts::ordinary(), fresh.settings);
        std::vector<RenderedReport> rendered;
        const std::vector<std::vector<pdf_words::Page>> pages = printedPages(paper, all, rendered);
        QStringList faults;
        for (size_t n = 0; n < all.size(); ++n) {
            faults << faultsOf(all[n], rendered[n], pages[n], sheetOf(paper), printableArea(paper));
            if (pages[n].size() != 1)
                faults << all[n].name + QStringLiteral(": %1 pages").arg(pages[n].size());
        }
        list(faults);
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(faults.size())));
    }

    // The long reports, their rows read from the database of each engine,
    // printed on A4 and on Letter in the three type sizes: besides what holds
    // for every printout, every sheet after the first holds a result, no
    // word is broken that stands whole at the smallest readable type, and
    // nothing prints in smaller type.
    void longReportsPrintWholeAndReadable_data()
    {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QString>("engine");
        for (const char *paper : {"A4", "Letter"})
            for (const QString &engine : test_databases::engines())
                QTest::addRow("%s, %s", paper, qPrintable(engine)) << paper << engine;
    }
    void longReportsPrintWholeAndReadable()
    {
        QFETCH(QString, paper);
        QFETCH(QString, engine);
        if (PrintQueue::server().isEmpty())
            QSKIP("no private print server: run through scripts/test.sh");
        TestContext fresh(engine);
        const std::vector<printouts::Printout> all = printouts::longReports(fresh.main(), fresh.settings);
        std::vector<RenderedReport> rendered;
        const std::vector<std::vector<pdf_words::Page>> pages = printedPages(paper, all, rendered);
        QStringList faults;
        for (size_t n = 0; n < all.size(); ++n) {
            faults << faultsOf(all[n], rendered[n], pages[n], sheetOf(paper), printableArea(paper));
            faults << longFaultsOf(all[n], rendered[n], pages[n]);
            if (pages[n].size() < 2)
                faults << all[n].name + QStringLiteral(": one sheet, not a long report");
        }
        list(faults);
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(faults.size())));
    }
};

PATHLAB_TEST(PrintedPagesTest)
#include "printed_pages_test.moc"
