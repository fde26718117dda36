#include "purchase/bills/amount_in_words.h"

#include "data/database.h"

#include <QSqlRecord>

namespace amount_in_words {

NumberWords read(Database &db)
{
    NumberWords all;
    for (const QSqlRecord &row : db.rows(QStringLiteral("SELECT num1, num2 FROM NUM ORDER BY num1")))
        if (!row.value(0).isNull() && !all.contains(row.value(0).toLongLong()))
            all.insert(row.value(0).toLongLong(), row.value(1).toString());
    return all;
}

namespace {

// Builds the text part by part; a number without words leaves it as it is.
class Phrase
{
public:
    explicit Phrase(const NumberWords &numberWords) : m_words(numberWords) {}

    void leading(qint64 number, const QString &unit)
    {
        if (const auto found = m_words.constFind(number); found != m_words.constEnd())
            m_text = *found + QLatin1Char(' ') + unit;
    }
    void middle(qint64 number, const QString &unit)
    {
        if (const auto found = m_words.constFind(number); found != m_words.constEnd())
            m_text += QLatin1Char(' ') + *found + QLatin1Char(' ') + unit;
    }
    void last(qint64 number)
    {
        if (const auto found = m_words.constFind(number); found != m_words.constEnd())
            m_text += QLatin1Char(' ') + *found;
    }
    QString text() const { return m_text; }

private:
    const NumberWords &m_words;
    QString m_text;
};

const QString Lakh = QStringLiteral("lakh");
const QString Thousand = QStringLiteral("Thousand");
const QString Hundred = QStringLiteral("Hundred");

} // namespace

QString words(qint64 amount, const NumberWords &numberWords)
{
    Phrase phrase(numberWords);
    switch (QString::number(amount).size()) {
    case 6:
    case 7:
        phrase.leading(amount / 100000, Lakh);
        phrase.middle(amount % 100000 / 1000, Thousand);
        phrase.middle(amount % 1000 / 100, Hundred);
        phrase.last(amount % 100);
        break;
    case 4:
    case 5:
        phrase.leading(amount / 1000, Thousand);
        phrase.middle(amount % 1000 / 100, Hundred);
        phrase.last(amount % 100);
        break;
    case 3:
        phrase.leading(amount / 100, Hundred);
        phrase.last(amount % 100);
        break;
    case 2:
        phrase.last(amount);
        break;
    default:
        break;
    }
    return phrase.text();
}

} // namespace amount_in_words
