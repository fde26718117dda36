/*
 * Puts a whole amount into words by cutting it into crores, lakhs, thousands, hundreds and a rest
 * below one hundred. Each part's number is looked up in the words read from the table NUM and
 * falls back to the English ones. Phrase collects the pieces in order and joins them with blanks
 * at the end.
 */
#include "purchase/bills/amount_in_words.h"

#include "data/database.h"

#include <QSqlRecord>
#include <QStringList>

namespace amount_in_words {

NumberWords read(Database &db)
{
    NumberWords all;
    // The first row read for a number wins; later rows with the same number and rows without one
    // are skipped.
    for (const QSqlRecord &row : db.rows(QStringLiteral("SELECT num1, num2 FROM NUM ORDER BY num1")))
        if (!row.value(0).isNull() && !all.contains(row.value(0).toLongLong()))
            all.insert(row.value(0).toLongLong(), row.value(1).toString());
    return all;
}

namespace {

const QString Crore = QStringLiteral("crore");
const QString Lakh = QStringLiteral("lakh");
const QString Thousand = QStringLiteral("Thousand");
const QString Hundred = QStringLiteral("Hundred");

// The English words of 0 to 99.
QString englishWords(quint64 number)
{
    static const QStringList ones{
        QStringLiteral("Zero"),     QStringLiteral("One"),      QStringLiteral("Two"),       QStringLiteral("Three"),
        QStringLiteral("Four"),     QStringLiteral("Five"),     QStringLiteral("Six"),       QStringLiteral("Seven"),
        QStringLiteral("Eight"),    QStringLiteral("Nine"),     QStringLiteral("Ten"),       QStringLiteral("Eleven"),
        QStringLiteral("Twelve"),   QStringLiteral("Thirteen"), QStringLiteral("Fourteen"),  QStringLiteral("Fifteen"),
        QStringLiteral("Sixteen"),  QStringLiteral("Seventeen"), QStringLiteral("Eighteen"), QStringLiteral("Nineteen")};
    // The first two places are empty because numbers below 20 are answered from the list above.
    static const QStringList tens{QString(),            QString(),              QStringLiteral("Twenty"),
                                  QStringLiteral("Thirty"), QStringLiteral("Forty"),  QStringLiteral("Fifty"),
                                  QStringLiteral("Sixty"),  QStringLiteral("Seventy"), QStringLiteral("Eighty"),
                                  QStringLiteral("Ninety")};
    if (number < 20)
        return ones.at(qsizetype(number));
    const QString ten = tens.at(qsizetype(number / 10));
    return number % 10 == 0 ? ten : ten + QLatin1Char(' ') + ones.at(qsizetype(number % 10));
}

// The words of an amount, part by part.
class Phrase
{
public:
    explicit Phrase(const NumberWords &numberWords) : m_words(numberWords) {}

    void addAmount(quint64 amount)
    {
        constexpr quint64 OneCrore = 10'000'000;
        if (amount >= OneCrore) {
            // The count of crores can itself pass 99, so it is worded as an amount of its own:
            // 12345678901234 gives 1234567 crores, "Twelve lakh Thirty Four Thousand Five Hundred
            // Sixty Seven crore", and 8901234 goes on below.
            addAmount(amount / OneCrore);
            m_parts << Crore;
            amount %= OneCrore;
        }
        // With less than a crore left, the lakhs, thousands and rest are at most 99 and the
        // hundreds at most 9, as wordsOf needs: 8901234 splits into 89, 1, 2 and 34.
        add(amount / 100'000, Lakh);
        add(amount % 100'000 / 1'000, Thousand);
        add(amount % 1'000 / 100, Hundred);
        add(amount % 100, QString());
    }
    void addWord(const QString &word) { m_parts << word; }
    // The words of `number` (0 to 99) alone.
    void addNumber(quint64 number) { m_parts << wordsOf(number); }
    QString text() const { return m_parts.join(QLatin1Char(' ')); }

private:
    // A part of `number` (0 to 99) `unit`s: nothing when there are none.
    void add(quint64 number, const QString &unit)
    {
        if (number == 0)
            return;
        m_parts << wordsOf(number);
        if (!unit.isEmpty())
            m_parts << unit;
    }
    QString wordsOf(quint64 number) const
    {
        // A number missing from the table and one whose words are blank both come out empty here,
        // and both get the English words.
        const QString own = m_words.value(qint64(number)).trimmed();
        return own.isEmpty() ? englishWords(number) : own;
    }

    // Only a reference, so the table of words must outlive the phrase.
    const NumberWords &m_words;
    QStringList m_parts;
};

} // namespace

QString words(qint64 amount, const NumberWords &numberWords)
{
    Phrase phrase(numberWords);
    if (amount == 0) {
        // Zero needs its own way, since add leaves out parts that are zero and the text would be
        // empty.
        phrase.addNumber(0);
        return phrase.text();
    }
    if (amount < 0)
        phrase.addWord(QStringLiteral("Minus"));
    // The size of the amount, also of the most negative one.
    phrase.addAmount(amount < 0 ? 0 - quint64(amount) : quint64(amount));
    return phrase.text();
}

} // namespace amount_in_words
