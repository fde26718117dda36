#include "reports/ranges/range_tokens.h"

#include "common/numbers.h"
#include "reports/ranges/label_words.h"

#include <QStringList>

#include <algorithm>
#include <initializer_list>

namespace range_tokens {

namespace {

// A piece as the text is cut, before units and phrases are put together.
struct Piece
{
    enum class Kind {
        Number, Unreadable, Word, Power, Dash, Upper, Lower, Equals, Colon, Comma, Slash, Caret, Point,
        Open, Close, Degree, PlusMinus, Other
    } kind = Kind::Other;
    double value = 0;
    QString text;        // as written, in lower case
    bool glued = false;  // no blank before it
    bool unit = false;   // part of a unit
};

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isDash(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'-' || (u >= 0x2010 && u <= 0x2015) || u == 0x2212;
}

// ², ³, ¹ and the superscript digits and signs.
bool isPower(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x00B2 || u == 0x00B3 || u == 0x00B9 || (u >= 0x2070 && u <= 0x207B);
}

// The words after which a dash before digits is the number's sign.
bool signsFollow(const QString &word)
{
    static const QStringList words{"to",    "and",     "between", "than",    "above",   "below", "over",
                                   "under", "min",     "max",     "minimum", "maximum", "upto",  "least",
                                   "most",  "atleast", "atmost"};
    return words.contains(word);
}

class Cutter
{
public:
    explicit Cutter(const QString &text) : m_text(text) {}

    QList<Piece> run()
    {
        while (m_at < m_text.size()) {
            if (m_text.at(m_at).isSpace()) {
                ++m_at;
                m_spaced = true;
                continue;
            }
            Piece piece = next();
            piece.glued = !m_spaced && !m_pieces.isEmpty();
            m_spaced = false;
            m_pieces.append(piece);
        }
        return m_pieces;
    }

private:
    bool digitAt(qsizetype at) const { return at >= 0 && at < m_text.size() && isDigit(m_text.at(at)); }
    bool numberStartsAt(qsizetype at) const
    {
        return digitAt(at) || (at < m_text.size() && m_text.at(at) == QLatin1Char('.') && digitAt(at + 1));
    }

    // A plus glued to digits is a sign; so is a dash where a number is
    // awaited: at the start, after a mark, or after a word that bounds or
    // joins ("to", "and", "between", "below"...); after a number, another
    // word or a bracket's end it joins two bounds or parts a label from its
    // range.
    bool signedNumberStarts() const
    {
        const QChar c = m_text.at(m_at);
        if ((!isDash(c) && c != QLatin1Char('+')) || !numberStartsAt(m_at + 1))
            return false;
        if (c == QLatin1Char('+') || m_pieces.isEmpty())
            return true;
        using K = Piece::Kind;
        const Piece &before = m_pieces.last();
        if (before.kind == K::Word)
            return signsFollow(before.text);
        return before.kind != K::Number && before.kind != K::Unreadable && before.kind != K::Close
               && before.kind != K::Power && before.kind != K::Point;
    }

    Piece next()
    {
        const QChar c = m_text.at(m_at);
        if (numberStartsAt(m_at) || signedNumberStarts())
            return number();
        if (c == QLatin1Char('&')) {
            ++m_at;
            return {Piece::Kind::Word, 0, QStringLiteral("and")};
        }
        if (c.isLetter())
            return word();
        const qsizetype start = m_at++;
        const Piece::Kind kind = markKind(c);
        return {kind, 0, m_text.mid(start, m_at - start)};
    }

    // Letters, and the digits written into a name ("HbA1c", "B12", "T3") or
    // a unit's power ("m2", "cm3"); digits that go on into a range or a
    // decimal ("Hb13-17"), or follow a lone M or F ("M13 - 17") or a word
    // that bounds ("Upto40", "Max5"), are a number of their own.
    Piece word()
    {
        const qsizetype start = m_at;
        for (;;) {
            while (m_at < m_text.size() && m_text.at(m_at).isLetter())
                ++m_at;
            qsizetype end = m_at;
            while (digitAt(end))
                ++end;
            const QChar after = end < m_text.size() ? m_text.at(end) : QChar();
            const QString letters = m_text.mid(start, m_at - start).toLower();
            const QString digits = m_text.mid(m_at, end - m_at);
            const bool sexLetter = letters == QLatin1String("m") || letters == QLatin1String("f");
            const bool power = digits == QLatin1String("2") || digits == QLatin1String("3");
            const bool numberGoesOn = (after == QLatin1Char('.') || after == QLatin1Char(',')) && digitAt(end + 1);
            if (end == m_at || isDash(after) || numberGoesOn || (sexLetter && !power) || signsFollow(letters))
                break;
            m_at = end;
        }
        return {Piece::Kind::Word, 0, m_text.mid(start, m_at - start).toLower()};
    }

