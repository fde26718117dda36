#include "common/dates.h"

#include <QRegularExpression>

namespace dates {

static int expandYear(int year, qsizetype typedDigits)
{
    if (typedDigits <= 2)
        return year < 30 ? 2000 + year : 1900 + year;
    return year;
}

static QStringList dateParts(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[/\\-.]"));
    return text.trimmed().split(separators);
}

static bool allDigits(const QString &part)
{
    if (part.isEmpty() || part.size() > 4)
        return false;
    for (QChar c : part)
        if (!c.isDigit() || c.unicode() >= 128)
            return false;
    return true;
}

std::optional<QDate> parseDayMonthYear(const QString &text)
{
    const QStringList parts = dateParts(text);
    if (parts.size() != 3)
        return std::nullopt;
    for (const QString &p : parts)
        if (!allDigits(p))
            return std::nullopt;
    const QDate date(expandYear(parts[2].toInt(), parts[2].size()), parts[1].toInt(), parts[0].toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QDate> completeDayMonthYear(const QString &text, const QDate &today)
{
    const QStringList parts = dateParts(text);
    for (const QString &p : parts)
        if (!allDigits(p))
            return std::nullopt;
    QDate date;
    switch (parts.size()) {
    case 1:
        date = QDate(today.year(), today.month(), parts[0].toInt());
        break;
    case 2:
        date = QDate(today.year(), parts[1].toInt(), parts[0].toInt());
        break;
    case 3:
        return parseDayMonthYear(text);
    default:
        return std::nullopt;
    }
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString toIso(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

std::optional<QDate> fromIso(const QString &text)
{
    // A stored date is mostly "yyyy-MM-dd": read digit by digit, as a list of
    // bills reads one on every line; anything else as Qt reads ISO dates.
    const auto digit = [&text](qsizetype at) { return text.at(at).unicode() - u'0'; };
    const auto isDigit = [&](qsizetype at) { return unsigned(digit(at)) <= 9; };
    if (text.size() >= 10 && text.at(4) == u'-' && text.at(7) == u'-' && isDigit(0) && isDigit(1) && isDigit(2)
        && isDigit(3) && isDigit(5) && isDigit(6) && isDigit(8) && isDigit(9)) {
        const QDate date(digit(0) * 1000 + digit(1) * 100 + digit(2) * 10 + digit(3), digit(5) * 10 + digit(6),
                         digit(8) * 10 + digit(9));
        if (!date.isValid())
            return std::nullopt;
        return date;
    }
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString toDisplay(const QDate &date)
{
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return date.toString(QStringLiteral("dd/MM/yyyy"));
    // Written digit by digit: the registers show a date on every bill, and the format-string way costs more.
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    char16_t text[10] = {0, 0, u'/', 0, 0, u'/'};
    const auto put = [&text](int at, int value, int digits) {
        for (int k = digits - 1; k >= 0; --k, value /= 10)
            text[at + k] = char16_t(u'0' + value % 10);
    };
    put(0, day, 2);
    put(3, month, 2);
    put(6, year, 4);
    return QString(reinterpret_cast<const QChar *>(text), 10);
}

QString timeText(const QTime &time)
{
    if (!time.isValid())
        return QString();
    // Written digit by digit: the format-string way costs more than the save's other columns.
    const int parts[3] = {time.hour(), time.minute(), time.second()};
    QString text(8, QLatin1Char(':'));
    for (int k = 0; k < 3; ++k) {
        text[3 * k] = QLatin1Char(char('0' + parts[k] / 10));
        text[3 * k + 1] = QLatin1Char(char('0' + parts[k] % 10));
    }
    return text;
}

} // namespace dates
