#pragma once
#include <QString>
#include <QtGlobal>

// Number rules every window shares.
namespace numbers {

// The value of the longest leading part of a text that reads as a decimal
// number (sign, digits, one point, exponent), blanks anywhere ignored;
// 0 when the text does not begin with a number.
double numberOf(const QString &text);

// Rounds to the nearest whole number, a half going to the even neighbour.
qint64 roundHalfEven(double value);

// Decimal text of a number, no leading blank, no separators: 150, 12.5, 0.
QString numberText(double value);

// Formats like a "######.00" pattern: '#' digits appear only when needed,
// '0' digits always, the part after the point gives the decimals.
// "######.00" gives ".50" for 0.5 and "150.00" for 150; a ',' in the whole
// part groups thousands: "#,##0.00" gives "1,250.00".
QString formatPattern(double value, const QString &pattern);

// A single-precision value as text with up to 7 significant digits.
QString singleText(float value);

// Amounts are worked on whole paise.
qint64 toPaise(double amount);
double fromPaise(qint64 paise);

} // namespace numbers
