#include "reports/shared/result_numbers.h"

#include "common/numbers.h"

#include <QRegularExpression>
#include <cmath>

namespace result_numbers {

namespace {

// A sign, digits with commas between them, one point and its digits; at least one digit.
const QString NumberPattern = QStringLiteral("[+-]?(?:\\d+(?:,\\d+)*(?:\\.\\d*)?|\\.\\d+)");

std::optional<double> read(const QString &number)
{
    QString digits = number;
    digits.remove(QLatin1Char(','));
    bool ok = false;
    const double value = digits.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> strict(const QString &text)
{
    static const QRegularExpression whole(QStringLiteral("^") + NumberPattern + QStringLiteral("$"));
    const QString trimmed = text.trimmed();
    if (!whole.match(trimmed).hasMatch())
        return std::nullopt;
    return read(trimmed);
}

std::optional<double> leading(const QString &text)
{
    static const QRegularExpression start(QStringLiteral("^") + NumberPattern);
    QString joined = text;
    joined.remove(QLatin1Char(' '));
    const QRegularExpressionMatch match = start.match(joined);
    if (!match.hasMatch())
        return std::nullopt;
    return read(match.captured(0));
}

double lenient(const QString &text)
{
    return leading(text).value_or(0.0);
}

QString plain(double value)
{
    return numbers::numberText(value);
}

QString plainSingle(float value)
{
    return numbers::singleText(value);
}

QString oneDecimal(double value)
{
    return numbers::formatPattern(value, QStringLiteral("####.0"));
}

QString twoDecimalsGrouped(double value)
{
    return numbers::formatPattern(value, QStringLiteral("#,##,###.00"));
}

QString upToTwoDecimals(double value)
{
    QString text = numbers::formatPattern(value, QStringLiteral("#.00"));
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text;
}

double roundedThrough(const QString &patternText)
{
    return strict(patternText).value_or(0.0);
}

QString committed(const QString &typed)
{
    const std::optional<double> value = strict(typed);
    if (!value || std::fabs(*value) < 1000.0 || std::fabs(*value) > 99999999.0)
        return typed;
    QString text = typed.trimmed();
    QString sign;
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) {
        sign = text.left(1);
        text.remove(0, 1);
    }
    text.remove(QLatin1Char(','));
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? text : text.left(point);
    const QString decimals = point < 0 ? QString() : text.mid(point);
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    for (qsizetype at = whole.size() - 3; at > 0; at -= 2)
        whole.insert(at, QLatin1Char(','));
    return sign + whole + decimals;
}

} // namespace result_numbers