    // Digits, with commas and points between digits; read as an amount box
    // reads its text, so that "1,50,000" is 150000 and "13,5" no number.
    Piece number()
    {
        QString written;
        bool negative = false;
        if (!numberStartsAt(m_at)) {
            negative = isDash(m_text.at(m_at));
            written += negative ? QLatin1Char('-') : QLatin1Char('+');
            ++m_at;
        }
        while (m_at < m_text.size()) {
            const QChar c = m_text.at(m_at);
            const bool joins = (c == QLatin1Char(',') || c == QLatin1Char('.')) && digitAt(m_at + 1);
            if (!isDigit(c) && !joins)
                break;
            written += c;
            ++m_at;
        }
        // A money box takes no plus sign; here "+2" is the number 2.
        const QString digits = negative ? written : QString(written).remove(QLatin1Char('+'));
        if (const std::optional<double> value = numbers::typedAmount(digits))
            return {Piece::Kind::Number, *value, written};
        return {Piece::Kind::Unreadable, 0, written};
    }

    // A mark; "<=", "=<", ">=" and "=>" take the next character too.
    Piece::Kind markKind(QChar c)
    {
        using K = Piece::Kind;
        const QChar after = m_at < m_text.size() ? m_text.at(m_at) : QChar();
        auto withEquals = [&](K kind) {
            if (after == QLatin1Char('='))
                ++m_at;
            return kind;
        };
        switch (c.unicode()) {
        case u'<': return withEquals(K::Upper);
        case u'>': return withEquals(K::Lower);
        case u'=':
            if (after == QLatin1Char('<') || after == QLatin1Char('>')) {
                ++m_at;
                return after == QLatin1Char('<') ? K::Upper : K::Lower;
            }
            return K::Equals;
        case 0x2264: case 0x2266: case 0x2A7D: return K::Upper; // ≤ ≦ ⩽
        case 0x2265: case 0x2267: case 0x2A7E: return K::Lower; // ≥ ≧ ⩾
        case u':': return K::Colon;
        case u',': case u';': case u'|': return K::Comma;
        case u'/': return K::Slash;
        case u'^': return K::Caret;
        case u'.': return K::Point;
        case u'(': case u'[': case u'{': return K::Open;
        case u')': case u']': case u'}': return K::Close;
        case 0x00B0: case 0x2103: case 0x2109: return K::Degree; // ° ℃ ℉
        case 0x00B1: return K::PlusMinus;
        default: break;
        }
        if (isDash(c))
            return K::Dash;
        if (isPower(c))
            return K::Power;
        return K::Other;
    }

    const QString &m_text;
    qsizetype m_at = 0;
    bool m_spaced = false;
    QList<Piece> m_pieces;
};

// Which pieces make up units.
class UnitMarker
{
public:
    explicit UnitMarker(QList<Piece> &pieces) : p(pieces) {}

    void run()
    {
        for (qsizetype i = 0; i < p.size(); ++i) {
            if (is(i, Piece::Kind::Power)) // m², 10³
                markWithGluedBase(i);
            else if (is(i, Piece::Kind::Caret)) // 10^3, x10^9
                power(i);
            else if (is(i, Piece::Kind::Degree) && gluedIs(i + 1, Piece::Kind::Word)) // °F
                mark({i, i + 1});
            else if (wordPointWord(i)) // sq.m
                mark({i, i + 1, i + 2});
        }
        for (qsizetype i = 0; i < p.size(); ++i) {
            if (is(i, Piece::Kind::Slash) && slashOfUnit(i))
                slash(i);
            else if (is(i, Piece::Kind::Word) && joinsAUnit(p.at(i).text))
                markTail(i, true);
        }
        // A unit that ends in a number after its slash goes on with a short
        // word after it: "/1.73 m".
        for (qsizetype i = 1; i + 1 < p.size(); ++i)
            if (p.at(i).unit && p.at(i).kind == Piece::Kind::Number && p.at(i).glued && is(i - 1, Piece::Kind::Slash)
                && !p.at(i + 1).unit && is(i + 1, Piece::Kind::Word) && p.at(i + 1).text.size() <= 2)
                markTail(i + 1, false);
    }

private:
    bool is(qsizetype at, Piece::Kind kind) const { return at >= 0 && at < p.size() && p.at(at).kind == kind; }
    bool gluedIs(qsizetype at, Piece::Kind kind) const { return is(at, kind) && p.at(at).glued; }

