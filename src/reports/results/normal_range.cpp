#include "reports/results/normal_range.h"

#include "reports/shared/result_numbers.h"

#include <QList>
#include <QStringList>
#include <algorithm>

namespace normal_range {

namespace {

// Reads the bounds of one part of the range text (the whole text, or the
// range that one sex's word labels).
class PartReader
{
public:
    explicit PartReader(const QString &text) : m_text(text) {}

    Bounds read()
    {
        while (m_at < m_text.size()) {
            if (startsNumber(m_at)) {
                takeNumber();
                continue;
            }
            const QChar c = m_text.at(m_at);
            if (c == QLatin1Char('-'))
                m_dash = true;
            else if (c == QLatin1Char('>'))
                m_greater = true;
            ++m_at;
        }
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

    const QString m_text;
    qsizetype m_at = 0;
    std::optional<double> m_first;
    std::optional<double> m_second;
    bool m_dash = false;
    bool m_greater = false;
};

// A word of the text that names a sex: where it stands and which sex.
struct SexWord
{
    qsizetype start;
    qsizetype end; // one past its last letter
    bool female;
};

// The words for the sexes, in either case: a unit that merely begins with
// an M or an F ("Million/cmm", "fL", "mg") is none.
QList<SexWord> sexWords(const QString &text)
{
    static const QStringList male{QStringLiteral("m"), QStringLiteral("male"), QStringLiteral("men")};
    static const QStringList female{QStringLiteral("f"), QStringLiteral("female"), QStringLiteral("women")};
    QList<SexWord> words;
    qsizetype at = 0;
    while (at < text.size()) {
        if (!text.at(at).isLetter()) {
            ++at;
            continue;
        }
        const qsizetype start = at;
        while (at < text.size() && text.at(at).isLetter())
            ++at;
        const QString word = text.mid(start, at - start).toLower();
        if (male.contains(word) || female.contains(word))
            words.append({start, at, female.contains(word)});
    }
    return words;
}

qsizetype firstDigit(const QString &text)
{
    for (qsizetype at = 0; at < text.size(); ++at)
        if (text.at(at).isDigit())
            return at;
    return text.size();
}

} // namespace

Range parse(const QString &text)
{
    const QList<SexWord> words = sexWords(text);
    const bool namesMen = std::any_of(words.begin(), words.end(), [](const SexWord &w) { return !w.female; });
    // Without a word for men the text is one range for everybody (a lone F
    // may be a unit of its own).
    if (!namesMen)
        return {PartReader(text).read(), {}};
    // The words stand after their ranges ("13-17 M 12-15 F"), each taking
    // the text since the word before it, so that what follows the last word
    // is no range ("13-17 M 12-15 F 2"); or they stand before them ("Male:
    // 13-17, Female: 12-15"), each taking the text up to the next word.
    const bool before = words.first().start < firstDigit(text);
    Range range;
    for (qsizetype k = 0; k < words.size(); ++k) {
        const qsizetype from = before ? words.at(k).end : (k == 0 ? 0 : words.at(k - 1).end);
        const qsizetype to = before ? (k + 1 < words.size() ? words.at(k + 1).start : text.size()) : words.at(k).start;
        Bounds &part = words.at(k).female ? range.female : range.general;
        if (part.isEmpty())
            part = PartReader(text.mid(from, to - from)).read();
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
