/*
 * Matches the words read from a printed PDF with the words the layout engine placed, then judges
 * the sheets by the boxes those words came from. readSheets() comes first: it gives the printed
 * words their boxes and sorts them into lines. readColumns(), headingFaults() and
 * headingsCarried() work on its result alone, the first on neighbours within a line, the other two
 * on the first or last line that holds a word of a Detail section. A word without a box stays in
 * its line with a null item, so code that follows the item must test it first.
 */
#include "sheet_lines.h"

#include "placed_words.h"

#include "output/base/twips.h"

#include <QFontMetricsF>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace sheet_lines {

namespace {

constexpr double TwipsPerPoint = 20;

// The font is measured at its size in twips and the width divided by 20, so a blank 50 twips wide
// counts as 2.5 points.
double blankPoints(QFont font, double points)
{
    font.setPointSizeF(points);
    return QFontMetricsF(twips::sizedInTwips(font)).horizontalAdvance(QLatin1Char(' ')) / TwipsPerPoint;
}

double middleOf(const QRectF &box)
{
    return box.top() + box.height() / 2;
}

// The placed words of a sheet by their text.
using PlacedByText = QHash<QString, std::vector<const PlacedWord *>>;

// The placed word that a printed word is: of the same text, the nearest,
// beginning within two points of it on the same line.
const PlacedWord *placedAs(const pdf_words::Word &printed, const PlacedByText &placed)
{
    const PlacedWord *nearest = nullptr;
    double distance = 0;
    for (const PlacedWord *word : placed.value(printed.text)) {
        const double across = std::abs(word->word.box.left() - printed.box.left());
        const double down = std::abs(middleOf(word->word.box) - middleOf(printed.box));
        // The limit across is fixed, the one down grows with the box: a box 10 points high may be
        // 6 points off, one 3 points high still 2.
        if (across > 2 || down > std::max(2.0, 0.6 * word->word.box.height()))
            continue;
        // The strict comparison keeps the earlier placed word when two are equally near.
        if (!nearest || across + down < distance)
            nearest = word, distance = across + down;
    }
    return nearest;
}

// The boxes whose placed words a printed word covers on its line.
std::vector<const PlacedItem *> itemsUnder(const pdf_words::Word &printed, const std::vector<PlacedWord> &placed)
{
    std::vector<const PlacedItem *> items;
    const QRectF ink = pdf_words::inkOf(printed);
    for (const PlacedWord &word : placed) {
        const QPointF centre = pdf_words::inkOf(word.word).center();
        // A placed word counts as covered when the centre of its ink lies in the printed ink, so a
        // mere touch at the edge does not. A box with several such words is listed once.
        if (ink.contains(centre) && std::find(items.begin(), items.end(), word.item) == items.end())
            items.push_back(word.item);
    }
    return items;
}

// The words of a sheet in lines: those whose ink shares its middle with the
// first of a line, within four tenths of the lower, are on that line.
std::vector<std::vector<Word>> inLines(std::vector<Word> all)
{
    // Sorting by height first puts the words of a line next to each other, so the loop below need
    // compare a word with the last line only.
    std::stable_sort(all.begin(), all.end(), [](const Word &a, const Word &b) {
        return middleOf(pdf_words::inkOf(a.printed)) < middleOf(pdf_words::inkOf(b.printed));
    });
    std::vector<std::vector<Word>> lines;
    for (const Word &word : all) {
        const QRectF ink = pdf_words::inkOf(word.printed);
        if (!lines.empty()) {
            const QRectF first = pdf_words::inkOf(lines.back().front().printed);
            // Inks 10 and 6 points high may differ by 2.4 points. Comparing with the line's first
            // word, not its latest, keeps a line from sliding down word by word.
            if (std::abs(middleOf(ink) - middleOf(first)) <= 0.4 * std::min(ink.height(), first.height())) {
                lines.back().push_back(word);
                continue;
            }
        }
        lines.push_back({word});
    }
    // This sort must wait until the lines are complete, as it changes the first word they are
    // measured against.
    for (std::vector<Word> &line : lines)
        std::stable_sort(line.begin(), line.end(),
                         [](const Word &a, const Word &b) { return a.printed.box.left() < b.printed.box.left(); });
    return lines;
}

} // namespace

double neededBetween(const QFont &a, double aPoints, const QFont &b, double bPoints)
{
    // With blanks of 2.5 and 3 points the result is 3 + 3 = 6 points.
    return ColumnGapPoints + std::max(blankPoints(a, aPoints), blankPoints(b, bPoints));
}

