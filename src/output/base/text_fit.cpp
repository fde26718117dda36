#include "output/base/text_fit.h"

#include "output/base/twips.h"

#include <QBitArray>
#include <QFontMetricsF>
#include <QHash>
#include <QList>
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

// How many of one mark make a run of marks a rule or a leader typed into
// a text: dashes, underscores, equals signs, dots, stars, any mark that is
// neither a letter, a digit nor a blank, alone or mixed ("-.-.-.").
constexpr int RuleMarks = 3;

bool isMark(QChar c)
{
    return c.isPunct() || c.isSymbol();
}

// The marks of the run of marks from `from` to `to` of `text` that make a
// rule or a leader of it: where the run holds RuleMarks or more of one
// mark, each mark it holds twice or more; a mark it holds once is not the
// rule's own but a bracket or a sign of the word or the figure beside it.
// Empty where the run is no rule.
QList<qsizetype> marksOfRule(const QString &text, qsizetype from, qsizetype to)
{
    QHash<QChar, int> counts;
    int most = 0;
    for (qsizetype at = from; at < to; ++at)
        most = qMax(most, ++counts[text.at(at)]);
    QList<qsizetype> marks;
    if (most >= RuleMarks)
        for (qsizetype at = from; at < to; ++at)
            if (counts.value(text.at(at)) > 1)
                marks << at;
    return marks;
}

// The characters of `text` that are marks of a rule or a leader, beside
// which a line may break in any type (marksOfRule()): of a word that is a
// run of marks alone, and of a word wider than `width` even in `smallest`,
// such as a word, a leader and a figure typed without a blank. Marks that
// end or begin a word that stands whole in the smallest type are part of it
// and break only as its letters do.
QBitArray ruleMarks(const QString &text, const QFontMetricsF &smallest, int width)
{
    QBitArray marks(text.size());
    const qsizetype size = text.size();
    for (qsizetype wordStart = 0; wordStart < size;) {
        if (text.at(wordStart).isSpace()) {
            ++wordStart;
            continue;
        }
        qsizetype wordEnd = wordStart;
        while (wordEnd < size && !text.at(wordEnd).isSpace())
            ++wordEnd;
        QList<qsizetype> ofRules;
        bool marksAlone = true;
        for (qsizetype at = wordStart; at < wordEnd;) {
            qsizetype end = at;
            while (end < wordEnd && isMark(text.at(end)))
                ++end;
            marksAlone = marksAlone && end == wordEnd;
            ofRules << marksOfRule(text, at, end);
            at = qMax(end, at + 1);
        }
        if (!ofRules.isEmpty()
            && (marksAlone || smallest.horizontalAdvance(text.mid(wordStart, wordEnd - wordStart)) > width + 0.5))
            for (const qsizetype at : ofRules)
                marks.setBit(at);
        wordStart = wordEnd;
    }
    return marks;
}

// Sets one paragraph line by line: each line takes as many whole words as
// fit in its width. A word wider than a line stands on a line of its own,
// broken where its line is full beside a mark of a rule or leader inside it
// (ruleMarks()), and, with `breakWords`, after a hyphen or a slash inside it
// where its pieces fit a line, else between characters.
class LineBreaker
{
public:
    LineBreaker(const QFontMetricsF &metrics, const LineWidths &widths, const QBitArray &ruleMarks, bool breakWords,
                Setting &out)
        : m_metrics(metrics), m_widths(widths), m_ruleMarks(ruleMarks), m_breakWords(breakWords), m_out(out)
    {
    }