    void mark(std::initializer_list<qsizetype> at)
    {
        for (qsizetype k : at)
            p[k].unit = true;
    }

    // The power and the number or word it is written on.
    void markWithGluedBase(qsizetype i)
    {
        mark({i});
        if (p.at(i).glued && (is(i - 1, Piece::Kind::Number) || is(i - 1, Piece::Kind::Word)))
            markWithTimes(i - 1);
    }

    // A number with the "x" or "×" glued before it.
    void markWithTimes(qsizetype i)
    {
        mark({i});
        if (i == 0 || !p.at(i).glued)
            return;
        const Piece &before = p.at(i - 1);
        if ((before.kind == Piece::Kind::Word && before.text == QLatin1String("x"))
            || (before.kind == Piece::Kind::Other && before.text == QStringLiteral("\u00d7")))
            mark({i - 1});
    }

    void power(qsizetype i)
    {
        markWithGluedBase(i);
        if (gluedIs(i + 1, Piece::Kind::Number) || gluedIs(i + 1, Piece::Kind::Word))
            mark({i + 1});
    }

    bool wordPointWord(qsizetype i) const
    {
        return is(i, Piece::Kind::Word) && gluedIs(i + 1, Piece::Kind::Point) && gluedIs(i + 2, Piece::Kind::Word);
    }

    // A slash with a word or a unit glued to it is a unit's ("mg/dL",
    // "0-5/hpf", "10^3/uL"); between numbers or blanks, or beside a word of
    // a label ("Near optimal/above optimal", "Male/Female"), it parts them.
    bool slashOfUnit(qsizetype i) const
    {
        const auto labelWord = [this](qsizetype at) {
            return is(at, Piece::Kind::Word) && p.at(at).text.size() > 1 && label_words::namesALabel(p.at(at).text);
        };
        if (labelWord(i - 1) || labelWord(i + 1))
            return false;
        const bool wordBefore = p.at(i).glued && (is(i - 1, Piece::Kind::Word) || (i > 0 && p.at(i - 1).unit));
        const bool wordAfter = gluedIs(i + 1, Piece::Kind::Word);
        return wordBefore || wordAfter;
    }

    void slash(qsizetype i)
    {
        mark({i});
        if (p.at(i).glued && is(i - 1, Piece::Kind::Word))
            mark({i - 1});
        for (qsizetype k = i + 1; k < p.size() && p.at(k).glued && partOfAUnit(p.at(k).kind); ++k)
            mark({k});
    }

    static bool partOfAUnit(Piece::Kind kind)
    {
        using K = Piece::Kind;
        return kind == K::Word || kind == K::Number || kind == K::Unreadable || kind == K::Point || kind == K::Slash
               || kind == K::Caret || kind == K::Power || kind == K::Other;
    }

    // "per hpf", "sq m", "per 1.73 m2".
    static bool joinsAUnit(const QString &word)
    {
        return word == QLatin1String("per") || word == QLatin1String("sq") || word == QLatin1String("square");
    }

    // The word at `i` and what belongs to it: with `more`, a point, a number
    // and a word after it; then whatever is glued on.
    void markTail(qsizetype i, bool more)
    {
        mark({i});
        qsizetype k = i + 1;
        if (more) {
            if (is(k, Piece::Kind::Point))
                mark({k++});
            if (is(k, Piece::Kind::Number))
                mark({k++});
            if (is(k, Piece::Kind::Word))
                mark({k++});
        }
        for (; k < p.size() && p.at(k).glued && partOfAUnit(p.at(k).kind); ++k)
            mark({k});
    }

