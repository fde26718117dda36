#include "reports/results/normal_range.h"

#include "reports/shared/result_numbers.h"

#include <QList>
#include <QStringList>
#include <algorithm>

namespace normal_range {

namespace {

// The pieces a range text is read in; blanks are none.
struct Token
{
    enum class Kind { Number, Dash, To, Less, Greater, Word, Other } kind;
    double value = 0;   // a Number's
    QString word;       // a Word's, in lower case
};

bool isDigitAt(const QString &text, qsizetype at)
{
    return at >= 0 && at < text.size() && text.at(at).isDigit();
}

// A digit, or a point before a digit.
bool startsDigits(const QString &text, qsizetype at)
{
    return isDigitAt(text, at) || (at < text.size() && text.at(at) == QLatin1Char('.') && isDigitAt(text, at + 1));
}

bool isDash(QChar c)
{
    return c == QLatin1Char('-') || c == QChar(0x2013) || c == QChar(0x2014);
}

class Tokenizer
{
public:
    explicit Tokenizer(const QString &text) : m_text(text) {}

    QList<Token> run()
    {
        while (m_at < m_text.size()) {
            const QChar c = m_text.at(m_at);
            if (c.isSpace())
                ++m_at;
            else if (startsDigits(m_text, m_at) || startsSignedNumber())
                takeNumber();
            else if (c.isLetter())
                takeWord();
            else
                takeMark(c);
        }
        return m_tokens;
    }

private:
    // A sign glued to a number stands where a number is awaited: at the
    // start, or after a mark; after a number the dash joins two bounds, and
    // after a label's word it parts the label from its range.
    bool startsSignedNumber() const
    {
        const QChar c = m_text.at(m_at);
        if (!isDash(c) && c != QLatin1Char('+'))
            return false;
        if (!startsDigits(m_text, m_at + 1))
            return false;
        if (m_tokens.isEmpty())
            return true;
        const Token::Kind before = m_tokens.last().kind;
        return before != Token::Kind::Number && before != Token::Kind::Word && before != Token::Kind::To;
    }

    void takeNumber()
    {
        QString number;
        if (!startsDigits(m_text, m_at)) {
            number += isDash(m_text.at(m_at)) ? QLatin1Char('-') : QLatin1Char('+');
            ++m_at;
        }
        while (m_at < m_text.size()) {
            const QChar c = m_text.at(m_at);
            // A comma between digits groups them; any other comma ends the number.
            const bool grouping = c == QLatin1Char(',') && isDigitAt(m_text, m_at - 1) && isDigitAt(m_text, m_at + 1);
            if (!c.isDigit() && c != QLatin1Char('.') && !grouping)
                break;
            number += c;
            ++m_at;
        }
        if (const std::optional<double> value = result_numbers::strict(number))
            m_tokens.append({Token::Kind::Number, *value, {}});
        else
            m_tokens.append({Token::Kind::Other, 0, {}}); // a lone point, two points: no bound
    }

    void takeWord()
    {
        const qsizetype start = m_at;
        while (m_at < m_text.size() && m_text.at(m_at).isLetter())
            ++m_at;
        const QString word = m_text.mid(start, m_at - start).toLower();
        m_tokens.append({word == QLatin1String("to") ? Token::Kind::To : Token::Kind::Word, 0, word});
    }

    void takeMark(QChar c)
    {
        Token::Kind kind = Token::Kind::Other;
        if (isDash(c))
            kind = Token::Kind::Dash;
        else if (c == QLatin1Char('<'))
            kind = Token::Kind::Less;
        else if (c == QLatin1Char('>'))
            kind = Token::Kind::Greater;
        m_tokens.append({kind, 0, {}});
        ++m_at;
    }

    const QString &m_text;
    qsizetype m_at = 0;
    QList<Token> m_tokens;
};

// One range of the text, with the tokens it takes.
struct Item
{
    qsizetype first = 0;
    qsizetype last = 0;
    Bounds bounds;
};

bool isKind(const QList<Token> &tokens, qsizetype at, Token::Kind kind)
{
    return at < tokens.size() && tokens.at(at).kind == kind;
}

// Two numbers joined by a dash or "to"; a number after "<" or alone, an
// upper bound; a number after ">", a lower bound.
QList<Item> itemsOf(const QList<Token> &tokens)
{
    using K = Token::Kind;
    QList<Item> items;
    for (qsizetype at = 0; at < tokens.size(); ++at) {
        const Token &t = tokens.at(at);
        if (t.kind == K::Number && (isKind(tokens, at + 1, K::Dash) || isKind(tokens, at + 1, K::To))
            && isKind(tokens, at + 2, K::Number)) {
            items.append({at, at + 2, {t.value, tokens.at(at + 2).value}});
            at += 2;
        } else if ((t.kind == K::Less || t.kind == K::Greater) && isKind(tokens, at + 1, K::Number)) {
            const double bound = tokens.at(at + 1).value;
            items.append({at, at + 1, t.kind == K::Less ? Bounds{0.0, bound} : Bounds{bound, std::nullopt}});
            ++at;
        } else if (t.kind == K::Number) {
            items.append({at, at, {0.0, t.value}});
        }
    }
    return items;
}

// The words for the sexes, in either case: a unit that merely begins with
// an M or an F ("Million/cmm", "fL", "mg") is none, nor is a label's word
// ("Fasting", "Normal", "Meal").
bool namesMen(const QString &word)
{
    static const QStringList words{QStringLiteral("m"), QStringLiteral("male"), QStringLiteral("men")};
    return words.contains(word);
}

bool namesWomen(const QString &word)
{
    static const QStringList words{QStringLiteral("f"), QStringLiteral("female"), QStringLiteral("women")};
    return words.contains(word);
}

// A range with the sexes its label names.
struct Group
{
    Bounds bounds;
    bool men = false;
    bool women = false;
};

} // namespace

Range parse(const QString &text)
{
    const QList<Token> tokens = Tokenizer(text).run();
    const QList<Item> items = itemsOf(tokens);
    if (items.isEmpty())
        return {};
    // A label stands before its range ("Male: 13-17", "Fasting - 70-110
    // mg/dl") when the text begins with a word, else after it ("13-17 M
    // 12-15 F"); it is the words between its range and the next one the
    // other way, so that what stands beyond the last label labels nothing.
    const auto firstWord = std::find_if(tokens.begin(), tokens.end(), [](const Token &t) {
        return t.kind == Token::Kind::Word || t.kind == Token::Kind::To;
    });
    const bool before = firstWord - tokens.begin() < items.first().first;
    QList<Group> groups;
    for (qsizetype k = 0; k < items.size(); ++k) {
        const qsizetype from = before ? (k == 0 ? 0 : items.at(k - 1).last + 1) : items.at(k).last + 1;
        const qsizetype to = before ? items.at(k).first : (k + 1 < items.size() ? items.at(k + 1).first : tokens.size());
        Group group{items.at(k).bounds};
        for (qsizetype at = from; at < to; ++at) {
            group.men = group.men || namesMen(tokens.at(at).word);
            group.women = group.women || namesWomen(tokens.at(at).word);
        }
        groups.append(group);
    }
    const auto men = std::find_if(groups.begin(), groups.end(), [](const Group &g) { return g.men; });
    // Without a word for men the text is one range for everybody, its first
    // (a lone F may be a unit of its own).
    if (men == groups.end())
        return {groups.first().bounds, {}};
    const auto women = std::find_if(groups.begin(), groups.end(), [](const Group &g) { return g.women; });
    return {men->bounds, women == groups.end() ? Bounds{} : women->bounds};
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
