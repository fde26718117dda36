#include "printed_pages.h"

#include "output/base/field_text.h"
#include "output/base/text_fit.h"
#include "output/print/printers.h"
#include "support/print_queue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QRegularExpression>
#include <QSet>

namespace printed_pages {

namespace {

constexpr int TwipsPerPoint = 20;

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

QSizeF sheetOf(const QString &paper)
{
    const std::pair<const char *, QPageSize::PageSizeId> sizes[] = {
        {"A4", QPageSize::A4}, {"A5", QPageSize::A5}, {"Letter", QPageSize::Letter}, {"Legal", QPageSize::Legal}};
    for (const auto &[name, id] : sizes)
        if (paper == QLatin1String(name))
            return QPageSize(id).size(QPageSize::Point);
    qFatal("no sheet size known for %s paper", qPrintable(paper));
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

// The texts the printout is given to print: the captions of its labels and
// what its fields make of every row, in their number patterns.
QStringList givenTexts(const ReportLayout &layout)
{
    QStringList texts;
    for (int kind = int(SectionKind::ReportHeader); kind <= int(SectionKind::ReportFooter); ++kind)
        for (const Control &c : layout.section(SectionKind(kind)).controls()) {
            if (!c.visible)
                continue;
            if (c.kind == ControlKind::Label)
                texts << c.caption;
            else if (c.kind == ControlKind::Field)
                for (int row = 0; row < layout.rows().count(); ++row)
                    texts << fieldText(layout.rows().value(row, c.column), c.format);
        }
    return texts;
}

// The words of the texts the printout is given, and every beginning of them.
class GivenWords
{
public:
    explicit GivenWords(const ReportLayout &layout)
    {
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        for (const QString &text : givenTexts(layout))
            for (const QString &word : text.split(blanks, Qt::SkipEmptyParts)) {
                m_words.insert(word);
                for (qsizetype n = 1; n < word.size(); ++n)
                    m_beginnings.insert(word.left(n));
            }
    }

    bool whole(const QString &text) const { return m_words.contains(text); }
    bool begins(const QString &text) const { return m_beginnings.contains(text); }

private:
    QSet<QString> m_words;
    QSet<QString> m_beginnings;
};

// The word of the next line that goes on with `piece`: it stands below it,
// starts no further right than the piece ends, and with what came before
// it begins a given word or is one. The nearest such, if any.
const pdf_words::Word *goingOn(const pdf_words::Page &page, const pdf_words::Word &piece, const QString &before,
                               const GivenWords &given)
{
    const double height = piece.box.height();
    const pdf_words::Word *next = nullptr;
    for (const pdf_words::Word &word : page.words) {
        const double below = word.box.top() - piece.box.top();
        if (below < height * 0.5 || below > height * 2 || word.box.left() > piece.box.right() + 1)
            continue;
        const QString joined = before + word.text;
        if (!given.whole(joined) && !given.begins(joined))
            continue;
        if (!next || word.box.top() < next->box.top())
            next = &word;
    }
    return next;
}

// The width in points of the laid-out box, on the page, that holds `word`
// and the point `at`; 0 when none does.
double boxWidthAt(const RenderedPage &page, const QPointF &at, const QString &word)
{
    const QPoint twips = (at * TwipsPerPoint).toPoint();
    for (const PlacedItem &item : page.items)
        if (!item.lines.isEmpty() && item.rect.adjusted(-20, -20, 20, 20).contains(twips) && item.text.contains(word))
            return double(item.rect.width()) / TwipsPerPoint;
    return 0;
}

// The words of the page that a line ends inside: a piece that is no given
// word but begins one, with the pieces on the lines below that complete it.
std::vector<BrokenWord> brokenOn(const pdf_words::Page &page, const RenderedPage &laidOut, const GivenWords &given)
{
    std::vector<BrokenWord> broken;
    for (const pdf_words::Word &first : page.words) {
        if (given.whole(first.text) || !given.begins(first.text) || first.points <= 0)
            continue;
        QString joined = first.text;
        double width = first.box.width() * text_fit::SmallestPoints / first.points;
        for (const pdf_words::Word *piece = &first; piece;) {
            const pdf_words::Word *next = goingOn(page, *piece, joined, given);
            if (!next || next->points <= 0)
                break;
            joined += next->text;
            width += next->box.width() * text_fit::SmallestPoints / next->points;
            if (given.whole(joined)) {
                broken.push_back({joined, width, boxWidthAt(laidOut, first.box.center(), joined)});
                break;
            }
            piece = next;
        }
    }
    return broken;
}

} // namespace

Printed print(const QString &paper, const std::vector<printouts::Printout> &all, const QString &tag)
{
    PrintQueue queue(paper);
    if (!queue.failure().isEmpty())
        qFatal("%s", qPrintable(queue.failure()));
    InstalledPrinters printers;
    const Paper sheet = printers.paperOf(queue.name());
    Printed printed;
    RenderedReport job;
    std::vector<std::pair<size_t, size_t>> pagesOf; // first page, count
    for (const printouts::Printout &printout : all) {
        printed.rendered.push_back(render(*printout.layout, sheet));
        const RenderedReport &report = printed.rendered.back();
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
    const std::vector<pdf_words::Page> pages = pdf_words::read(pdf);
    const QString kept =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("printed pages %1.pdf").arg(tag));
    QFile::remove(kept);
    QFile::copy(pdf, kept);
    if (pages.size() != job.pages.size())
        qFatal("%zu pages printed of %zu", pages.size(), job.pages.size());
    for (const auto &[first, count] : pagesOf)
        printed.pages.emplace_back(pages.begin() + qsizetype(first), pages.begin() + qsizetype(first + count));
    return printed;
}

QStringList placementFaults(const QString &paper, const printouts::Printout &printout,
                            const RenderedReport &rendered, const std::vector<pdf_words::Page> &pages)
{
    QStringList faults;
    auto fault = [&](const QString &text) { faults << printout.name + QStringLiteral(": ") + text; };
    // The rules, boxes and pictures carry no word: where the engine put them.
    for (const RenderedPage &page : rendered.pages)
        for (const PlacedItem &item : page.items)
            if (!rendered.printable.contains(item.rect.adjusted(0, 0, 0, item.kind == ControlKind::Line ? 1 : 0)))
                fault(QStringLiteral("%1 placed outside the printable area").arg(item.name));
    const QSizeF sheet = sheetOf(paper);
    const QRectF inside = printableArea(paper).adjusted(-0.5, -0.5, 0.5, 0.5);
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

TypeReading readType(const printouts::Printout &printout, const RenderedReport &rendered,
                     const std::vector<pdf_words::Page> &pages)
{
    TypeReading reading;
    auto fault = [&](const QString &text) { reading.faults << printout.name + QStringLiteral(": ") + text; };
    const GivenWords given(*printout.layout);
    for (size_t p = 0; p < pages.size(); ++p) {
        for (const pdf_words::Word &word : pages[p].words) {
            if (word.points <= 0) {
                fault(QStringLiteral("no type read for \"%1\"").arg(word.text));
                continue;
            }
            if (reading.smallest == 0 || word.points < reading.smallest)
                reading.smallest = word.points;
            if (word.points < text_fit::SmallestPoints - 0.05)
                fault(QStringLiteral("\"%1\" in %2 points").arg(word.text).arg(word.points));
        }
        for (const BrokenWord &broken : brokenOn(pages[p], rendered.pages[p], given)) {
            reading.broken.push_back(broken);
            if (broken.boxWidth <= 0)
                fault(QStringLiteral("\"%1\" broken where no box holds it").arg(broken.word));
            else if (broken.widthAtSmallest + 0.5 <= broken.boxWidth)
                fault(QStringLiteral("\"%1\" broken, though %2 points wide in %3 points, in a box %4 points wide")
                          .arg(broken.word)
                          .arg(broken.widthAtSmallest, 0, 'f', 1)
                          .arg(text_fit::SmallestPoints)
                          .arg(broken.boxWidth, 0, 'f', 1));
        }
    }
    return reading;
}

QStringList figureFaults(const printouts::Printout &printout, const std::vector<pdf_words::Page> &pages,
                         const TypeReading &reading)
{
    QStringList faults;
    for (const BrokenWord &broken : reading.broken)
        if (text_fit::isFigure(broken.word))
            faults << printout.name + QStringLiteral(": the figure %1 is broken over lines").arg(broken.word);
    QSet<QString> printed;
    for (const pdf_words::Page &page : pages)
        for (const pdf_words::Word &word : page.words)
            printed.insert(word.text);
    QSet<QString> told;
    for (const QString &text : givenTexts(*printout.layout)) {
        const QString figure = text.trimmed();
        if (text_fit::isFigure(figure) && !printed.contains(figure) && !told.contains(figure)) {
            told.insert(figure);
            faults << printout.name + QStringLiteral(": the figure %1 is not printed whole").arg(figure);
        }
    }
    return faults;
}

QStringList resultFaults(const printouts::Printout &printout, const std::vector<pdf_words::Page> &pages)
{
    QStringList faults;
    const QRegularExpression result(printout.resultWord);
    for (size_t p = 1; p < pages.size(); ++p)
        if (std::none_of(pages[p].words.begin(), pages[p].words.end(),
                         [&](const pdf_words::Word &word) { return result.match(word.text).hasMatch(); }))
            faults << printout.name + QStringLiteral(": sheet %1 of %2 holds no result").arg(p + 1).arg(pages.size());
    return faults;
}

} // namespace printed_pages
