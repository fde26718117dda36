#include "reports/results/saved_line_match.h"

#include "reports/results/description_match.h"

#include <algorithm>

namespace saved_line_match {

namespace {

using saved_results::Line;

// The saved lines in the order they were shown: by grid row.
QList<qsizetype> shownOrder(const QList<Line> &saved)
{
    QList<qsizetype> order;
    for (qsizetype s = 0; s < saved.size(); ++s)
        order << s;
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return saved.at(a).gridRow.value_or(0) < saved.at(b).gridRow.value_or(0);
    });
    return order;
}

// A line's key: its kind (a heading or a result line) and its description.
QString keyOf(bool heading, const QString &description)
{
    return (heading ? QLatin1Char('H') : QLatin1Char('R')) + description_match::keyOf(description);
}

} // namespace

Matched match(const QList<saved_results::Line> &saved, const QList<Shown> &shown)
{
    Matched matched;
    matched.savedOf.resize(shown.size());
    if (saved.isEmpty())
        return matched;
    const QList<qsizetype> order = shownOrder(saved);
    QList<description_match::Line> then, now;
    then.reserve(saved.size());
    // A sub-heading row carries the code of the line under it, not its own.
    for (const qsizetype s : order)
        then.append({keyOf(saved.at(s).isSubHeading(), saved.at(s).description), saved.at(s).lineCode,
                     !saved.at(s).isSubHeading()});
    now.reserve(shown.size());
    for (const Shown &line : shown)
        now.append({keyOf(line.heading, line.description), line.lineCode});
    const QList<std::optional<qsizetype>> found = description_match::match(then, now);
    // A saved line whose line is gone stays after the shown line of the saved line before it.
    qsizetype after = -1;
    for (qsizetype at = 0; at < order.size(); ++at) {
        if (const std::optional<qsizetype> d = found.at(at)) {
            matched.savedOf[*d] = order.at(at);
            after = *d;
        } else {
            matched.keptAfter[after] << order.at(at);
        }
    }
    return matched;
}

} // namespace saved_line_match
