#include "common/dates.h"

#include <QRegularExpression>

namespace dates {

namespace {

// `value` as `count` digits at `at` of `text`, led by zeros.
void putDigits(char16_t *text, int at, int value, int count)
{
    for (int k = count - 1; k >= 0; --k, value /= 10)
        text[at + k] = char16_t(u'0' + value % 10);
}

// The parts of a typed date between its separators; none when the text
// starts with a separator other than a blank.
QStringList dateParts(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[\\s/\\-.]+"));
    const QString typed = text.trimmed();
    if (typed.startsWith(u'/') || typed.startsWith(u'-') || typed.startsWith(u'.'))
        return {};
    return typed.split(separators, Qt::SkipEmptyParts);
}

// A part of 1 to `longest` ASCII digits.
bool digits(const QString &part, qsizetype longest)
{
    if (part.isEmpty() || part.size() > longest)
        return false;
    for (QChar c : part)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

std::optional<QDate> dateOf(int year, const QString &month, const QString &day)
{
    const QDate date(year, month.toInt(), day.toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// A year typed with two digits or four.
std::optional<int> yearOf(const QString &part)
{
    if (part.size() == 2 && digits(part, 2))
        return 2000 + part.toInt();
    if (part.size() == 4 && digits(part, 4))
        return part.toInt();
    return std::nullopt;
}

std::optional<QDate> dayMonthYear(const QString &day, const QString &month, const QString &year)
{
    const std::optional<int> y = yearOf(year);
    if (!y || !digits(day, 2) || !digits(month, 2))
        return std::nullopt;
    return dateOf(*y, month, day);
}

} // namespace

std::optional<QDate> parseDayMonthYear(const QString &text)
{
    const QStringList parts = dateParts(text);
    if (parts.size() == 3)
        return dayMonthYear(parts[0], parts[1], parts[2]);
    if (parts.size() != 1)
        return std::nullopt;
    const QString &run = parts[0];
    if (run.size() != 6 && run.size() != 8)
        return std::nullopt;
    return dayMonthYear(run.left(2), run.mid(2, 2), run.mid(4));
}

std::optional<QDate> completeDayMonthYear(const QString &text, const QDate &today)
{
    const QStringList parts = dateParts(text);
    const QString thisYear = QString::number(today.year());
    if (parts.size() == 2)
        return dayMonthYear(parts[0], parts[1], thisYear);
    if (parts.size() == 1 && parts[0].size() <= 2)
        return dayMonthYear(parts[0], QString::number(today.month()), thisYear);
    if (parts.size() == 1 && parts[0].size() == 4)
        return dayMonthYear(parts[0].left(2), parts[0].mid(2), thisYear);
    return parseDayMonthYear(text);
}

int lastYear(const QDate &today)
{
    return today.year() + 1;
}

bool inTakenYears(const QDate &date, const QDate &today)
{
    return date.year() >= FirstYear && date.year() <= lastYear(today);
}

QString yearRefusal(const QString &boxName, const QDate &date, const QDate &today)
{
    return QStringLiteral("%1 %2 IS OUTSIDE THE YEARS %3 TO %4")
        .arg(boxName, toDisplay(date))
        .arg(FirstYear)
        .arg(lastYear(today));
}

QString toIso(const QDate &date)
{
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return date.toString(Qt::ISODate);
    // Written digit by digit: a report's load and every list of a day bind one.
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    char16_t text[10] = {0, 0, 0, 0, u'-', 0, 0, u'-'};
    putDigits(text, 0, year, 4);
    putDigits(text, 5, month, 2);
    putDigits(text, 8, day, 2);
    return QString(reinterpret_cast<const QChar *>(text), 10);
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
    putDigits(text, 0, day, 2);
    putDigits(text, 3, month, 2);
    putDigits(text, 6, year, 4);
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