std::vector<Sheet> readSheets(const RenderedReport &rendered, const std::vector<pdf_words::Page> &pages)
{
    std::vector<Sheet> sheets;
    for (size_t p = 0; p < pages.size() && p < rendered.pages.size(); ++p) {
        // byText points into this vector, which must therefore stay unchanged while the page is
        // read. The item pointers go out with the returned sheets, so the boxes must outlive them.
        const std::vector<PlacedWord> placed = placedWordsOf(rendered.pages[p]);
        PlacedByText byText;
        for (const PlacedWord &word : placed)
            byText[word.word.text].push_back(&word);
        Sheet sheet;
        std::vector<Word> words;
        for (const pdf_words::Word &word : pages[p].words) {
            const PlacedWord *as = placedAs(word, byText);
            words.push_back({word, as ? as->item : nullptr});
            if (as)
                continue;
            // A word that matches no placed word may be several printed as one; it is reported
            // when it covers words of at least two boxes.
            const std::vector<const PlacedItem *> under = itemsUnder(word, placed);
            if (under.size() > 1)
                sheet.runTogether << QStringLiteral("\"%1\" on sheet %2 runs the texts of %3 and %4 together")
                                         .arg(word.text)
                                         .arg(p + 1)
                                         .arg(under[0]->name, under[1]->name);
        }
        sheet.lines = inLines(std::move(words));
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

Columns readColumns(const QString &name, const std::vector<Sheet> &sheets)
{
    Columns columns;
    for (size_t p = 0; p < sheets.size(); ++p) {
        for (const QString &fault : sheets[p].runTogether)
            columns.faults << name + QStringLiteral(": ") + fault;
        for (const std::vector<Word> &line : sheets[p].lines)
            for (size_t i = 1; i < line.size(); ++i) {
                const Word &a = line[i - 1], &b = line[i];
                // Pairs are direct neighbours, so a word without a box between two columns keeps
                // them from being compared with each other.
                if (!a.item || !b.item || a.item == b.item)
                    continue;
                // The room runs from the right edge of one box to the left edge of the next and is
                // negative where they overlap.
                Gap gap{a.printed.text, b.printed.text, p + 1, b.printed.box.left() - a.printed.box.right(),
                        neededBetween(a.item->font, a.printed.points, b.item->font, b.printed.points)};
                if (!columns.least || gap.points < columns.least->points)
                    columns.least = gap;
                // The 0.05 allows for small differences in measuring: where 6 points are needed,
                // 5.96 passes and 5.90 is a fault.
                if (gap.points + 0.05 < gap.needed)
                    columns.faults << name
                                          + QStringLiteral(": \"%1\" and \"%2\" of two columns on sheet %3 stand %4 "
                                                           "points apart, under the %5 a reader needs")
                                                .arg(gap.left, gap.right)
                                                .arg(gap.sheet)
                                                .arg(gap.points, 0, 'f', 2)
                                                .arg(gap.needed, 0, 'f', 2);
            }
    }
    return columns;
}

bool isHeading(const QString &text)
{
    // Blanks may stand between colon and dash: "COMMENTS :-" is a heading, "10:30" is not, as text
    // follows its colon.
    static const QRegularExpression heading(QStringLiteral(":\\s*-?$"));
    return heading.match(text.trimmed()).hasMatch();
}

namespace {

bool ofARow(const Word &word)
{
    return word.item && word.item->section == SectionKind::Detail;
}

// The first and the last line of a sheet that print words of its rows, if any.
const std::vector<Word> *firstRowLine(const Sheet &sheet)
{
    // The result points into the sheet and is valid as long as the sheet is. One word of a row is
    // enough, so the line's first word may belong to another section or to no box.
    const auto line = std::find_if(sheet.lines.begin(), sheet.lines.end(),
                                   [](const std::vector<Word> &l) { return std::any_of(l.begin(), l.end(), ofARow); });
    return line == sheet.lines.end() ? nullptr : &*line;
}

const std::vector<Word> *lastRowLine(const Sheet &sheet)
{
    const auto line = std::find_if(sheet.lines.rbegin(), sheet.lines.rend(),
                                   [](const std::vector<Word> &l) { return std::any_of(l.begin(), l.end(), ofARow); });
    return line == sheet.lines.rend() ? nullptr : &*line;
}

// The last line of the paragraph that a box begins with.
QString firstParagraphEnd(const PlacedItem &item)
{
    qsizetype end = 1;
    while (end < item.lines.size() && !item.beginsParagraph.value(end))
        ++end;
    return item.lines.value(end - 1);
}

// The line that ends the paragraph a sheet's box ends with: its last line
// that prints, or, where the paragraph goes on on the next sheet, the last
// line of it there.
QString paragraphEnd(const PlacedItem &item, const Sheet &next)
{
    QStringList lines = item.lines;
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty())
        lines.removeLast();
    const std::vector<Word> *first = firstRowLine(next);
    const PlacedItem *going = first ? first->front().item : nullptr;
    // Blank lines taken off the end mean that the paragraph ended on this sheet. Otherwise it goes
    // on only in a box of the same name whose first line begins no paragraph. A box of blank lines
    // alone gives an empty text, which is no heading.
    if (lines.size() < item.lines.size() || !going || going->name != item.name
        || going->beginsParagraph.value(0, true))
        return lines.value(lines.size() - 1);
    return firstParagraphEnd(*going);
}

} // namespace

QStringList headingFaults(const QString &name, const std::vector<Sheet> &sheets)
{
    QStringList faults;
    for (size_t p = 0; p + 1 < sheets.size(); ++p) {
        const std::vector<Word> *line = lastRowLine(sheets[p]);
        if (!line)
            continue;
        const PlacedItem *item = line->front().item;
        // A heading beside words of another box is not reported. The null test below must come
        // before *item is used.
        const bool alone = std::all_of(line->begin(), line->end(), [&](const Word &w) { return w.item == item; });
        if (!item || !alone || !isHeading(paragraphEnd(*item, sheets[p + 1])))
            continue;
        QStringList words;
        for (const Word &word : *line)
            words << word.printed.text;
        faults << name
                      + QStringLiteral(": sheet %1 of %2 ends with \"%3\", its text on the next sheet")
                            .arg(p + 1)
                            .arg(sheets.size())
                            .arg(words.join(QLatin1Char(' ')));
    }
    return faults;
}

size_t headingsCarried(const std::vector<Sheet> &sheets)
{
    size_t carried = 0;
    for (size_t p = 1; p < sheets.size(); ++p) {
        const std::vector<Word> *line = firstRowLine(sheets[p]);
        const PlacedItem *item = line ? line->front().item : nullptr;
        // The bool adds 0 or 1. A sheet that begins in the middle of a paragraph does not count,
        // even if that paragraph ends with a colon.
        carried += item && item->beginsParagraph.value(0, true) && isHeading(firstParagraphEnd(*item));
    }
    return carried;
}

} // namespace sheet_lines
