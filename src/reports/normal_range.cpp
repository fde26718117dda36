#include "reports/normal_range.h"

#include "reports/result_numbers.h"

namespace normal_range {

namespace {

// Reads one part of the range text (the general part, or the female part)
// from `at` up to an end marker, leaving `at` on the marker.
class PartReader
{
public:
    PartReader(const QString &text, qsizetype &at) : m_text(text), m_at(at) {}

    // Reads until the standalone letter `marker` (either case) or the end;
    // returns whether the marker was met.
    bool readUntil(QChar marker)
    {
        while (m_at < m_text.size()) {
            const QChar c = m_text.at(m_at);
            if (isStandalone(m_at) && c.toUpper() == marker)
                return true;
            if (startsNumber(m_at)) {
                takeNumber();
                continue;
            }
            if (c == QLatin1Char('-'))
                m_dash = true;
            else if (c == QLatin1Char('>'))
                m_greater = true;
            ++m_at;
        }
        return false;
    }

    Bounds bounds() const
    {
        Bounds b;
        if (m_first && m_second) {
            b.lower = m_first;
            b.upper = m_second;
        } else if (m_first && m_greater) {
            b.lower = m_first;
        } else if (m_first) {
            // A lone number, or one after "<" (or any other sign), is an upper bound.
            b.lower = 0.0;
            b.upper = m_first;
        }
        return b;
    }

private:
    bool isLetter(qsizetype at) const { return at >= 0 && at < m_text.size() && m_text.at(at).isLetter(); }
    bool isStandalone(qsizetype at) const { return m_text.at(at).isLetter() && !isLetter(at - 1) && !isLetter(at + 1); }
    bool isDigit(qsizetype at) const { return at >= 0 && at < m_text.size() && m_text.at(at).isDigit(); }

    // A digit, a point before a digit, or a sign where a number is awaited
    // (before the first bound, or after the dash before the second).
    bool startsNumber(qsizetype at) const
    {
        const QChar c = m_text.at(at);
        if (c.isDigit() || (c == QLatin1Char('.') && isDigit(at + 1)))
            return true;
        const bool awaited = !m_first || (m_dash && !m_second);
        const bool signed_ = c == QLatin1Char('-') || c == QLatin1Char('+');
        return awaited && signed_ && (isDigit(at + 1) || (at + 1 < m_text.size() && m_text.at(at + 1) == QLatin1Char('.') && isDigit(at + 2)));
    }

    void takeNumber()
    {
        QString number = m_text.at(m_at);
        ++m_at;
        while (m_at < m_text.size()) {
            const QChar c = m_text.at(m_at);
            // A comma between digits groups them; any other comma ends the number.
            const bool grouping = c == QLatin1Char(',') && isDigit(m_at - 1) && isDigit(m_at + 1);
            if (!c.isDigit() && c != QLatin1Char('.') && !grouping)
                break;
            number += c;
            ++m_at;
        }
        const std::optional<double> value = result_numbers::strict(number);
        if (!value)
            return;
        if (!m_first)
            m_first = value;
        else if (m_dash && !m_second)
            m_second = value;
    }

    const QString &m_text;
    qsizetype &m_at;
    std::optional<double> m_first;
    std::optional<double> m_second;
    bool m_dash = false;
    bool m_greater = false;
};

} // namespace

Range parse(const QString &text)
{
    Range range;
    qsizetype at = 0;
    PartReader general(text, at);
    const bool male = general.readUntil(QLatin1Char('M'));
    range.general = general.bounds();
    if (male) {
        ++at;
        PartReader female(text, at);
        female.readUntil(QLatin1Char('F'));
        range.female = female.bounds();
    }
    return range;
}

Bounds applying(const Range &range, bool female)
{
    return female && !range.female.isEmpty() ? range.female : range.general;
}

std::optional<bool> outOfRange(const QString &result, const QString &rangeText, bool female)
{
    const std::optional<double> value = result_numbers::strict(result);
    const Bounds bounds = applying(parse(rangeText), female);
    if (!value || bounds.isEmpty())
        return std::nullopt;
    return (bounds.lower && *value < *bounds.lower) || (bounds.upper && *value > *bounds.upper);
}

bool isFemale(const QString &ageSex)
{
    return ageSex.contains(QLatin1Char('F'));
}

} // namespace normal_range
