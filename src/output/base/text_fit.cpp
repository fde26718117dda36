#include "output/base/text_fit.h"

#include "output/base/twips.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <cmath>
#include <optional>

namespace text_fit {

namespace {

constexpr double ShrinkStep = 0.25; // points

QString withoutTrailingBlanks(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

// A text set at one size: its lines, and whether a word of it stands wider
// than the box.
struct Setting
{
    Fitted fitted;
    bool wordTooWide = false;
};

// The width each line of a text may take: the box's, or more lower down,
// as far as the texts beside it let it reach.
class LineWidths
{
public:
    LineWidths(int width, const RoomBelow &below, double lineSpacing)
        : m_width(qMax(1, width)), m_below(below), m_lineSpacing(lineSpacing)
    {
    }

    int at(qsizetype line) const
    {
        if (m_below.beside.isEmpty())
            return m_width;
        const double top = line * m_lineSpacing + 0.5;
        int width = m_below.edge;
        for (const Beside &beside : m_below.beside)
            if (top < beside.foot)
                width = qMin(width, top >= beside.lastLineMiddle ? beside.clearOfIt : beside.besideIt);
        return qMax(m_width, width);
    }

private:
    int m_width;
    RoomBelow m_below;
    double m_lineSpacing;
};

// Sets one paragraph line by line, breaking at blanks only: each line takes
// as many whole words as fit in its width. A word wider than a line stands
// on a line of its own, or, with `breakWords`, is broken: after a hyphen or
// a slash inside it where its pieces fit a line, else between characters.
class LineBreaker
{
public:
    LineBreaker(const QFontMetricsF &metrics, const LineWidths &widths, bool breakWords, Setting &out)
        : m_metrics(metrics), m_widths(widths), m_breakWords(breakWords), m_out(out)
    {
    }

    void set(const QString &paragraph)
    {
        m_text = paragraph;
        m_paragraphBegins = true;
        qsizetype lineStart = 0, fitEnd = -1, at = 0;
        const qsizetype size = paragraph.size();
        bool any = false;
        while (true) {
            qsizetype wordStart = at;
            while (wordStart < size && paragraph.at(wordStart).isSpace())
                ++wordStart;
            if (wordStart == size)
                break;
            qsizetype wordEnd = wordStart;
            while (wordEnd < size && !paragraph.at(wordEnd).isSpace())
                ++wordEnd;
            if (fitEnd < 0 && any) // a line after the first begins with its word
                lineStart = wordStart;
            if (fits(lineStart, wordEnd)) {
                fitEnd = wordEnd;
                at = wordEnd;
                continue;
            }
            if (fitEnd > lineStart) { // the word begins the next line
                putLine(lineStart, fitEnd);
                any = true;
                lineStart = wordStart;
                fitEnd = -1;
                continue;
            }
            // The word alone is wider than a line.
            any = true;
            if (!m_breakWords) {
                m_out.wordTooWide = true;
                putLine(lineStart, wordEnd);
                fitEnd = -1;
                at = wordEnd;
                continue;
            }
            lineStart = breakWord(lineStart, wordEnd);
            fitEnd = wordEnd;
            at = wordEnd;
        }
        if (fitEnd > lineStart || !any)
            putLine(lineStart, size);
    }

private:
    // Whether the text from `from` to `to` fits the line being set.
    bool fits(qsizetype from, qsizetype to) const
    {
        return m_metrics.horizontalAdvance(m_text.mid(from, to - from)) <= m_widths.at(m_out.fitted.lines.size()) + 0.5;
    }

    void putLine(qsizetype from, qsizetype to)
    {
        m_out.fitted.lines << withoutTrailingBlanks(m_text.mid(from, to - from));
        m_out.fitted.beginsParagraph << m_paragraphBegins;
        m_paragraphBegins = false;
    }

    // Where the piece of a word that begins at `from` ends: after the next
    // hyphen or slash inside the word, with any that follow it, else at the
    // word's end `to`.
    qsizetype pieceEnd(qsizetype from, qsizetype to) const
    {
        for (qsizetype at = from + 1; at + 1 < to; ++at) {
            if (!isBreakMark(m_text.at(at)))
                continue;
            while (at + 1 < to && isBreakMark(m_text.at(at + 1)))
                ++at;
            return at + 1;
        }
        return to;
    }

    static bool isBreakMark(QChar c)
    {
        return c == QLatin1Char('-') || c == QLatin1Char('/') || c == QChar(0x2010) || c == QChar(0x2013);
    }

    // Puts out the word from `from` to `to` line by line, each line as many
    // of its pieces (pieceEnd()) as fit; a piece wider than a line is broken
    // between characters. Where the last line begins, which the words after
    // it may go on.
    qsizetype breakWord(qsizetype from, qsizetype to)
    {
        qsizetype lineStart = from, fitEnd = from;
        for (qsizetype at = from; at < to;) {
            const qsizetype end = pieceEnd(at, to);
            if (fits(lineStart, end)) {
                fitEnd = at = end;
            } else if (fitEnd > lineStart) { // the piece begins the next line
                putLine(lineStart, fitEnd);
                lineStart = fitEnd;
            } else {
                lineStart = breakBetweenCharacters(lineStart, end);
                fitEnd = at = end;
            }
        }
        m_out.fitted.wordBroken = m_out.fitted.wordBroken || lineStart != from;
        return lineStart;
    }

    // Puts out as much of the piece of a word from `from` to `to` as fits on
    // each line, broken between characters (a letter with its marks stays
    // whole); where the last line of it begins. Its last line holds two
    // letters or digits at least, whatever punctuation stands beside them:
    // no line begins with the hyphen or slash that may end the piece
    // (pieceEnd()), which would read as a minus, nor holds one letter alone
    // or with a mark ("N", "L-GREEN", "H)"), which would read as a letter
    // apart from its word.
    qsizetype breakBetweenCharacters(qsizetype from, qsizetype to)
    {
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, m_text);
        characters.setPosition(from);
        qsizetype lineStart = from, fitEnd = from;
        for (qsizetype next = characters.toNextBoundary(); next > 0 && next <= to; next = characters.toNextBoundary()) {
            if (fits(lineStart, next) || fitEnd == lineStart) {
                fitEnd = next;
                continue;
            }
            const qsizetype lineEnd = endLeavingTwo(fitEnd, lineStart, to);
            putLine(lineStart, lineEnd);
            lineStart = lineEnd;
            fitEnd = next;
        }
        return lineStart;
    }

    // Where a line of the piece that ends at `to` ends instead of at `at`
    // (it begins at `lineStart`): before as many of its characters as leave
    // two letters or digits at least after it in the piece, while the line
    // keeps one.
    qsizetype endLeavingTwo(qsizetype at, qsizetype lineStart, qsizetype to) const
    {
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, m_text);
        qsizetype end = at;
        int after = lettersOrDigits(end, to);
        while (after < 2) {
            characters.setPosition(end);
            const qsizetype before = characters.toPreviousBoundary();
            if (before <= lineStart)
                return end;
            after += lettersOrDigits(before, end);
            end = before;
        }
        return end;
    }

