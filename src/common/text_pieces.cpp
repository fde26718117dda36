#include "common/text_pieces.h"

#include <QList>
#include <algorithm>
#include <optional>
#include <QTextBoundaryFinder>

namespace text_pieces {

namespace {

// The places between characters, from 0 to the text's length.
QList<qsizetype> characterBounds(const QString &text)
{
    QList<qsizetype> bounds;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = 0; at >= 0; at = finder.toNextBoundary())
        bounds << at;
    return bounds;
}

// Where the piece starting at `start` ends, and where the next one begins.
struct Cut
{
    qsizetype end = 0;
    qsizetype next = 0;
};

Cut cutAfter(const QString &text, const QList<qsizetype> &bounds, qsizetype start, qsizetype limit, AtBlank atBlank)
{
    const qsizetype furthest = start + limit;
    std::optional<Cut> character;
    // From the last place a piece may reach (a dropped blank may stand just
    // beyond the limit) back to the piece's start.
    auto k = std::upper_bound(bounds.begin(), bounds.end(), furthest + 1) - bounds.begin() - 1;
    for (; k > 0 && bounds.at(k) > start; --k) {
        const qsizetype at = bounds.at(k);
        const bool blankBefore = text.at(at - 1) == QLatin1Char(' ');
        if (at <= furthest) {
            if (atBlank == AtBlank::Kept && blankBefore)
                return {at, at};
            if (!character)
                character = Cut{at, at};
        }
        // The blank dropped is a character of its own: the piece ends before it.
        if (atBlank == AtBlank::Dropped && blankBefore && bounds.at(k - 1) == at - 1 && at - 1 > start)
            return {at - 1, at};
    }
    if (character)
        return *character;
    // One character longer than the limit: parted between code points.
    qsizetype end = furthest;
    if (text.at(end - 1).isHighSurrogate())
        --end;
    return {end, end};
}

} // namespace

QStringList split(const QString &text, qsizetype limit, AtBlank atBlank)
{
    if (text.size() <= limit)
        return {text};
    const QList<qsizetype> bounds = characterBounds(text);
    QStringList pieces;
    qsizetype start = 0;
    while (text.size() - start > limit) {
        const Cut cut = cutAfter(text, bounds, start, limit, atBlank);
        pieces << text.mid(start, cut.end - start);
        start = cut.next;
    }
    pieces << text.mid(start);
    return pieces;
}

QString join(const QStringList &pieces)
{
    return pieces.join(QString());
}

} // namespace text_pieces
