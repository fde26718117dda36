#include "reports/results/saved_line_match.h"

#include <algorithm>
#include <span>
#include <tuple>

namespace saved_line_match {

namespace {

using saved_results::Line;

// A description as lines are matched by it: blanks around it and runs of
// blanks inside it do not count, nor does letter case. Most descriptions
// come out as they are, without a copy.
QString keyOf(const QString &description)
{
    QString key = description.trimmed();
    if (key.contains(QLatin1String("  ")))
        key = key.simplified();
    return key.toUpper();
}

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

// A line's kind (a heading or a result line) and description as lines are
// matched by them, with its place among the shown lines (-1 for a saved line).
struct Keyed
{
    bool heading;
    QString key;
    qsizetype shown;

    friend bool operator<(const Keyed &a, const Keyed &b)
    {
        return std::tie(a.heading, a.key, a.shown) < std::tie(b.heading, b.key, b.shown);
    }
};

class Matcher
{
public:
    Matcher(const QList<Line> &saved, const QList<Shown> &shown)
        : m_saved(saved), m_shown(shown), m_order(shownOrder(saved)), m_shownFor(saved.size())
    {
        m_matched.savedOf.resize(shown.size());
        m_linesOf.reserve(shown.size());
        for (qsizetype d = 0; d < shown.size(); ++d)
            m_linesOf.append({shown.at(d).heading, keyOf(shown.at(d).description), d});
        std::sort(m_linesOf.begin(), m_linesOf.end());
        m_savedKeys.reserve(saved.size());
        for (const Line &line : saved)
            m_savedKeys.append({line.isSubHeading(), keyOf(line.description), -1});
    }

    Matched run()
    {
        for (const qsizetype s : std::as_const(m_order)) {
            const std::span<const Keyed> lines = linesOf(s);
            if (lines.size() == 1 && !m_matched.savedOf.at(lines.front().shown))
                take(s, lines.front().shown);
        }
        const QList<std::pair<qsizetype, qint64>> shifts = codeShifts();
        for (qsizetype at = 0; at < m_order.size(); ++at) {
            const qsizetype s = m_order.at(at);
            const std::span<const Keyed> lines = linesOf(s);
            if (lines.size() < 2 || !m_saved.at(s).lineCode)
                continue;
            const qint64 wanted = *m_saved.at(s).lineCode + shiftAt(shifts, at);
            for (const Keyed &line : lines)
                if (!m_matched.savedOf.at(line.shown) && m_shown.at(line.shown).lineCode == wanted) {
                    take(s, line.shown);
                    break;
                }
        }
        keepTheRest();
        return m_matched;
    }

private:
    // The shown lines of saved line `s`'s kind and description, in grid order.
    std::span<const Keyed> linesOf(qsizetype s) const
    {
        const Keyed &saved = m_savedKeys.at(s);
        const auto [first, last] = std::equal_range(m_linesOf.begin(), m_linesOf.end(), saved,
                                                    [](const Keyed &a, const Keyed &b) {
                                                        return std::tie(a.heading, a.key) < std::tie(b.heading, b.key);
                                                    });
        return {first, last};
    }

    void take(qsizetype s, qsizetype d)
    {
        m_matched.savedOf[d] = s;
        m_shownFor[s] = d;
    }

    // How far the line codes moved since the save, at each saved result
    // matched alone by its description: its place in the order, and the
    // shift. A sub-heading row carries the code of the line under it, not
    // its own.
    QList<std::pair<qsizetype, qint64>> codeShifts() const
    {
        QList<std::pair<qsizetype, qint64>> shifts;
        for (qsizetype at = 0; at < m_order.size(); ++at) {
            const Line &line = m_saved.at(m_order.at(at));
            const std::optional<qsizetype> d = m_shownFor.at(m_order.at(at));
            if (d && !line.isSubHeading() && line.lineCode && m_shown.at(*d).lineCode)
                shifts.append({at, *m_shown.at(*d).lineCode - *line.lineCode});
        }
        return shifts;
    }

    // The shift of the nearest matched line before place `at`, else of the nearest after it.
    static qint64 shiftAt(const QList<std::pair<qsizetype, qint64>> &shifts, qsizetype at)
    {
        std::optional<qint64> shift;
        for (const auto &[place, moved] : shifts) {
            if (place > at)
                return shift.value_or(moved);
            shift = moved;
        }
        return shift.value_or(0);
    }

    void keepTheRest()
    {
        qsizetype after = -1;
        for (const qsizetype s : std::as_const(m_order)) {
            if (const std::optional<qsizetype> d = m_shownFor.at(s))
                after = *d;
            else
                m_matched.keptAfter[after] << s;
        }
    }

    const QList<Line> &m_saved;
    const QList<Shown> &m_shown;
    const QList<qsizetype> m_order;
    QList<std::optional<qsizetype>> m_shownFor; // the shown line each saved line went to
    // The shown lines by kind (heading or result line) and description, then in grid order.
    QList<Keyed> m_linesOf;
    QList<Keyed> m_savedKeys; // each saved line's kind and description, as m_linesOf orders them
    Matched m_matched;
};

} // namespace

Matched match(const QList<saved_results::Line> &saved, const QList<Shown> &shown)
{
    if (saved.isEmpty()) {
        Matched none;
        none.savedOf.resize(shown.size());
        return none;
    }
    return Matcher(saved, shown).run();
}

} // namespace saved_line_match