    // How many characters (a letter with its marks is one) from `from` to
    // `to` are letters or digits.
    int lettersOrDigits(qsizetype from, qsizetype to) const
    {
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, m_text);
        characters.setPosition(from);
        int count = 0;
        for (qsizetype at = from; at >= 0 && at < to; at = characters.toNextBoundary())
            count += QChar::isLetterOrNumber(QStringView(m_text).mid(at, 2).toUcs4().front()) ? 1 : 0;
        return count;
    }

    const QFontMetricsF &m_metrics;
    const LineWidths &m_widths;
    const bool m_breakWords;
    Setting &m_out;
    QString m_text;
    bool m_paragraphBegins = true; // the next line put out is the paragraph's first
};

Setting breakLines(const QString &text, const QFontMetricsF &metrics, const LineWidths &widths, bool breakWords)
{
    Setting setting;
    LineBreaker breaker(metrics, widths, breakWords, setting);
    for (const QString &paragraph : text.split(QLatin1Char('\n')))
        breaker.set(paragraph);
    return setting;
}

// Fills in what the lines of a setting take in `font`.
Setting measured(Setting setting, const QFont &font, const QFontMetricsF &metrics)
{
    Fitted &fitted = setting.fitted;
    fitted.font = font;
    fitted.lineSpacing = metrics.lineSpacing();
    fitted.height = int(std::ceil(fitted.lines.size() * fitted.lineSpacing));
    double widest = 0;
    for (const QString &line : fitted.lines)
        widest = qMax(widest, metrics.horizontalAdvance(line));
    fitted.width = int(std::ceil(widest));
    return setting;
}

// The text in `font` at `width`: one line when it fits there, else wrapped,
// its lines lower down as wide as `below` lets them.
Setting setIn(const QString &text, const QFont &font, int width, bool breakWords, const RoomBelow &below)
{
    const QFontMetricsF metrics(twips::sizedInTwips(font));
    const QString single = withoutTrailingBlanks(text);
    Setting setting;
    if (!single.contains(QLatin1Char('\n')) && metrics.horizontalAdvance(single) <= width + 0.5) {
        setting.fitted.lines = QStringList{single};
        setting.fitted.beginsParagraph = {true};
    } else {
        setting = breakLines(text, metrics, LineWidths(width, below, metrics.lineSpacing()), breakWords);
    }
    return measured(std::move(setting), font, metrics);
}

