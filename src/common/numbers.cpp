#include "common/numbers.h"

#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace numbers {

namespace {

// The common case read without building any text: a plain decimal of ASCII
// digits with an optional sign and point and nothing else, short enough for
// a stack buffer. Anything else goes the general way.
std::optional<double> plainNumber(const QString &text)
{
    constexpr qsizetype Longest = 32;
    const qsizetype n = text.size();
    if (n == 0 || n > Longest)
        return std::nullopt;
    char ascii[Longest];
    qsizetype digits = 0;
    bool point = false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= u'0' && c <= u'9')
            ++digits;
        else if (c == u'.' && !point)
            point = true;
        else if (!(i == 0 && (c == u'-' || c == u'+')))
            return std::nullopt;
        ascii[i] = char(c);
    }
    if (digits == 0)
        return std::nullopt;
    const char *first = ascii[0] == '+' ? ascii + 1 : ascii;
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, ascii + n, value);
    if (error != std::errc() || end != ascii + n)
        return std::nullopt;
    return value;
}

} // namespace

double numberOf(const QString &text)
{
    if (const std::optional<double> plain = plainNumber(text))
        return *plain;
    QString compact;
    compact.reserve(text.size());
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            compact.append(c);

    // Longest leading part of the shape [sign] digits [. digits] [E [sign] digits].
    qsizetype i = 0;
    const qsizetype n = compact.size();
    auto isDigit = [&](qsizetype k) { return k < n && compact.at(k).isDigit() && compact.at(k).unicode() < 128; };
    if (i < n && (compact.at(i) == QLatin1Char('+') || compact.at(i) == QLatin1Char('-')))
        ++i;
    qsizetype digits = 0;
    while (isDigit(i)) { ++i; ++digits; }
    if (i < n && compact.at(i) == QLatin1Char('.')) {
        ++i;
        while (isDigit(i)) { ++i; ++digits; }
    }
    if (digits == 0)
        return 0.0;
    qsizetype end = i;
    if (i < n && (compact.at(i) == QLatin1Char('E') || compact.at(i) == QLatin1Char('e')
                  || compact.at(i) == QLatin1Char('D') || compact.at(i) == QLatin1Char('d'))) {
        qsizetype j = i + 1;
        if (j < n && (compact.at(j) == QLatin1Char('+') || compact.at(j) == QLatin1Char('-')))
            ++j;
        if (isDigit(j)) {
            while (isDigit(j)) ++j;
            end = j;
        }
    }
    QString number = compact.left(end);
    number.replace(QLatin1Char('D'), QLatin1Char('E')).replace(QLatin1Char('d'), QLatin1Char('E'));
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0.0;
}

// A whole double as a 64-bit number, the nearest end of the range beyond it.
static qint64 clampedWhole(double whole)
{
    constexpr double top = 9223372036854775807.0; // 2^63, the first double above the range
    if (std::isnan(whole))
        return 0;
    if (whole >= top)
        return std::numeric_limits<qint64>::max();
    if (whole < -top)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(whole);
}

qint64 roundHalfEven(double value)
{
    return clampedWhole(std::nearbyint(value)); // default rounding mode is to-nearest-even
}

bool isAmount(double value)
{
    return std::isfinite(value) && std::fabs(value) <= AmountLimit;
}

