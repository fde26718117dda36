#pragma once
#include <QString>
#include <optional>

// How the result grid reads the numbers typed as results and writes the
// numbers it computes.
namespace result_numbers {

// The whole text, blanks at either end aside, read as an amount box reads
// its text (numbers::typedAmount): digits grouped in thousands ("7,500") or
// the Indian way ("1,50,000"), a sign, a decimal point. Nothing when the
// text is anything else ("13,5", "1,2,3"), the empty text included: such a
// result is kept as typed and read as no number.
std::optional<double> strict(const QString &text);

// The number a text begins with, blanks anywhere ignored ("12 mg/dl" reads
// 12, "1,50,000 cells" 150000): its digits with the commas and points
// between them, read as `strict` reads; nothing when it begins with none or
// they are no number ("13,5 mg").
std::optional<double> leading(const QString &text);
// As `leading`, 0 when the text begins with no number.
double lenient(const QString &text);

// A number's shortest decimal form: 3, 0.5, 139.85, -2 (up to fifteen
// significant digits; single-precision values to seven).
QString plain(double value);
QString plainSingle(float value);

// "####.0": exactly one decimal, no digit before the point when the whole part is 0.
QString oneDecimal(double value);
// "#,##,###.00": exactly two decimals, the whole part grouped in thousands.
QString twoDecimalsGrouped(double value);
// "#.##": at most two decimals, trailing zeros dropped, the point always
// written, no digit before the point when the whole part is 0.
QString upToTwoDecimals(double value);
// A value rounded through a pattern's text and read back (40.04 through
// "####.0" is 40).
double roundedThrough(const QString &patternText);

// The text a typed result is stored as: a plain number of 1,000 up to
// 9,99,99,999 gets its whole part grouped in the Indian manner (the last three
// digits, then pairs), its sign and decimals kept; anything else as typed.
QString committed(const QString &typed);

} // namespace result_numbers
