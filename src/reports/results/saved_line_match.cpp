#include "reports/results/saved_line_match.h"

#include "testdefs/description_match.h"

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

// What a line's key starts with: whether it is a heading or a result line.
QChar kindMark(bool heading)
{
    return heading ? QLatin1Char('H') : QLatin1Char('R');
}

// A line's key: its kind and its description.
QString keyOf(bool heading, const QString &description)
{
    return kindMark(heading) + description_match::keyOf(description);
}

} // namespace

Matched match(const QList<saved_results::Line> &saved, const QList<Shown> &shown,
              const description_match::RenamesOf &renames)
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
            then[at].kind = description_match::kindOf(line.isSubHeading(), line.normalRange.value_or(QString()),
                                                      line.unit.value_or(QString()));
        }
        for (qsizetype at = 0; at < shown.size(); ++at)
            now[at].kind = description_match::kindOf(shown.at(at).heading, shown.at(at).normalRange, shown.at(at).unit);
    }
    // A rename of a description renames its heading lines and its result lines alike.
    const QList<std::optional<qsizetype>> found = description_match::match(then, now, [&] {
        description_match::Renames keyed;
        for (const auto &[from, to] : renames())
            for (const bool heading : {true, false})
                keyed.append({kindMark(heading) + from, kindMark(heading) + to});
        return keyed;
    });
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
