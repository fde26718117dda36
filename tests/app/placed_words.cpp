/*
 * Turns the laid-out items of a report into separate words with boxes in points, without printing.
 * Each item's lines are stepped down from the top of its box, and each line is split at blanks and
 * measured in the item's font. All measuring is in twips; the change to points comes last, as a
 * word is stored.
 */
#include "placed_words.h"

#include "output/base/twips.h"

#include <QFontMetricsF>

namespace {

constexpr double TwipsPerPoint = 20;

QRectF inPoints(const QRectF &twips)
{
    return QRectF(twips.topLeft() / TwipsPerPoint, twips.size() / TwipsPerPoint);
}

// The words of one line, drawn as the painter draws it: aligned in the
// box's width, from the top of its line.
void addLine(std::vector<PlacedWord> &words, const PlacedItem &item, const QFontMetricsF &metrics,
             const QString &line, double top)
{
    const double width = metrics.horizontalAdvance(line);
    double left = item.rect.left();
    if (item.alignment == Alignment::Right)
        left += item.rect.width() - width;
    else if (item.alignment == Alignment::Centre)
        left += (item.rect.width() - width) / 2;
    qsizetype at = 0;
    while (at < line.size()) {
        while (at < line.size() && line.at(at).isSpace())
            ++at;
        qsizetype end = at;
        while (end < line.size() && !line.at(end).isSpace())
            ++end;
        // Blanks at the end of a line leave no word after them, so nothing empty is stored.
        if (end == at)
            break;
        const QString word = line.mid(at, end - at);
        // Measuring everything before the word, blanks included, puts it where it stands in the
        // whole line.
        const double start = left + metrics.horizontalAdvance(line.left(at));
        const QRectF box(start, top, metrics.horizontalAdvance(word), metrics.height());
        words.push_back({{word, inPoints(box), item.font.pointSizeF()}, &item});
        at = end;
    }
}

} // namespace

std::vector<PlacedWord> placedWordsOf(const RenderedPage &page)
{
    std::vector<PlacedWord> words;
    for (const PlacedItem &item : page.items) {
        if (item.lines.isEmpty())
            continue;
        const QFontMetricsF metrics(twips::sizedInTwips(item.font));
        double top = item.rect.top();
        for (const QString &line : item.lines) {
            addLine(words, item, metrics, line, top);
            top += item.lineSpacing;
        }
    }
    return words;
}

std::vector<pdf_words::Page> placedWords(const RenderedReport &report)
{
    std::vector<pdf_words::Page> pages;
    for (const RenderedPage &page : report.pages) {
        pdf_words::Page sheet{inPoints(QRectF(QPointF(0, 0), QSizeF(report.pageSize))).size(), {}};
        for (const PlacedWord &placed : placedWordsOf(page))
            sheet.words.push_back(placed.word);
        pages.push_back(std::move(sheet));
    }
    return pages;
}
