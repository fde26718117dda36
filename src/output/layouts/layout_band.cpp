/*
 * Measures, trims and parts bands that are already laid out, so that a pager can fit them to what
 * is left of a page. splitBand() goes through the items one by one and asks
 * keepingHeadingsWithTheirText() where a text may part, which in turn rests on isHeading().
 * drawnHeight() gives the least height that cutAt() can be given without leaving drawn items
 * beyond the cut. The band passed in is never changed: results are built from copies of its items.
 */
#include "output/layouts/layout_band.h"

#include <QRegularExpression>
#include <algorithm>
#include <climits>
#include <cmath>

namespace {

bool isText(const PlacedItem &item)
{
    return item.kind == ControlKind::Label || item.kind == ControlKind::Field;
}

int bottomOf(const PlacedItem &item)
{
    return item.rect.top() + item.rect.height();
}

// A text box with no text, or blanks only.
bool drawsNothing(const PlacedItem &item)
{
    // Judged by the lines set into the box, not by its `text`, so a text not yet set into lines
    // counts as blank.
    return isText(item) && item.lines.join(QString()).trimmed().isEmpty();
}

// Where a text that `fitting` of its lines fit before a cut is parted, so
// that no heading, whole or in part, with the blank lines after it, ends the
// first part apart from the lines it heads: before the heading's first line.
qsizetype keepingHeadingsWithTheirText(const PlacedItem &item, qsizetype fitting)
{
    const QStringList &lines = item.lines;
    // A line without an entry in the list counts as beginning a paragraph.
    const auto beginsParagraph = [&item](qsizetype line) { return item.beginsParagraph.value(line, true); };
    // Repeated because moving the cut up may leave another heading at the foot. With the one-line
    // paragraphs "Clear.", "A :", "B :", "text" and 3 fitting, the cut moves to 2, then to 1, and
    // stays there since "Clear." is no heading.
    while (fitting > 0 && fitting < lines.size()) {
        qsizetype last = fitting;
        while (last > 0 && lines.at(last - 1).trimmed().isEmpty())
            --last;
        if (last == 0)
            break;
        // The paragraph the last line before the cut belongs to.
        qsizetype first = last - 1, end = last;
        while (first > 0 && !beginsParagraph(first))
            --first;
        // Looks past the cut as well: a heading that wraps shows its colon only on its last line.
        while (end < lines.size() && !beginsParagraph(end))
            ++end;
        if (!isHeading(lines.at(end - 1)))
            break;
        fitting = first;
    }
    return fitting;
}

} // namespace

bool isHeading(const QString &text)
{
    // Only the end of the text counts: "NOTE :-" matches, "Ratio: 3" does not.
    static const QRegularExpression heading(QStringLiteral(":\\s*-?$"));
    return heading.match(text.trimmed()).hasMatch();
}

qsizetype mostLines(const Band &band)
{
    // Stays 0 for a band without lines of text; placeRow() takes that, in the rest of a split, as
    // nothing left to carry over.
    qsizetype most = 0;
    for (const PlacedItem &item : band.items)
        most = std::max(most, item.lines.size());
    return most;
}

int drawnHeight(const Band &band)
{
    int lowest = 0;
    for (const PlacedItem &item : band.items) {
        if (drawsNothing(item))
            continue;
        // A line has no height, so it counts as one twip; a line at the very top still gives 1,
        // not the 0 of an empty band.
        lowest = std::max(lowest, item.kind == ControlKind::Line ? item.rect.top() + 1 : bottomOf(item));
    }
    return lowest;
}

Band cutAt(const Band &band, int height)
{
    Band cut;
    cut.height = height;
    cut.printsText = band.printsText;
    for (PlacedItem item : band.items) {
        const int top = item.rect.top();
        if (drawsNothing(item) && top >= height)
            continue;
        // Only boxes starting above the cut get here, so the new height is above 0. Items that
        // draw are kept at full size, even past the cut.
        if (drawsNothing(item))
            item.rect.setHeight(std::min(item.rect.height(), height - top));
        cut.items.push_back(std::move(item));
    }
    return cut;
}

std::optional<std::pair<Band, Band>> splitBand(const Band &band, int space)
{
    Band first, rest;
    bool anyFirst = false;
    // INT_MAX stands for a rest that holds no items yet.
    int restTop = INT_MAX;
    auto toRest = [&](PlacedItem item) {
        restTop = std::min(restTop, item.rect.top());
        rest.items.push_back(std::move(item));
    };
    for (const PlacedItem &item : band.items) {
        const int top = item.rect.top();
        if (isText(item) && item.lines.isEmpty()) {
            // Draws nothing: kept on the first part, within the space.
            if (top < space) {
                PlacedItem kept = item;
                kept.rect.setHeight(std::min(item.rect.height(), space - top));
                first.items.push_back(std::move(kept));
            }
            continue;
        }
        if (isText(item) && item.lineSpacing > 0) {
            const qsizetype count = item.lines.size();
            // With 1000 twips of space, a top of 100 and lines of 240, 900 / 240 = 3.75 gives 3
            // lines. The small addend keeps a line that fits exactly from being lost to rounding,
            // and the clamp turns the negative count of a text starting below the space into 0.
            const qsizetype fitting = keepingHeadingsWithTheirText(
                item,
                std::clamp(qsizetype(std::floor((space - top) / item.lineSpacing + 1e-6)), qsizetype(0), count));
            if (fitting == count) {
                PlacedItem kept = item;
                kept.rect.setHeight(std::min(item.rect.height(), space - top));
                first.items.push_back(std::move(kept));
                anyFirst = true;
            } else if (fitting == 0) {
                toRest(item);
            } else {
                const int cut = int(std::lround(fitting * item.lineSpacing));
                PlacedItem head = item, tail = item;
                head.lines = item.lines.mid(0, fitting);
                head.beginsParagraph = item.beginsParagraph.mid(0, fitting);
                head.rect.setHeight(std::min(cut, space - top));
                tail.lines = item.lines.mid(fitting);
                tail.beginsParagraph = item.beginsParagraph.mid(fitting);
                // setTop() leaves the bottom edge in place and so changes the height, which is
                // therefore set afterwards. For 5 lines of 240 in a box 1400 high, cut after 3,
                // the tail starts 720 lower and is max(480, 680) = 680 high.
                tail.rect.setTop(top + cut);
                tail.rect.setHeight(std::max(int(std::ceil(tail.lines.size() * item.lineSpacing)),
                                             item.rect.height() - cut));
                first.items.push_back(std::move(head));
                toRest(std::move(tail));
                anyFirst = true;
            }
            continue;
        }
        // Pictures and boxes go over whole, as does a text without a line spacing, since there is
        // nothing to part it by.
        if ((item.kind == ControlKind::Line ? top : bottomOf(item)) <= space) {
            first.items.push_back(item);
            anyFirst = true;
        } else {
            toRest(item);
        }
    }
    // A rest starting at 0 would be as tall as the band, and placeRow(), which splits the rest
    // again while it does not fit, would get no further.
    if (!anyFirst || restTop == INT_MAX || restTop <= 0)
        return std::nullopt;
    for (PlacedItem &item : rest.items)
        item.rect.translate(0, -restTop);
    first.height = space;
    rest.height = band.height - restTop;
    first.printsText = band.printsText;
    rest.printsText = band.printsText;
    return std::make_pair(std::move(first), std::move(rest));
}
