#include "output/base/text_fit.h"

#include "output/base/twips.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>
#include <cmath>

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

// Sets one paragraph line by line, breaking at blanks only: each line takes
// as many whole words as fit in `width`. A word wider than a line stands on
// a line of its own, or, with `breakWords`, is broken between characters.
class LineBreaker
{
public:
    LineBreaker(const QFontMetricsF &metrics, int width, bool breakWords, Setting &out)
        : m_metrics(metrics), m_width(width), m_breakWords(breakWords), m_out(out)
    {
    }

    void set(const QString &paragraph)
    {
        m_text = paragraph;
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
    bool fits(qsizetype from, qsizetype to) const
    {
        return m_metrics.horizontalAdvance(m_text.mid(from, to - from)) <= m_width + 0.5;
    }

    void putLine(qsizetype from, qsizetype to)
    {
        m_out.fitted.lines << withoutTrailingBlanks(m_text.mid(from, to - from));
    }

    // Puts out as much of the text from `from` as fits on each line, broken
    // between characters (a letter with its marks stays whole); where the
    // last piece begins.
    qsizetype breakWord(qsizetype from, qsizetype to)
    {
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, m_text);
        characters.setPosition(from);
        qsizetype lineStart = from, fitEnd = from;
        for (qsizetype next = characters.toNextBoundary(); next > 0 && next <= to; next = characters.toNextBoundary()) {
            if (fits(lineStart, next) || fitEnd == lineStart) {
                fitEnd = next;
                continue;
            }
            putLine(lineStart, fitEnd);
            lineStart = fitEnd;
            fitEnd = next;
        }
        return lineStart;
    }

    const QFontMetricsF &m_metrics;
    const int m_width;
    const bool m_breakWords;
    Setting &m_out;
    QString m_text;
};

Setting breakLines(const QString &text, const QFontMetricsF &metrics, int width, bool breakWords)
{
    Setting setting;
    LineBreaker breaker(metrics, qMax(1, width), breakWords, setting);
    for (const QString &paragraph : text.split(QLatin1Char('\n')))
        breaker.set(paragraph);
    return setting;
}

// The text in `font` at `width`: one line when it fits there, else wrapped.
Setting setIn(const QString &text, const QFont &font, int width, bool breakWords)
{
    const QFont sized = twips::sizedInTwips(font);
    const QFontMetricsF metrics(sized);
    const QString single = withoutTrailingBlanks(text);
    Setting setting;
    if (!single.contains(QLatin1Char('\n')) && metrics.horizontalAdvance(single) <= width + 0.5)
        setting.fitted.lines = QStringList{single};
    else
        setting = breakLines(text, metrics, width, breakWords);
    setting.fitted.font = font;
    setting.fitted.lineSpacing = metrics.lineSpacing();
    setting.fitted.height = int(std::ceil(setting.fitted.lines.size() * setting.fitted.lineSpacing));
    return setting;
}

bool fitsIn(const Fitted &fitted, int height)
{
    return fitted.lines.size() == 1 || fitted.height <= height;
}

} // namespace

Fitted fit(const QString &text, const QFont &font, const QSize &box, bool canGrow)
{
    const auto good = [&](const Setting &s) { return !s.wordTooWide && (canGrow || fitsIn(s.fitted, box.height())); };
    const Setting asDesigned = setIn(text, font, box.width(), false);
    if (good(asDesigned))
        return asDesigned.fitted;
    // The sizes in steps below the designed one, down to the smallest.
    const double designed = font.pointSizeF();
    const double smallest = qMin(designed, SmallestPoints);
    const int steps = int(std::floor((designed - smallest) / ShrinkStep));
    QFont smaller = font;
    auto at = [&](int step, bool breakWords) {
        smaller.setPointSizeF(step == steps ? smallest : designed - step * ShrinkStep);
        return setIn(text, smaller, box.width(), breakWords);
    };
    Setting best = at(steps, false);
    if (!good(best)) {
        // Not even the smallest type keeps every word whole in the box: the
        // words too wide break there.
        best = at(steps, true);
        best.fitted.overflows = !canGrow && !fitsIn(best.fitted, box.height());
        return best.fitted;
    }
    // The largest size at which the text fits, found by halving, as a
    // smaller type never takes more room.
    int fitting = steps, tooBig = 0; // the designed size did not fit
    while (fitting - tooBig > 1) {
        const int middle = (fitting + tooBig) / 2;
        Setting tried = at(middle, false);
        if (good(tried)) {
            fitting = middle;
            best = std::move(tried);
        } else {
            tooBig = middle;
        }
    }
    return best.fitted;
}

} // namespace text_fit
