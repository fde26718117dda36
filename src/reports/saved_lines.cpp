/*
 * Decides which lines of a report are written and in what order, and trims or fills their texts.
 * walk goes down the list once and hands each heading or result to the callback.
 */
#include "reports/saved_lines.h"

#include <optional>

namespace saved_lines {

QString leftTrimmed(const QString &text)
{
    qsizetype at = 0;
    while (at < text.size() && text.at(at) == QLatin1Char(' '))
        ++at;
    return text.mid(at);
}

QString rightTrimmed(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' '))
        --n;
    return text.left(n);
}

QString blankWhenEmpty(const QString &text)
{
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

namespace {

bool isEnd(const QString &description)
{
    const QString word = description.trimmed();
    return word == QLatin1String("END") || word == QLatin1String("End") || word == QLatin1String("end");
}

} // namespace

// A Y line waits as a heading until an N line with a value follows: Y "CBC", N "HB" without a
// value, N "TLC" with 7000 gives Heading "CBC", then Result "TLC", both with the index of the
// "TLC" line. A second Y before that replaces the first, and an end line stops the walk.
void walk(const QList<Line> &lines, const std::function<void(Written kind, int line, const QString &description)> &write)
{
    std::optional<QString> pendingHeading;
    for (int index = 0; index < lines.size(); ++index) {
        const Line &line = lines.at(index);
        const QString description = blankWhenEmpty(line.description);
        if (isEnd(description))
            return;
        // Only an empty value or exactly one blank counts as none; two blanks count as a value.
        const bool hasValue = blankWhenEmpty(line.value) != QLatin1String(" ");
        const QString flag = blankWhenEmpty(line.flag);
        const QString kind = flag.trimmed();
        if (kind == QLatin1String("Y") || kind == QLatin1String("y")) {
            pendingHeading = description;
        } else if (kind == QLatin1String("N") || kind == QLatin1String("n")) {
            if (!hasValue)
                continue;
            if (pendingHeading)
                write(Written::Heading, index, *pendingHeading);
            pendingHeading.reset();
            write(Written::Result, index, description);
        } else if (leftTrimmed(flag).isEmpty() && hasValue) {
            write(Written::Result, index, description);
        }
    }
}

} // namespace saved_lines