// The form of a typed amount: an optional minus sign, then ASCII digits,
// either plain or grouped by commas in thousands (1,000,000) or the Indian
// way (10,00,000: the last three together, the others in pairs), then at most
// one point with the decimals; a digit on at least one side of the point.
static bool hasAmountForm(const QString &text)
{
    static const QRegularExpression form(QStringLiteral(
        "^-?(?:[0-9]+|[1-9][0-9]{0,2}(?:,[0-9]{3})+|[1-9][0-9]?(?:,[0-9]{2})+,[0-9]{3})?(?:\\.[0-9]*)?$"));
    return form.match(text).hasMatch() && std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

std::optional<double> typedAmount(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (!hasAmountForm(trimmed))
        return std::nullopt;
    const std::optional<double> value = plainNumber(QString(trimmed).remove(QLatin1Char(',')));
    if (!value || !isAmount(*value))
        return std::nullopt;
    return value;
}

std::optional<double> boxAmount(const QString &text, double lowest, double highest)
{
    if (text.trimmed().isEmpty())
        return 0.0;
    const std::optional<double> value = typedAmount(text);
    // "-0" is no amount where no negative is taken.
    if (!value || *value < lowest || *value > highest || (lowest >= 0 && std::signbit(*value)))
        return std::nullopt;
    return value;
}

double amountOf(const QString &text)
{
    return typedAmount(text).value_or(0.0);
}

std::optional<qint64> typedWholeAmount(const QString &text)
{
    const std::optional<double> value = typedAmount(text);
    if (!value)
        return std::nullopt;
    return roundHalfEven(*value);
}

QString numberText(double value)
{
    if (value == 0.0)
        return QStringLiteral("0");
    // An amount of whole paise, the usual value, is written from its number
    // of hundredths: the general format's fifteen digits give the same text.
    const double hundredths = std::round(value * 100.0);
    if (std::abs(hundredths) < 1e13 && hundredths / 100.0 == value) {
        const auto paise = qint64(hundredths);
        const qint64 whole = paise / 100;
        const int cents = int(std::abs(paise % 100));
        QString text = paise < 0 && whole == 0 ? QStringLiteral("-0") : QString::number(whole);
        if (cents > 0) {
            text += QLatin1Char('.');
            text += QLatin1Char(char('0' + cents / 10));
            if (cents % 10 > 0)
                text += QLatin1Char(char('0' + cents % 10));
        }
        return text;
    }
    return QString::number(value, 'g', 15);
}

static double roundHalfAway(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    // A tiny nudge keeps values such as 2.675 (stored as 2.67499..) at their written half.
    const double nudged = value * scale + (value >= 0 ? 1e-7 : -1e-7);
    return std::round(nudged) / scale;
}

QString formatPattern(double value, const QString &pattern)
{
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const QString intPart = point < 0 ? pattern : pattern.left(point);
    const QString fracPart = point < 0 ? QString() : pattern.mid(point + 1);
    const int decimals = int(fracPart.size());
    const int minDecimals = int(fracPart.count(QLatin1Char('0')));
    const int minIntDigits = int(intPart.count(QLatin1Char('0')));

    const double rounded = roundHalfAway(value, decimals);
    QString digits = QString::number(std::fabs(rounded), 'f', decimals);
    QString whole = decimals > 0 ? digits.left(digits.indexOf(QLatin1Char('.'))) : digits;
    QString fraction = decimals > 0 ? digits.mid(digits.indexOf(QLatin1Char('.')) + 1) : QString();
    while (fraction.size() > minDecimals && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (whole == QLatin1String("0") && minIntDigits == 0)
        whole.clear();
    while (whole.size() < minIntDigits)
        whole.prepend(QLatin1Char('0'));
    if (intPart.contains(QLatin1Char(',')))
        for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
            whole.insert(at, QLatin1Char(','));

    QString out = whole;
    if (point >= 0 && (minDecimals > 0 || !fraction.isEmpty()))
        out += QLatin1Char('.') + fraction;
    const bool negative = rounded < 0 && std::fabs(rounded) > 0;
    return negative ? QLatin1Char('-') + out : out;
}

QString singleText(float value)
{
    if (value == 0.0f)
        return QStringLiteral("0");
    // A whole number of up to seven digits is written as it is (most amounts).
    if (std::abs(value) < 1e7f && value == std::trunc(value))
        return QString::number(qint64(value));
    QString text = QString::number(double(value), 'g', 7);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        // Exponent written as E+07 / E-05.
        const QString mantissa = text.left(e);
        const int exponent = text.mid(e + 1).toInt();
        text = mantissa + QStringLiteral("E") + (exponent < 0 ? QLatin1Char('-') : QLatin1Char('+'))
               + QString::number(std::abs(exponent)).rightJustified(2, QLatin1Char('0'));
    }
    return text;
}

double singleValue(float value)
{
    // The 7 significant digits singleText shows, rounded as it rounds them,
    // read back without building its text.
    if (value == 0.0f)
        return 0.0;
    char digits[32];
    // An exact tie at the eighth digit is rounded away from zero there, and
    // to even here: such a value takes the shown text's own way.
    std::to_chars(digits, digits + sizeof digits, double(value), std::chars_format::scientific, 7);
    if (digits[value < 0 ? 9 : 8] == '5')
        return singleText(value).toDouble();
    const auto written = std::to_chars(digits, digits + sizeof digits, double(value), std::chars_format::general, 7);
    double read = 0.0;
    std::from_chars(digits, written.ptr, read);
    return read;
}

qint64 toPaise(double amount)
{
    return clampedWhole(std::round(amount * 100.0));
}

double fromPaise(qint64 paise)
{
    return double(paise) / 100.0;
}

} // namespace numbers
