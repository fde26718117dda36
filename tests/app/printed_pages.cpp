#include "printed_pages.h"

#include "placed_words.h"

#include "output/base/field_text.h"
#include "output/base/text_fit.h"
#include "output/base/twips.h"
#include "output/print/printers.h"
#include "support/print_queue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QPageSize>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <map>
#include <optional>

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

QSizeF sheetSize(const QString &paper)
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
// what its fields make of every row, in their number patterns; of a
// printout printed by a window, the texts of the boxes it laid out.
QStringList givenTexts(const printouts::Printout &printout, const RenderedReport &rendered)
{
    QStringList texts;
    if (!printout.layout) {
        for (const RenderedPage &page : rendered.pages)
            for (const PlacedItem &item : page.items)
                if (item.kind == ControlKind::Label || item.kind == ControlKind::Field)
                    texts << item.text;
        return texts;
    }
    const ReportLayout &layout = *printout.layout;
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
    explicit GivenWords(const QStringList &texts)
    {
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        for (const QString &text : texts)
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

QRectF inPoints(const QRect &twips)
{
    return QRectF(QPointF(twips.topLeft()) / TwipsPerPoint, QSizeF(twips.size()) / TwipsPerPoint);
}

// The laid-out box that holds `word` and the point `at` on the sheet, if
// any.
const PlacedItem *boxAt(const RenderedPage &page, const QPointF &at, const QString &word)
{
    const QPoint twips = (at * TwipsPerPoint).toPoint();
    for (const PlacedItem &item : page.items)
        if (!item.lines.isEmpty() && item.rect.adjusted(-20, -20, 20, 20).contains(twips) && item.text.contains(word))
            return &item;
    return nullptr;
}

// The room a word that begins with `first` in `box` could take on the
// sheet, on the side its box sets it to grow: rightwards from where it
// begins, for a box set to the left; leftwards from the box's right end,
// for one set to the right; both ways, but not into the box of the column
// on its left, for a centred one. Up to the nearest text on the box's row,
// less the gap between columns and a blank of the smallest readable type,
// or to the edge of the print.
double roomBeside(const pdf_words::Page &page, const RenderedPage &laidOut, const pdf_words::Word &first,
                  const PlacedItem &box, const RenderedReport &rendered)
{
    const double gap = sheet_lines::neededBetween(box.font, text_fit::SmallestPoints, box.font,
                                                  text_fit::SmallestPoints);
    const QRectF row = inPoints(box.rect);
    const QRectF band = row.adjusted(0, 1, 0, -1);
    double left = inPoints(rendered.printArea).left(), right = inPoints(rendered.printArea).right();
    for (const pdf_words::Word &word : page.words) {
        const QRectF ink = pdf_words::inkOf(word);
        if (ink.top() >= band.bottom() || ink.bottom() <= band.top())
            continue;
        if (ink.left() > first.box.right() + 1)
            right = std::min(right, ink.left() - gap);
        else if (ink.right() < first.box.left() - 1)
            left = std::max(left, ink.right() + gap);
    }
    switch (box.alignment) {
    case Alignment::Left:
        return right - first.box.left();
    case Alignment::Right:
        return row.right() - left;
    case Alignment::Centre:
        break;
    }
    for (const PlacedItem &item : laidOut.items) {
        const QRectF other = inPoints(item.rect);
        if ((item.kind == ControlKind::Label || item.kind == ControlKind::Field) && &item != &box
            && !item.lines.join(QString()).trimmed().isEmpty() && other.left() < row.left()
            && other.top() < band.bottom() && other.bottom() > band.top())
            left = std::max(left, other.right());
    }
    return right - left;
}

qsizetype lettersOrDigits(const QString &text)
{
    return std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// The points the widest part of `word` takes in the smallest readable type
// of `font`, the word parted after every hyphen or slash inside it that
// leaves two letters or digits at least on each side: a part of one letter
// goes with the part after it, the last part of one with the part before.
double widestPartAtSmallest(const QString &word, QFont font)
{
    font.setPointSizeF(text_fit::SmallestPoints);
    const QFontMetricsF metrics(twips::sizedInTwips(font));
    static const QRegularExpression afterMark(QStringLiteral("(?<=[-/])(?=.)"));
    QStringList parts;
    for (const QString &part : word.split(afterMark)) {
        if (!parts.isEmpty() && lettersOrDigits(parts.last()) < 2)
            parts.last() += part;
        else
            parts << part;
    }
    if (parts.size() > 1 && lettersOrDigits(parts.last()) < 2)
        parts[parts.size() - 2] += parts.takeLast();
    double widest = 0;
    for (const QString &part : parts)
        widest = std::max(widest, metrics.horizontalAdvance(part) / TwipsPerPoint);
    return widest;
}

// The words of the page that a line ends inside: a piece that is no given
// word but begins one, with the pieces on the lines below that complete it.
std::vector<BrokenWord> brokenOn(const pdf_words::Page &page, const RenderedReport &rendered,
                                 const RenderedPage &laidOut, const GivenWords &given)
{
    std::vector<BrokenWord> broken;
    for (const pdf_words::Word &first : page.words) {
        if (given.whole(first.text) || !given.begins(first.text) || first.points <= 0)
            continue;
        QString joined = first.text;
        QStringList pieces{first.text};
        double width = first.box.width() * text_fit::SmallestPoints / first.points;
        for (const pdf_words::Word *piece = &first; piece;) {
            const pdf_words::Word *next = goingOn(page, *piece, joined, given);
            if (!next || next->points <= 0)
                break;
            joined += next->text;
            pieces << next->text;
            width += next->box.width() * text_fit::SmallestPoints / next->points;
            if (given.whole(joined)) {
                const PlacedItem *box = boxAt(laidOut, first.box.center(), joined);
                broken.push_back({joined, pieces, width, box ? widestPartAtSmallest(joined, box->font) : width,
                                  box ? roomBeside(page, laidOut, first, *box, rendered) : 0,
                                  box ? box->name : QString()});
                break;
            }
            piece = next;
        }
    }
    return broken;
}

} // namespace

namespace {

// Prints `reports` as one job on `queue` and reads the printed PDF back.
Printed printOn(PrintQueue &queue, std::vector<RenderedReport> reports, const QString &tag)
{
    Printed printed;
    printed.rendered = std::move(reports);
    RenderedReport job;
    std::vector<std::pair<size_t, size_t>> pagesOf; // first page, count
    for (const RenderedReport &report : printed.rendered) {
        if (job.pages.empty())
            job = report, job.pages.clear(), job.title = QStringLiteral("every printout");
        pagesOf.emplace_back(job.pages.size(), report.pages.size());
        job.pages.insert(job.pages.end(), report.pages.begin(), report.pages.end());
    }
    if (const std::optional<QString> failed = InstalledPrinters().print(queue.name(), job))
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

PrintQueue &queueOf(std::optional<PrintQueue> &queue, const QString &paper)
{
    queue.emplace(paper);
    if (!queue->failure().isEmpty())
        qFatal("%s", qPrintable(queue->failure()));
    return *queue;
}

} // namespace

Printed print(const QString &paper, const std::vector<printouts::Printout> &all, const QString &tag)
{
    std::optional<PrintQueue> queue;
    const Paper sheet = InstalledPrinters().paperOf(queueOf(queue, paper).name());
    std::vector<RenderedReport> reports;
    for (const printouts::Printout &printout : all)
        reports.push_back(render(*printout.layout, sheet));
    return printOn(*queue, std::move(reports), tag);
}

Printed print(const QString &paper, std::vector<RenderedReport> reports, const QString &tag)
{
    std::optional<PrintQueue> queue;
    return printOn(queueOf(queue, paper), std::move(reports), tag);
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
    const QSizeF sheet = sheetSize(paper);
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

namespace {

bool isMark(QChar c)
{
    return c == QLatin1Char('-') || c == QLatin1Char('/');
}

bool beginsWithAMark(const QString &piece)
{
    return !piece.isEmpty() && isMark(piece.front());
}

// Whether a piece of a broken word after `before` begins with fewer than two
// letters or digits parted from the letters before it, alone, with other
// punctuation or with a hyphen or a slash of the word after it, as "N" after
// "THROMBOPLASTI", "L-GREEN" after "BROMOCRESO" and "H)" after
// "(MULTIWAVELENGT".
bool aLetterApart(const QString &before, const QString &piece)
{
    if (piece.isEmpty() || isMark(piece.front()) || before.isEmpty() || isMark(before.back()))
        return false;
    int letters = 0;
    for (qsizetype at = 0; at < piece.size() && !isMark(piece.at(at)); ++at)
        letters += piece.at(at).isLetterOrNumber() ? 1 : 0;
    return letters < 2;
}

bool isRuleMark(QChar c)
{
    return c.isPunct() || c.isSymbol();
}

// Whether the break before `piece`, after `before`, falls in a rule or a
// leader, or beside one, where a line of it is full, as it breaks: the
// marks that end `before` and begin `piece` hold three or more of one mark,
// alone or mixed ("-.-.-."), and the break parts two of the marks they hold
// more than once, or one of them from a letter or digit of the word or the
// figure it stands between. A bracket or a sign they hold once belongs to
// its word or figure.
bool breaksInARule(const QString &before, const QString &piece)
{
    if (before.isEmpty() || piece.isEmpty())
        return false;
    qsizetype from = before.size();
    while (from > 0 && isRuleMark(before.at(from - 1)))
        --from;
    qsizetype to = 0;
    while (to < piece.size() && isRuleMark(piece.at(to)))
        ++to;
    QHash<QChar, int> counts;
    int most = 0;
    for (const QChar mark : before.mid(from) + piece.left(to))
        most = std::max(most, ++counts[mark]);
    const auto ruleOwn = [&](QChar c) { return counts.value(c) > 1; };
    const QChar last = before.back(), first = piece.front();
    return most >= 3
           && ((ruleOwn(last) && (ruleOwn(first) || first.isLetterOrNumber()))
               || (ruleOwn(first) && last.isLetterOrNumber()));
}

// Whether a word breaks in its rules or leaders alone, and may: it is a
// rule alone, or it does not stand whole in the smallest type in the room
// free for it, such as a word, a leader and a figure typed without a blank.
// Marks that end or begin a word that stands whole there are part of it.
bool brokenInRulesOnly(const BrokenWord &broken)
{
    for (qsizetype n = 1; n < broken.pieces.size(); ++n)
        if (!breaksInARule(broken.pieces[n - 1], broken.pieces[n]))
            return false;
    return std::all_of(broken.word.begin(), broken.word.end(), isRuleMark)
           || broken.widthAtSmallest + 0.5 > broken.room;
}

// Whether the break before `piece`, after `before`, parts the digits of a
// figure: "1" / "3.5", "13." / "5".
bool partsAFigure(const QString &before, const QString &piece)
{
    if (before.isEmpty() || piece.isEmpty() || !piece.front().isDigit())
        return false;
    const qsizetype last = before.size() - 1;
    const bool point = before.at(last) == QLatin1Char('.') || before.at(last) == QLatin1Char(',');
    return point ? last > 0 && before.at(last - 1).isDigit() : before.at(last).isDigit();
}

// Whether the break after the n-th piece of a broken word, after a hyphen
// or a slash, leaves fewer than two letters or digits on the line before it
// or in the word after it: a prefix of one letter apart from what follows
// it, as "p-" before "NITROPHENOL", or a last piece of one letter apart from
// what goes before it, as "D" after "ANTI-".
bool aPieceOfOneLetter(const QStringList &pieces, qsizetype n)
{
    if (!isMark(pieces[n].back()))
        return false;
    return lettersOrDigits(pieces[n]) < 2 || lettersOrDigits(pieces.mid(n + 1).join(QString())) < 2;
}

// Whether every piece but the last of a broken word ends with a hyphen or a
// slash.
bool brokenAfterMarks(const QStringList &pieces)
{
    for (qsizetype n = 0; n + 1 < pieces.size(); ++n)
        if (!pieces[n].endsWith(QLatin1Char('-')) && !pieces[n].endsWith(QLatin1Char('/')))
            return false;
    return true;
}

} // namespace

TypeReading readType(const printouts::Printout &printout, const RenderedReport &rendered,
                     const std::vector<pdf_words::Page> &pages)
{
    TypeReading reading;
    auto fault = [&](const QString &text) { reading.faults << printout.name + QStringLiteral(": ") + text; };
    const GivenWords given(givenTexts(printout, rendered));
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
        for (const BrokenWord &broken : brokenOn(pages[p], rendered, rendered.pages[p], given)) {
            reading.broken.push_back(broken);
            const QString pieces = broken.pieces.join(QLatin1Char('|'));
            // A rule or a leader breaks where its line is full, in any type.
            const bool wordBroken = !brokenInRulesOnly(broken);
            if (broken.room <= 0)
                fault(QStringLiteral("\"%1\" broken where no box holds it").arg(broken.word));
            else if (wordBroken && broken.widthAtSmallest + 0.5 <= broken.room)
                fault(QStringLiteral("\"%1\" broken on sheet %2, though %3 points wide in %4 points, with %5 points "
                                     "free for it")
                          .arg(broken.word)
                          .arg(p + 1)
                          .arg(broken.widthAtSmallest, 0, 'f', 1)
                          .arg(text_fit::SmallestPoints)
                          .arg(broken.room, 0, 'f', 1));
            else if (wordBroken && broken.widestPartAtSmallest + 0.5 <= broken.room
                     && !brokenAfterMarks(broken.pieces))
                fault(QStringLiteral("\"%1\" broken between letters on sheet %2 as %3, where its parts after a "
                                     "hyphen or a slash stand whole")
                          .arg(broken.word)
                          .arg(p + 1)
                          .arg(pieces));
            for (qsizetype n = 1; n < broken.pieces.size(); ++n) {
                if (breaksInARule(broken.pieces[n - 1], broken.pieces[n]))
                    continue;
                if (partsAFigure(broken.pieces[n - 1], broken.pieces[n]))
                    fault(QStringLiteral("\"%1\" broken on sheet %2 as %3: a line goes on with the digits of a figure")
                              .arg(broken.word)
                              .arg(p + 1)
                              .arg(pieces));
                if (beginsWithAMark(broken.pieces[n]))
                    fault(QStringLiteral("\"%1\" broken on sheet %2 as %3: a line begins with its hyphen or slash")
                              .arg(broken.word)
                              .arg(p + 1)
                              .arg(pieces));
                if (aLetterApart(broken.pieces[n - 1], broken.pieces[n]))
                    fault(QStringLiteral("\"%1\" broken on sheet %2 as %3: a line begins with one letter of it, "
                                         "alone or with a mark")
                              .arg(broken.word)
                              .arg(p + 1)
                              .arg(pieces));
                if (aPieceOfOneLetter(broken.pieces, n - 1))
                    fault(QStringLiteral("\"%1\" broken on sheet %2 as %3: its hyphen or slash parts one letter or "
                                         "digit from the rest")
                              .arg(broken.word)
                              .arg(p + 1)
                              .arg(pieces));
            }
        }
    }
    return reading;
}

QStringList wordFaults(const QString &name, const TypeReading &reading, const QString &box, qsizetype letters)
{
    QStringList faults;
    for (const BrokenWord &broken : reading.broken)
        if ((box.isEmpty() || broken.box.compare(box, Qt::CaseInsensitive) == 0) && broken.word.size() <= letters)
            faults << name + QStringLiteral(": \"%1\" of %2 broken as %3").arg(broken.word, broken.box, broken.pieces.join('|'));
    return faults;
}

QStringList figureFaults(const printouts::Printout &printout, const RenderedReport &rendered,
                         const std::vector<pdf_words::Page> &pages, const TypeReading &reading)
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
    for (const QString &text : givenTexts(printout, rendered)) {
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

namespace {

// Where the rows of a page go, in points: below the headers placed on it,
// above the page footer.
QRectF bodyOf(const printouts::Printout &printout, const RenderedReport &rendered, const RenderedPage &page)
{
    const QRect area = rendered.printArea;
    int top = area.top();
    for (const PlacedItem &item : page.items)
        if (item.section == SectionKind::ReportHeader || item.section == SectionKind::PageHeader)
            top = std::max(top, item.rect.top() + (item.kind == ControlKind::Line ? 0 : item.rect.height()));
    int bottom = area.top() + area.height();
    if (printout.layout)
        bottom -= int(std::lround(printout.layout->section(SectionKind::PageFooter).height() * rendered.scale));
    for (const PlacedItem &item : page.items)
        if (item.section == SectionKind::PageFooter)
            bottom = std::min(bottom, item.rect.top());
    return inPoints(QRect(area.left(), top, area.width(), bottom - top));
}

// How far down the rows and the report footer of a page draw, in points:
// to the foot of their lowest line of text, rule or picture.
double drawnFoot(const RenderedPage &page)
{
    int lowest = 0;
    for (const PlacedItem &item : page.items) {
        if (item.section != SectionKind::Detail && item.section != SectionKind::ReportFooter)
            continue;
        if (item.kind == ControlKind::Line)
            lowest = std::max(lowest, item.rect.top());
        else if (item.kind == ControlKind::Picture || item.kind == ControlKind::Box)
            lowest = std::max(lowest, item.rect.bottom());
        else if (!item.lines.join(QString()).trimmed().isEmpty())
            lowest = std::max(lowest, item.rect.top() + int(item.lines.size() * item.lineSpacing));
    }
    return double(lowest) / TwipsPerPoint;
}

} // namespace

Paper sheetOf(const QString &paper)
{
    const QSizeF sheet = sheetSize(paper);
    const QRectF printable = printableArea(paper);
    const std::pair<const char *, QPageSize::PageSizeId> sizes[] = {
        {"A4", QPageSize::A4}, {"A5", QPageSize::A5}, {"Letter", QPageSize::Letter}, {"Legal", QPageSize::Legal}};
    QPageSize size;
    for (const auto &[name, id] : sizes)
        if (paper == QLatin1String(name))
            size = QPageSize(id);
    return Paper::withMargins(size, QMarginsF(printable.left(), printable.top(), sheet.width() - printable.right(),
                                              sheet.height() - printable.bottom()));
}

QStringList blankSheetFaults(const printouts::Printout &printout, const RenderedReport &rendered,
                             const std::vector<pdf_words::Page> &pages)
{
    QStringList faults;
    for (size_t p = 0; p + 1 < pages.size() && p + 1 < rendered.pages.size(); ++p) {
        const QRectF body = bodyOf(printout, rendered, rendered.pages[p]);
        double lowest = body.top();
        for (const pdf_words::Word &word : pages[p].words) {
            const QRectF ink = pdf_words::inkOf(word);
            if (ink.top() >= body.top() - 1 && ink.bottom() <= body.bottom() + 1)
                lowest = std::max(lowest, word.box.bottom());
        }
        // A row takes the sheet down to its own foot, below its words.
        for (const PlacedItem &item : rendered.pages[p].items)
            if (item.section == SectionKind::Detail && !item.lines.join(QString()).trimmed().isEmpty())
                lowest = std::max(lowest, inPoints(item.rect).bottom());
        const double blank = body.bottom() - lowest;
        if (blank * 2 <= body.height())
            continue;
        const QRectF next = bodyOf(printout, rendered, rendered.pages[p + 1]);
        const pdf_words::Word *first = nullptr;
        for (const pdf_words::Word &word : pages[p + 1].words) {
            const QRectF ink = pdf_words::inkOf(word);
            if (ink.top() >= next.top() - 1 && ink.bottom() <= next.bottom() + 1
                && (!first || word.box.top() < first->box.top()))
                first = &word;
        }
        // The last rows that went over with the signature, which the blank
        // could not hold with them, leave it as they must.
        const bool closing =
            p + 2 == pages.size() && first && drawnFoot(rendered.pages[p + 1]) - first->box.top() > blank;
        if (first && first->box.height() <= blank && !closing)
            faults << printout.name
                          + QStringLiteral(": sheet %1 of %2 is %3 % blank, where \"%4\", which begins sheet %5, "
                                           "would have fit")
                                .arg(p + 1)
                                .arg(pages.size())
                                .arg(int(100 * blank / body.height()))
                                .arg(first->text)
                                .arg(p + 2);
    }
    return faults;
}

void tell(const QString &what, const std::vector<TypeReading> &readings, const QStringList &faults)
{
    double smallest = 0;
    int broken = 0;
    std::map<QString, int> times;
    std::optional<sheet_lines::Gap> least;
    for (const TypeReading &reading : readings) {
        if (reading.smallest > 0 && (smallest == 0 || reading.smallest < smallest))
            smallest = reading.smallest;
        for (const BrokenWord &word : reading.broken)
            ++times[word.pieces.join(QLatin1Char('|'))], ++broken;
        if (reading.leastGap && (!least || reading.leastGap->points < least->points))
            least = reading.leastGap;
    }
    QStringList words;
    for (const auto &[word, count] : times)
        words << QStringLiteral("%1 (%2)").arg(word).arg(count);
    const QString gap = least ? QStringLiteral("%1 points (\"%2\" and \"%3\", %4 needed)")
                                    .arg(least->points, 0, 'f', 2)
                                    .arg(least->left, least->right)
                                    .arg(least->needed, 0, 'f', 2)
                              : QStringLiteral("none");
    qInfo().noquote() << what
                      << QStringLiteral(": smallest type %1 points, least room between two columns' texts %2, %3 "
                                        "words broken over lines, each wider in that type than the room free for "
                                        "it, as the lines part it:")
                             .arg(smallest, 0, 'f', 2)
                             .arg(gap)
                             .arg(broken)
                      << words.join(QStringLiteral(", "));
    for (const QString &fault : faults)
        qInfo().noquote() << fault;
}

Judged judge(const QString &paper, const printouts::Printout &printout, const RenderedReport &rendered,
             const std::vector<pdf_words::Page> &pages)
{
    Judged judged;
    judged.faults << placementFaults(paper, printout, rendered, pages);
    judged.type = readType(printout, rendered, pages);
    judged.faults << judged.type.faults;
    judged.faults << figureFaults(printout, rendered, pages, judged.type);
    judged.faults << resultFaults(printout, pages);
    judged.faults << blankSheetFaults(printout, rendered, pages);
    const std::vector<sheet_lines::Sheet> sheets = sheet_lines::readSheets(rendered, pages);
    sheet_lines::Columns columns = sheet_lines::readColumns(printout.name, sheets);
    judged.type.leastGap = columns.least;
    judged.faults << columns.faults;
    judged.faults << sheet_lines::headingFaults(printout.name, sheets);
    judged.headingsCarried = sheet_lines::headingsCarried(sheets);
    return judged;
}

QStringList judgeAll(const QString &paper, const std::vector<printouts::Printout> &all, const Printed &printed,
                     const QString &what, const MoreFaults &more)
{
    QStringList faults;
    std::vector<TypeReading> readings;
    for (size_t n = 0; n < all.size(); ++n) {
        const Judged judged = judge(paper, all[n], printed.rendered[n], printed.pages[n]);
        faults << judged.faults;
        readings.push_back(judged.type);
        if (more)
            faults << more(n, judged.type);
    }
    tell(what, readings, faults);
    return faults;
}

JudgedInMemory judgeInMemory(const QString &paper, const printouts::Printout &printout)
{
    const RenderedReport rendered = render(*printout.layout, sheetOf(paper));
    JudgedInMemory judged;
    static_cast<Judged &>(judged) = judge(paper, printout, rendered, placedWords(rendered));
    judged.sheets = rendered.pages.size();
    return judged;
}

} // namespace printed_pages
