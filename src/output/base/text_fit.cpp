#include "output/base/text_fit.h"

#include "output/base/twips.h"

#include <QFontMetricsF>
#include <QTextLayout>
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

// The lines of `text` in `font` (already sized in twips) at `width`.
QStringList breakLines(const QString &text, const QFont &font, int width)
{
    QStringList lines;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        bool any = false;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(qMax(1, width));
            lines << withoutTrailingBlanks(paragraph.mid(line.textStart(), line.textLength()));
            any = true;
        }
        layout.endLayout();
        if (!any)
            lines << QString();
    }
    return lines;
}

// The text in `font` at `width`: one line when it fits there, else wrapped.
Fitted setIn(const QString &text, const QFont &font, int width)
{
    Fitted fitted;
    fitted.font = font;
    const QFont sized = twips::sizedInTwips(font);
    const QFontMetricsF metrics(sized);
    fitted.lineSpacing = metrics.lineSpacing();
    const QString single = withoutTrailingBlanks(text);
    if (!single.contains(QLatin1Char('\n')) && metrics.horizontalAdvance(single) <= width + 0.5)
        fitted.lines = QStringList{single};
    else
        fitted.lines = breakLines(text, sized, width);
    fitted.height = int(std::ceil(fitted.lines.size() * fitted.lineSpacing));
    return fitted;
}

bool fitsIn(const Fitted &fitted, int height)
{
    return fitted.lines.size() == 1 || fitted.height <= height;
}

} // namespace

Fitted fit(const QString &text, const QFont &font, const QSize &box, bool canGrow)
{
    Fitted fitted = setIn(text, font, box.width());
    if (canGrow || fitsIn(fitted, box.height()))
        return fitted;
    // The largest size, in steps below the designed one, at which the text
    // fits; found by halving, as a smaller type never takes more room.
    const double designed = font.pointSizeF();
    const double smallest = qMin(designed, SmallestPoints);
    const int steps = int(std::floor((designed - smallest) / ShrinkStep));
    QFont smaller = font;
    auto at = [&](int step) {
        smaller.setPointSizeF(step == steps ? smallest : designed - step * ShrinkStep);
        return setIn(text, smaller, box.width());
    };
    Fitted best = at(steps);
    if (!fitsIn(best, box.height())) {
        best.overflows = true;
        return best;
    }
    int fitting = steps, tooBig = 0; // the designed size did not fit
    while (fitting - tooBig > 1) {
        const int middle = (fitting + tooBig) / 2;
        Fitted tried = at(middle);
        if (fitsIn(tried, box.height())) {
            fitting = middle;
            best = tried;
        } else {
            tooBig = middle;
        }
    }
    return best;
}

} // namespace text_fit
