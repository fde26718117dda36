#include "reports/results/saved_line_match.h"

#include <QHash>
#include <algorithm>
#include <array>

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

class Matcher
{
public:
    Matcher(const QList<Line> &saved, const QList<Shown> &shown)
        : m_saved(saved), m_shown(shown), m_order(shownOrder(saved)), m_shownFor(saved.size())
    {
        m_matched.savedOf.resize(shown.size());
        for (qsizetype d = 0; d < shown.size(); ++d)
            m_linesOf[shown.at(d).heading][keyOf(shown.at(d).description)] << d;
        for (const Line &line : saved)
            m_savedKeys.append({line.isSubHeading(), keyOf(line.description)});
    }

    Matched run()
    {
        for (const qsizetype s : std::as_const(m_order)) {
            const QList<qsizetype> lines = linesOf(s);
            if (lines.size() == 1 && !m_matched.savedOf.at(lines.first()))
                take(s, lines.first());
        }
        const QList<std::pair<qsizetype, qint64>> shifts = codeShifts();
        for (qsizetype at = 0; at < m_order.size(); ++at) {
            const qsizetype s = m_order.at(at);
            const QList<qsizetype> lines = linesOf(s);
            if (lines.size() < 2 || !m_saved.at(s).lineCode)
                continue;
            const qint64 wanted = *m_saved.at(s).lineCode + shiftAt(shifts, at);
            for (const qsizetype d : lines)
                if (!m_matched.savedOf.at(d) && m_shown.at(d).lineCode == wanted) {
                    take(s, d);
                    break;
                }
        }
        keepTheRest();
        return m_matched;
    }

private:
    QList<qsizetype> linesOf(qsizetype s) const
    {
        const auto &[heading, key] = m_savedKeys.at(s);
        return m_linesOf[heading].value(key);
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
    // The shown lines of each description: [0] of result lines, [1] of headings.
    std::array<QHash<QString, QList<qsizetype>>, 2> m_linesOf;
    QList<std::pair<bool, QString>> m_savedKeys; // each saved line's, as m_linesOf keys it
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
