#include "testdefs/description_match.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>

namespace description_match {

namespace {

using Places = QList<qsizetype>;

// The places of `lines` by key, each key's in their order.
QHash<QString, Places> placesByKey(const QList<Line> &lines)
{
    QHash<QString, Places> places;
    for (qsizetype at = 0; at < lines.size(); ++at)
        places[lines.at(at).key] << at;
    return places;
}

// Pairs each of `few` items with one of `many` (few <= many), in their
// order, at the least cost: for each of the few, the index among the many it
// takes. Among pairings of one cost, the earlier of the many are taken.
template <typename Cost>
QList<qsizetype> pairInOrder(qsizetype few, qsizetype many, const Cost &cost)
{
    constexpr qint64 None = std::numeric_limits<qint64>::max() / 4;
    // least[i][j]: the least cost of pairing the first i of the few among the first j of the many.
    QList<QList<qint64>> least(few + 1, QList<qint64>(many + 1, None));
    for (qsizetype j = 0; j <= many; ++j)
        least[0][j] = 0;
    for (qsizetype i = 1; i <= few; ++i)
        for (qsizetype j = i; j <= many; ++j)
            least[i][j] = std::min(least[i][j - 1], least[i - 1][j - 1] + cost(i - 1, j - 1));
    QList<qsizetype> paired(few);
    for (qsizetype i = few, j = many; i > 0; --j) {
        if (j > i && least[i][j] == least[i][j - 1])
            continue;
        paired[i - 1] = j - 1;
        --i;
    }
    return paired;
}

class Matcher
{
public:
    // `renames`: how a line whose key no line keeps now is found: as the
    // line its key was renamed to.
    Matcher(const QList<Line> &then, const QList<Line> &now, const RenamesOf &renames)
        : m_then(then), m_now(now), m_renamesOf(renames), m_nowByKey(placesByKey(now)), m_nowOf(then.size()),
          m_taken(now.size(), false)
    {
    }

    QList<std::optional<qsizetype>> run()
    {
        // A line alone of its description now is taken by the first line of that description then.
        for (qsizetype at = 0; at < m_then.size(); ++at) {
            const Places &places = m_nowByKey.value(m_then.at(at).key);
            if (places.size() == 1 && !m_taken.at(places.front()))
                take(at, places.front());
        }
        measureShifts();
        const QHash<QString, Places> thenByKey = placesByKey(m_then);
        for (auto key = m_nowByKey.cbegin(); key != m_nowByKey.cend(); ++key)
            if (key.value().size() > 1 && thenByKey.contains(key.key()))
                pairOfOneDescription(thenByKey.value(key.key()), key.value());
        findRenamed(thenByKey);
        return m_nowOf;
    }

private:
    void take(qsizetype then, qsizetype now)
    {
        m_nowOf[then] = now;
        m_taken[now] = true;
    }

    // How far the line codes moved, at each line found alone by its description.
    void measureShifts()
    {
        for (qsizetype at = 0; at < m_then.size(); ++at) {
            const Line &line = m_then.at(at);
            const std::optional<qsizetype> now = m_nowOf.at(at);
            if (now && line.measures && line.lineCode && m_now.at(*now).lineCode)
                m_shifts.append({at, *m_now.at(*now).lineCode - *line.lineCode});
        }
    }

    // The shift of the nearest measured line before place `at`, else of the nearest after it.
    qint64 shiftAt(qsizetype at) const
    {
        std::optional<qint64> shift;
        for (const auto &[place, moved] : m_shifts) {
            if (place > at)
                return shift.value_or(moved);
            shift = moved;
        }
        return shift.value_or(0);
    }

    // How far line `then`'s code, moved as the lines about it moved, lies from line `now`'s.
    qint64 distance(qsizetype then, qsizetype now) const
    {
        const std::optional<qint64> was = m_then.at(then).lineCode;
        const std::optional<qint64> is = m_now.at(now).lineCode;
        if (!was || !is)
            return 0;
        return std::abs(*was + shiftAt(then) - *is);
    }

    // The lines of one description, then and now, paired in their order: all
    // of the fewer side, the line codes choosing among the more.
    void pairOfOneDescription(const Places &then, const Places &now)
    {
        if (then.size() <= now.size()) {
            const QList<qsizetype> paired = pairInOrder(
                then.size(), now.size(), [&](qsizetype t, qsizetype n) { return distance(then.at(t), now.at(n)); });
            for (qsizetype t = 0; t < then.size(); ++t)
                take(then.at(t), now.at(paired.at(t)));
        } else {
            const QList<qsizetype> paired = pairInOrder(
                now.size(), then.size(), [&](qsizetype n, qsizetype t) { return distance(then.at(t), now.at(n)); });
            for (qsizetype n = 0; n < now.size(); ++n)
                take(then.at(paired.at(n)), now.at(n));
        }
    }