// The text on one line in `font`, however wide.
Setting setOnOneLine(const QString &text, const QFont &font)
{
    Setting setting;
    setting.fitted.lines = QStringList{withoutTrailingBlanks(text)};
    setting.fitted.beginsParagraph = {true};
    return measured(std::move(setting), font, QFontMetricsF(twips::sizedInTwips(font)));
}

bool fitsIn(const Fitted &fitted, int height)
{
    return fitted.lines.size() == 1 || fitted.height <= height;
}

// The sizes a text may print in: its font's own, or the smallest when that
// is smaller, then in steps down to the smallest.
class Sizes
{
public:
    explicit Sizes(const QFont &font)
        : m_font(font), m_largest(qMax(font.pointSizeF(), SmallestPoints)),
          m_last(int(std::floor((m_largest - SmallestPoints) / ShrinkStep)))
    {
    }

    int last() const { return m_last; } // the step of the smallest size

    QFont at(int step) const
    {
        QFont font = m_font;
        if (step == 0 && m_largest == m_font.pointSizeF())
            return font;
        font.setPointSizeF(step == m_last ? SmallestPoints : m_largest - step * ShrinkStep);
        return font;
    }

private:
    QFont m_font;
    double m_largest;
    int m_last;
};

// The setting in the largest size that `good` takes; nothing when not even
// the smallest does. Found by halving, as a smaller type never takes more
// room.
template <typename SetAt, typename Good>
std::optional<Setting> largestGood(const Sizes &sizes, SetAt setAt, Good good)
{
    Setting best = setAt(sizes.at(0));
    if (good(best))
        return best;
    best = setAt(sizes.at(sizes.last()));
    if (!good(best))
        return std::nullopt;
    int fitting = sizes.last(), tooBig = 0;
    while (fitting - tooBig > 1) {
        const int middle = (fitting + tooBig) / 2;
        Setting tried = setAt(sizes.at(middle));
        if (good(tried)) {
            fitting = middle;
            best = std::move(tried);
        } else {
            tooBig = middle;
        }
    }
    return best;
}

Fitted fitFigure(const QString &text, const Sizes &sizes, int width)
{
    const auto setAt = [&](const QFont &font) { return setOnOneLine(text, font); };
    if (auto fitting = largestGood(sizes, setAt, [&](const Setting &s) { return s.fitted.width <= width + 0.5; }))
        return fitting->fitted;
    Fitted smallest = setAt(sizes.at(sizes.last())).fitted;
    smallest.overflows = true;
    return smallest;
}

} // namespace

bool isFigure(const QString &text)
{
    static const QRegularExpression figure(QStringLiteral("^\\s*[-+]?(\\d[\\d,]*(\\.\\d*)?|\\.\\d+)\\s*$"));
    return figure.match(text).hasMatch();
}

namespace {

// The width of the widest of the parts of `text` that `separator` parts.
int widestPart(const QString &text, const QFont &font, const QRegularExpression &separator)
{
    const QFontMetricsF metrics(twips::sizedInTwips(Sizes(font).at(0)));
    double widest = 0;
    for (const QString &part : text.split(separator, Qt::SkipEmptyParts))
        widest = qMax(widest, metrics.horizontalAdvance(withoutTrailingBlanks(part)));
    return int(std::ceil(widest));
}

} // namespace

int widestWord(const QString &text, const QFont &font)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return widestPart(text, font, blanks);
}

int widestLine(const QString &text, const QFont &font)
{
    static const QRegularExpression lineFeeds(QStringLiteral("\n"));
    return widestPart(text, font, lineFeeds);
}

int blankWidth(const QFont &font)
{
    return int(std::ceil(QFontMetricsF(twips::sizedInTwips(Sizes(font).at(0))).horizontalAdvance(QLatin1Char(' '))));
}

Fitted fit(const QString &text, const QFont &font, const QSize &box, bool canGrow, const RoomBelow &below)
{
    const Sizes sizes(font);
    if (isFigure(text))
        return fitFigure(text, sizes, box.width());
    const auto setAt = [&](const QFont &sized) { return setIn(text, sized, box.width(), false, below); };
    const auto good = [&](const Setting &s) { return !s.wordTooWide && (canGrow || fitsIn(s.fitted, box.height())); };
    if (auto fitting = largestGood(sizes, setAt, good))
        return fitting->fitted;
    // Not even the smallest type keeps every word whole in the box: the
    // words too wide break there.
    Setting broken = setIn(text, sizes.at(sizes.last()), box.width(), true, below);
    broken.fitted.overflows = !canGrow && !fitsIn(broken.fitted, box.height());
    return broken.fitted;
}

} // namespace text_fit
