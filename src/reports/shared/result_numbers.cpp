/*
 * Turns typed results into numbers and computed numbers into text. Reading ends in
 * numbers::typedAmount, with leading() first cutting out the part that looks like a number;
 * writing goes through the shared number patterns. committed() works on the typed characters
 * instead of the value, so the decimals stay exactly as typed.
 */
#include "reports/shared/result_numbers.h"

#include "common/numbers.h"

#include <QRegularExpression>
#include <cmath>

namespace result_numbers {

namespace {

// The digits a text begins with, a sign before them, and the commas and
// points between them (a point may end them): what is to read as one number.
const QRegularExpression &numberStart()
{
    // Takes commas and points along even where they group wrongly: "13,5mg" yields "13,5", which
    // is then rejected whole and not read as 13.
    static const QRegularExpression start(QStringLiteral("^[+-]?(?:\\d+(?:[.,]\\d+)*\\.?|\\.\\d+(?:[.,]\\d+)*)"));
    return start;
}

} // namespace

std::optional<double> strict(const QString &text)
{
    return numbers::typedAmount(text);
}

std::optional<double> leading(const QString &text)
{
    // Blanks go first, so "1 200 cells" reads as 1200.
    QString joined = text;
    joined.remove(QLatin1Char(' '));
    const QRegularExpressionMatch match = numberStart().match(joined);
    if (!match.hasMatch())
        return std::nullopt;
    return numbers::typedAmount(match.captured(0));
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
    // The point ends the stripping, so 100.00 becomes "100." and keeps the zeros of its whole
    // part.
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text;
}

// Text that reads as no number gives 0.
double roundedThrough(const QString &patternText)
{
    return strict(patternText).value_or(0.0);
}

QString committed(const QString &typed)
{
    const std::optional<double> value = strict(typed);
    // Outside these bounds the text goes back untouched, its outer blanks included.
    if (!value || std::fabs(*value) < 1000.0 || std::fabs(*value) > 99999999.0)
        return typed;
    QString text = typed.trimmed();
    QString sign;
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) {
        sign = text.left(1);
        text.remove(0, 1);
    }
    // Commas already typed are dropped so that "1,234,567" can be grouped anew.
    text.remove(QLatin1Char(','));
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? text : text.left(point);
    const QString decimals = point < 0 ? QString() : text.mid(point);
    // Leading zeros would count as digits in the grouping: "01500" must give "1,500".
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    // Works from the right: "1234567" gets a comma at 4, then at 2, giving "12,34,567".
    for (qsizetype at = whole.size() - 3; at > 0; at -= 2)
        whole.insert(at, QLatin1Char(','));
    return sign + whole + decimals;
}

} // namespace result_numbers