    // A line whose description no line keeps now: the line of its line code
    // as the codes about it moved, of its kind, not taken, of a description
    // no line had then (that line is another's, or none's) and of the
    // description its own was renamed to.
    void findRenamed(const QHash<QString, Places> &thenByKey)
    {
        for (qsizetype at = 0; at < m_then.size(); ++at) {
            const Line &line = m_then.at(at);
            if (m_nowOf.at(at) || !line.lineCode || m_nowByKey.contains(line.key))
                continue;
            const std::optional<QString> renamedTo = renamedKey(line.key);
            if (!renamedTo)
                continue;
            const qint64 code = *line.lineCode + shiftAt(at);
            for (qsizetype n = 0; n < m_now.size(); ++n) {
                const Line &candidate = m_now.at(n);
                if (candidate.lineCode == code && candidate.kind == line.kind && !m_taken.at(n)
                    && !thenByKey.contains(candidate.key) && candidate.key == *renamedTo) {
                    take(at, n);
                    break;
                }
            }
        }
    }

    // The key a line of `now` keeps that `key` was renamed to, through each
    // rename from it in turn; nothing where a key on the way was renamed to
    // more than one, or where another key was renamed to the one it gave.
    std::optional<QString> renamedKey(const QString &key)
    {
        if (!m_renames) {
            m_renames.emplace();
            for (const auto &[from, to] : m_renamesOf ? m_renamesOf() : Renames()) {
                m_renames->to[from].insert(to);
                m_renames->from[to].insert(from);
            }
        }
        QSet<QString> passed{key};
        for (QString at = key;;) {
            const QSet<QString> to = m_renames->to.value(at);
            if (to.size() != 1)
                return std::nullopt;
            const QString next = *to.begin();
            if (m_renames->from.value(next).size() != 1 || passed.contains(next))
                return std::nullopt;
            if (m_nowByKey.contains(next))
                return next;
            passed.insert(next);
            at = next;
        }
    }

    const QList<Line> &m_then;
    const QList<Line> &m_now;
    const RenamesOf &m_renamesOf;
    const QHash<QString, Places> m_nowByKey;
    QList<std::optional<qsizetype>> m_nowOf;
    QList<bool> m_taken;
    QList<std::pair<qsizetype, qint64>> m_shifts; // a measured line's place in `then`, and how far its code moved
    // The renames as read, by the key they were made from and by the key they gave.
    struct ByKey
    {
        QHash<QString, QSet<QString>> to, from;
    };
    std::optional<ByKey> m_renames;
};

// A blank as trimmed() takes it off, among the ASCII characters.
bool asciiBlank(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// The key of a description of ASCII characters alone with no blank at
// either end and no run of spaces, the descriptions a report holds: its
// letters in capitals, without the general case's passes over it. Nothing
// for any other description.
std::optional<QString> plainKeyOf(const QString &description)
{
    const qsizetype size = description.size();
    if (size > 0 && (asciiBlank(description.front().unicode()) || asciiBlank(description.back().unicode())))
        return std::nullopt;
    qsizetype lower = 0;
    char16_t before = 0;
    for (const QChar ch : description) {
        const char16_t c = ch.unicode();
        if (c >= 0x80 || (c == u' ' && before == u' '))
            return std::nullopt;
        lower += c >= u'a' && c <= u'z';
        before = c;
    }
    if (lower == 0)
        return description;
    QString key(size, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(key.data());
    for (const QChar ch : description) {
        const char16_t c = ch.unicode();
        *out++ = c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c;
    }
    return key;
}

// Where each line of `then` is of a description of its own, found alone
// among `now`, as a test's lines mostly are: each takes that line, without
// the general matching's tables. Nothing otherwise. Looked for in place, up
// to a size where the tables cost less than looking.
std::optional<QList<std::optional<qsizetype>>> eachAlone(const QList<Line> &then, const QList<Line> &now)
{
    constexpr qsizetype MostLooks = 1024;
    if (then.size() * (then.size() + now.size()) > MostLooks)
        return std::nullopt;
    QList<std::optional<qsizetype>> found(then.size());
    for (qsizetype at = 0; at < then.size(); ++at) {
        const QString &key = then.at(at).key;
        for (qsizetype before = 0; before < at; ++before)
            if (then.at(before).key == key)
                return std::nullopt;
        for (qsizetype n = 0; n < now.size(); ++n) {
            if (now.at(n).key != key)
                continue;
            if (found.at(at))
                return std::nullopt;
            found[at] = n;
        }
        if (!found.at(at))
            return std::nullopt;
    }
    return found;
}

} // namespace

QString keyOf(const QString &description)
{
    if (std::optional<QString> plain = plainKeyOf(description))
        return *std::move(plain);
    QString key = description.trimmed();
    if (key.contains(QLatin1String("  ")))
        key = key.simplified();
    return key.toUpper();
}

QString kindOf(bool heading, const QString &normalRange, const QString &unit)
{
    if (heading)
        return QStringLiteral("H");
    return u'R' + keyOf(normalRange) + u'\x1f' + keyOf(unit);
}

QList<std::optional<qsizetype>> match(const QList<Line> &then, const QList<Line> &now, const RenamesOf &renames)
{
    if (std::optional<QList<std::optional<qsizetype>>> found = eachAlone(then, now))
        return *std::move(found);
    return Matcher(then, now, renames).run();
}

} // namespace description_match
