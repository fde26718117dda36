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

// What a line found by its line code must share with the saved line: a
// heading is a heading; a result line has the range and unit it was saved with.
QString kindOf(bool heading, const QString &normalRange, const QString &unit)
{
    if (heading)
        return QStringLiteral("H");
    return u'R' + description_match::keyOf(normalRange) + u'\x1f' + description_match::keyOf(unit);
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
    for (const qsizetype s : order) {
        const saved_results::Line &line = saved.at(s);
        // A line kept without its line was saved without a code.
        const std::optional<qint64> code = line.lineCode > 0 ? line.lineCode : std::nullopt;
        then.append({keyOf(line.isSubHeading(), line.description), code, !line.isSubHeading(), QString()});
    }
    now.reserve(shown.size());
    for (const Shown &line : shown)
        now.append({keyOf(line.heading, line.description), line.lineCode, true, QString()});
    // The kinds tell apart only lines found by their line codes, those of a
    // saved line whose description no shown line keeps: taken only for them.
    const bool renamed = std::any_of(then.begin(), then.end(), [&](const description_match::Line &was) {
        return std::none_of(now.begin(), now.end(),
                            [&](const description_match::Line &is) { return is.key == was.key; });
    });
    if (renamed) {
        for (qsizetype at = 0; at < order.size(); ++at) {
            const saved_results::Line &line = saved.at(order.at(at));
            then[at].kind = kindOf(line.isSubHeading(), line.normalRange.value_or(QString()), line.unit.value_or(QString()));
        }
        for (qsizetype at = 0; at < shown.size(); ++at)
            now[at].kind = kindOf(shown.at(at).heading, shown.at(at).normalRange, shown.at(at).unit);
    }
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