    QList<Piece> &p;
};

// Words that make a number a count of thousands or more: such a text is not read.
bool countsInWords(const QString &word)
{
    static const QStringList words{"lakh",  "lakhs",     "lac",     "lacs",     "thousand", "thousands",
                                   "million", "millions", "billion", "crore",    "crores"};
    return words.contains(word);
}

struct Phrase
{
    QStringList words; // "-" stands for a dash
    Token::Kind kind;
    bool strict = false; // the bound leaves its number out: "more than 40"
};

// The phrases that bound a number, longest first where one begins another.
const QList<Phrase> &phrases()
{
    using K = Token::Kind;
    static const QList<Phrase> all{
        {{"not", "less", "than"}, K::Lower},    {{"not", "below"}, K::Lower},           {{"not", "under"}, K::Lower},
        {{"more", "than"}, K::Lower, true},     {{"greater", "than"}, K::Lower, true},  {{"higher", "than"}, K::Lower, true},
        {{"above"}, K::Lower, true},            {{"over"}, K::Lower, true},             {{"at", "least"}, K::Lower},
        {{"atleast"}, K::Lower},                {{"minimum"}, K::Lower},                {{"min"}, K::Lower},
        {{"not", "more", "than"}, K::Upper},    {{"not", "greater", "than"}, K::Upper},
        {{"not", "above"}, K::Upper},           {{"not", "over"}, K::Upper},            {{"not", "exceeding"}, K::Upper},
        {{"less", "than"}, K::Upper, true},     {{"lower", "than"}, K::Upper, true},    {{"below"}, K::Upper, true},
        {{"under"}, K::Upper, true},            {{"up", "to"}, K::Upper},               {{"up", "-", "to"}, K::Upper},
        {{"upto"}, K::Upper},                   {{"till"}, K::Upper},                   {{"until"}, K::Upper},
        {{"at", "most"}, K::Upper},             {{"atmost"}, K::Upper},                 {{"maximum"}, K::Upper},
        {{"max"}, K::Upper},
        {{"and", "above"}, K::LowerAfter},      {{"or", "above"}, K::LowerAfter},       {{"and", "more"}, K::LowerAfter},
        {{"or", "more"}, K::LowerAfter},        {{"and", "over"}, K::LowerAfter},       {{"or", "over"}, K::LowerAfter},
        {{"and", "greater"}, K::LowerAfter},    {{"or", "greater"}, K::LowerAfter},
        {{"and", "higher"}, K::LowerAfter},     {{"or", "higher"}, K::LowerAfter},
        {{"and", "below"}, K::UpperAfter},      {{"or", "below"}, K::UpperAfter},       {{"and", "less"}, K::UpperAfter},
        {{"or", "less"}, K::UpperAfter},        {{"and", "under"}, K::UpperAfter},      {{"or", "under"}, K::UpperAfter},
        {{"and", "lower"}, K::UpperAfter},      {{"or", "lower"}, K::UpperAfter},
        {{"between"}, K::Between},              {{"to"}, K::To},                        {{"and"}, K::And},
    };
    return all;
}

// What may follow a bound's phrase or mark without changing it: "or equal
// to", "or =", "/=", "=", ":".
const QList<QStringList> &equalities()
{
    static const QList<QStringList> all{{"or", "equal", "to"}, {"or", "equals"}, {"or", "equal"}, {"or", "="},
                                        {"/", "="},          {"="},           {":"}};
    return all;
}

// The words of the pieces from `at` on, a dash as "-", ":" and "=" as
// written; nothing at another piece.
bool matches(const QList<Piece> &pieces, qsizetype at, const QStringList &words)
{
    using K = Piece::Kind;
    for (qsizetype k = 0; k < words.size(); ++k) {
        if (at + k >= pieces.size() || pieces.at(at + k).unit)
            return false;
        const Piece &piece = pieces.at(at + k);
        const bool readable = piece.kind == K::Word || piece.kind == K::Dash || piece.kind == K::Colon
                              || piece.kind == K::Equals || piece.kind == K::Slash;
        const QString text = piece.kind == K::Dash ? QStringLiteral("-") : piece.text;
        if (!readable || text != words.at(k))
            return false;
    }
    return true;
}

// The longest entry of `list` that the pieces from `at` on spell; 0 for none.
template <typename Entry, typename WordsOf>
qsizetype longestMatch(const QList<Piece> &pieces, qsizetype at, const QList<Entry> &list, WordsOf wordsOf,
                       const Entry **found)
{
    qsizetype length = 0;
    for (const Entry &entry : list)
        if (wordsOf(entry).size() > length && matches(pieces, at, wordsOf(entry))) {
            length = wordsOf(entry).size();
            *found = &entry;
        }
    return length;
}

// A titre: 1, a colon and a whole number of dilution ("1:80", "1 : 160"),
// not the start of a range ("Stage 1: 140-159"). A titre is no bound.
qsizetype titreAt(const QList<Piece> &pieces, qsizetype at)
{
    using K = Piece::Kind;
    const auto is = [&pieces](qsizetype k, K kind) { return k < pieces.size() && pieces.at(k).kind == kind; };
    if (!is(at, K::Number) || pieces.at(at).text != QLatin1String("1") || !is(at + 1, K::Colon)
        || !is(at + 2, K::Number))
        return 0;
    const Piece &dilution = pieces.at(at + 2);
    const bool whole = std::all_of(dilution.text.begin(), dilution.text.end(), [](QChar c) { return isDigit(c); });
    const bool rangeGoesOn = is(at + 3, K::Dash) || (is(at + 3, K::Word) && pieces.at(at + 3).text == QLatin1String("to"));
    return whole && dilution.value >= 2 && !rangeGoesOn ? 3 : 0;
}

// "<" and ">" alone leave their number out; "<=", "≤" and the like take it in.
bool isStrictMark(const Piece &piece)
{
    return (piece.kind == Piece::Kind::Upper || piece.kind == Piece::Kind::Lower)
           && (piece.text == QLatin1String("<") || piece.text == QLatin1String(">"));
}

Token::Kind tokenKind(Piece::Kind kind)
{
    using K = Piece::Kind;
    switch (kind) {
    case K::Number: return Token::Kind::Number;
    case K::Unreadable: case K::PlusMinus: return Token::Kind::Unreadable;
    case K::Word: return Token::Kind::Word;
    case K::Dash: return Token::Kind::Dash;
    case K::Upper: return Token::Kind::Upper;
    case K::Lower: return Token::Kind::Lower;
    case K::Equals: case K::Colon: return Token::Kind::Link;
    case K::Comma: case K::Slash: return Token::Kind::Separator;
    case K::Open: return Token::Kind::Open;
    case K::Close: return Token::Kind::Close;
    default: return Token::Kind::Other;
    }
}

// The tokens of the cut pieces: a unit's pieces as one token, a phrase's
// words as one, a lone point as none.
QList<Token> tokensOf(const QList<Piece> &pieces)
{
    QList<Token> tokens;
    for (qsizetype at = 0; at < pieces.size();) {
        const Piece &piece = pieces.at(at);
        if (piece.unit) {
            while (at < pieces.size() && pieces.at(at).unit)
                ++at;
            tokens.append({Token::Kind::Unit, 0, {}});
            continue;
        }
        if (const qsizetype length = titreAt(pieces, at)) {
            at += length;
            tokens.append({Token::Kind::Unreadable, 0, {}});
            continue;
        }
        const Phrase *phrase = nullptr;
        if (const qsizetype length = longestMatch(pieces, at, phrases(), [](const Phrase &p) { return p.words; }, &phrase)) {
            at += length;
            tokens.append({phrase->kind, 0, {}, phrase->strict});
        } else {
            Token token{tokenKind(piece.kind), piece.value, piece.kind == Piece::Kind::Word ? piece.text : QString(),
                        isStrictMark(piece)};
            const bool countInWords = piece.kind == Piece::Kind::Number && at + 1 < pieces.size()
                                      && !pieces.at(at + 1).unit && countsInWords(pieces.at(at + 1).text);
            if (countInWords)
                token.kind = Token::Kind::Unreadable;
            ++at;
            if (piece.kind != Piece::Kind::Point)
                tokens.append(token);
        }
        const Token::Kind last = tokens.isEmpty() ? Token::Kind::Other : tokens.last().kind;
        if (last == Token::Kind::Upper || last == Token::Kind::Lower) {
            const QStringList *equality = nullptr;
            const auto wordsOf = [](const QStringList &words) { return words; };
            if (const qsizetype length = longestMatch(pieces, at, equalities(), wordsOf, &equality)) {
                at += length;
                // "more than or equal to 60" takes its number in.
                if (*equality != QStringList{QStringLiteral(":")})
                    tokens.last().strict = false;
            }
        }
    }
    return tokens;
}

} // namespace

QList<Token> read(const QString &text)
{
    QList<Piece> pieces = Cutter(text).run();
    UnitMarker(pieces).run();
    return tokensOf(pieces);
}

} // namespace range_tokens