    // Sets the paragraph that begins at `offset` of the text.
    void set(const QString &paragraph, qsizetype offset)
    {
        m_text = paragraph;
        m_offset = offset;
        m_characters = QTextBoundaryFinder(QTextBoundaryFinder::Grapheme, paragraph);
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

    // Puts out a line that ends inside a word, at `to`: the word is broken
    // there unless the line breaks beside a rule or leader.
    void putPartOfWord(qsizetype from, qsizetype to)
    {
        putLine(from, to);
        m_out.fitted.wordBroken = m_out.fitted.wordBroken || !besideRule(to);
    }

    // Whether the character at `at` is a mark of a rule or leader (ruleMarks()).
    bool inRule(qsizetype at) const { return at >= 0 && at < m_text.size() && m_ruleMarks.testBit(m_offset + at); }

    // Whether a line may break before `at`, inside a word, beside a rule or
    // leader: between two of its marks, or between it and a letter or digit
    // of the word or the figure it stands between. A bracket or a sign
    // beside it stays with its word or figure.
    bool besideRule(qsizetype at) const
    {
        const bool ruleBefore = inRule(at - 1), ruleAfter = inRule(at);
        return (ruleBefore && (ruleAfter || m_text.at(at).isLetterOrNumber()))
               || (ruleAfter && m_text.at(at - 1).isLetterOrNumber());
    }

    // Where the part of a word from `from` ends that a rule or leader ends,
    // before `to`: at its next mark, else at `to`.
    qsizetype partEnd(qsizetype from, qsizetype to) const
    {
        while (from < to && !inRule(from))
            ++from;
        return from;
    }

    // Where the piece of a word that begins at `at`, on a line that begins
    // at `lineStart`, ends: beside the next mark of a rule or leader inside
    // the word, or, where words may break, after the next hyphen or slash
    // inside it, with any that follow it, that leaves two letters or digits
    // at least on the line before it and in the rest of its part after it
    // ("p-" / "NITROPHENOL" or "ANTI-" / "D" would part one letter from its
    // word); else at the word's end `to`.
    qsizetype pieceEnd(qsizetype at, qsizetype lineStart, qsizetype to)
    {
        for (qsizetype end = at + 1; end < to; ++end) {
            if (besideRule(end))
                return end;
            if (m_breakWords && isBreakMark(m_text.at(end - 1)) && !isBreakMark(m_text.at(end))
                && lettersOrDigits(lineStart, end, 2) == 2 && lettersOrDigits(end, partEnd(end, to), 2) == 2)
                return end;
        }
        return to;
    }

    // Whether a line that goes on with the word at `at` (it ends at `to`)
    // begins well: with the marks of a rule or leader, or with two letters
    // or digits before any hyphen or slash.
    bool beginsWell(qsizetype at, qsizetype to)
    {
        return inRule(at) || lettersOrDigits(at, firstBreakMark(at, to), 2) == 2;
    }

    static bool isBreakMark(QChar c)
    {
        return c == QLatin1Char('-') || c == QLatin1Char('/') || c == QChar(0x2010) || c == QChar(0x2013);
    }

    // Puts out the word from `from` to `to` line by line, each line as many
    // of its pieces (pieceEnd()) as fit, so that a rule or leader fills its
    // lines, but no more than the last after which the next line begins
    // well (beginsWell()) where there is one: "ANTI-A/" / "ANTI-B/ANTI-D"
    // rather than "ANTI-A/ANTI-" / "B/ANTI-D". A piece wider than a line is
    // broken between characters where words may break; else it stands on a
    // line of its own, a word too wide. Where the last line begins, which
    // the words after it may go on.
    qsizetype breakWord(qsizetype from, qsizetype to)
    {
        qsizetype lineStart = from, fitEnd = from, wellEnd = from;
        for (qsizetype at = from; at < to;) {
            const qsizetype end = pieceEnd(at, lineStart, to);
            if (fits(lineStart, end)) {
                fitEnd = at = end;
                if (end < to && beginsWell(end, to))
                    wellEnd = end;
            } else if (fitEnd > lineStart) { // the piece begins the next line
                const qsizetype lineEnd = wellEnd > lineStart ? wellEnd : fitEnd;
                putPartOfWord(lineStart, lineEnd);
                lineStart = fitEnd = at = lineEnd;
            } else {
                if (m_breakWords)
                    lineStart = breakBetweenCharacters(lineStart, end);
                else
                    m_out.wordTooWide = true;
                fitEnd = at = end;
            }
        }
        return lineStart;
    }

    // Puts out as much of the piece of a word from `from` to `to` as fits on
    // each line, broken between characters (a letter with its marks stays
    // whole); where the last line of it begins. A line that goes on with
    // it begins with two letters or digits, whatever punctuation stands
    // beside them, before any hyphen or slash: no line begins with the
    // hyphen or slash that may end the piece (pieceEnd()), which would read
    // as a minus, nor holds one letter alone or with a mark ("N", "L-GREEN",
    // "H)"), which would read as a letter apart from its word. A piece of
    // marks alone breaks where its line is full.
    qsizetype breakBetweenCharacters(qsizetype from, qsizetype to)
    {
        qsizetype lineStart = from, fitEnd = from;
        for (qsizetype next = nextCharacter(from); next > 0 && next <= to; next = nextCharacter(next)) {
            if (fits(lineStart, next) || fitEnd == lineStart) {
                fitEnd = next;
                continue;
            }
            const qsizetype lineEnd = endLeavingTwo(fitEnd, lineStart, to);
            putPartOfWord(lineStart, lineEnd);
            lineStart = lineEnd;
            fitEnd = next;
        }
        return lineStart;
    }

    // Where a line of the piece that ends at `to` ends instead of at `at`
    // (it begins at `lineStart`): before as many of its characters as let
    // the rest of the piece begin with two letters or digits before any
    // hyphen or slash, while the line keeps one; at `at` where the line
    // holds no letter or digit to take down.
    qsizetype endLeavingTwo(qsizetype at, qsizetype lineStart, qsizetype to)
    {
        if (lettersOrDigits(lineStart, at, 1) == 0)
            return at;
        qsizetype end = at;
        while (!beginsWell(end, to)) {
            const qsizetype before = previousCharacter(end);
            if (before <= lineStart)
                return end;
            end = before;
        }
        return end;
    }

    // How many characters (a letter with its marks is one) from `from` to
    // `to` are letters or digits, counted up to `enough`.
    int lettersOrDigits(qsizetype from, qsizetype to, int enough)
    {
        int count = 0;
        for (qsizetype at = from; at >= 0 && at < to && count < enough; at = nextCharacter(at))
            count += isLetterOrDigit(at) ? 1 : 0;
        return count;
    }

    // Where the first hyphen or slash from `from` on stands, before `to`;
    // else `to`.
    qsizetype firstBreakMark(qsizetype from, qsizetype to) const
    {
        while (from < to && !isBreakMark(m_text.at(from)))
            ++from;
        return from;
    }

    bool isLetterOrDigit(qsizetype at) const
    {
        return QChar::isLetterOrNumber(QStringView(m_text).mid(at, 2).toUcs4().front());
    }

    qsizetype nextCharacter(qsizetype at)
    {
        m_characters.setPosition(at);
        return m_characters.toNextBoundary();
    }

    qsizetype previousCharacter(qsizetype at)
    {
        m_characters.setPosition(at);
        return m_characters.toPreviousBoundary();
    }

    const QFontMetricsF &m_metrics;
    const LineWidths &m_widths;
    const QBitArray &m_ruleMarks; // of the whole text (ruleMarks())
    const bool m_breakWords;
    Setting &m_out;
    QString m_text;
    qsizetype m_offset = 0; // where the paragraph being set begins in the text
    QTextBoundaryFinder m_characters; // of the paragraph being set
    bool m_paragraphBegins = true; // the next line put out is the paragraph's first
};

Setting breakLines(const QString &text, const QFontMetricsF &metrics, const LineWidths &widths,
                   const QBitArray &ruleMarks, bool breakWords)
{
    Setting setting;
    LineBreaker breaker(metrics, widths, ruleMarks, breakWords, setting);
    qsizetype offset = 0;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        breaker.set(paragraph, offset);
        offset += paragraph.size() + 1;
    }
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
// its lines lower down as wide as `below` lets them, breaking beside the
// marks of its rules and leaders (ruleMarks()) in any type.
Setting setIn(const QString &text, const QFont &font, int width, const QBitArray &ruleMarks, bool breakWords,
              const RoomBelow &below)
{
    const QFontMetricsF metrics(twips::sizedInTwips(font));
    const QString single = withoutTrailingBlanks(text);
    Setting setting;
    if (!single.contains(QLatin1Char('\n')) && metrics.horizontalAdvance(single) <= width + 0.5) {
        setting.fitted.lines = QStringList{single};
        setting.fitted.beginsParagraph = {true};
    } else {
        setting = breakLines(text, metrics, LineWidths(width, below, metrics.lineSpacing()), ruleMarks, breakWords);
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
    const QBitArray marks = ruleMarks(text, QFontMetricsF(twips::sizedInTwips(sizes.at(sizes.last()))), box.width());
    const auto setAt = [&](const QFont &sized) { return setIn(text, sized, box.width(), marks, false, below); };
    const auto good = [&](const Setting &s) { return !s.wordTooWide && (canGrow || fitsIn(s.fitted, box.height())); };
    if (auto fitting = largestGood(sizes, setAt, good))
        return fitting->fitted;
    // Not even the smallest type keeps every word whole in the box: the
    // words too wide break there.
    Setting broken = setIn(text, sizes.at(sizes.last()), box.width(), marks, true, below);
    broken.fitted.overflows = !canGrow && !fitsIn(broken.fitted, box.height());
    return broken.fitted;
}

} // namespace text_fit
