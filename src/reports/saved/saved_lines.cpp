/*
 * Walks report lines once, in order, and passes the rows to be written to a callback, keeping at
 * most one heading in hand.
 */
#include "reports/saved/saved_lines.h"

#include "common/blanks.h"
#include <optional>

namespace saved_lines {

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

void walk(const QList<Line> &lines, const std::function<void(Written kind, int line, const QString &description)> &write)
{
    std::optional<QString> pendingHeading;
    for (int index = 0; index < lines.size(); ++index) {
        const Line &line = lines.at(index);
        const QString description = blankWhenEmpty(line.description);
        // A heading still waiting here, or when the lines run out, is never written.
        if (isEnd(description))
            return;
        // Only an empty cell or exactly one blank counts as no value; two blanks count as one.
        const bool hasValue = blankWhenEmpty(line.value) != QLatin1String(" ");
        const QString flag = blankWhenEmpty(line.flag);
        const QString kind = flag.trimmed();
        if (kind == QLatin1String("Y") || kind == QLatin1String("y")) {
            pendingHeading = description;
        } else if (kind == QLatin1String("N") || kind == QLatin1String("n")) {
            // The heading stays pending for the next "N" line.
            if (!hasValue)
                continue;
            if (pendingHeading)
                write(Written::Heading, index, *pendingHeading);
            pendingHeading.reset();
            write(Written::Result, index, description);
        } else if (blanks::withoutLeading(flag).isEmpty() && hasValue) {
            // A result with a blank mark leaves a pending heading waiting.
            write(Written::Result, index, description);
        }
    }
}

} // namespace saved_lines
