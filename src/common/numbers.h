#pragma once
#include <QString>
#include <QtGlobal>
#include <optional>

// Number rules every window shares.
namespace numbers {

// The value of the longest leading part of a text that reads as a decimal
// number (sign, digits, one point, exponent), blanks anywhere ignored;
// 0 when the text does not begin with a number.
double numberOf(const QString &text);

// Rounds to the nearest whole number, a half going to the even neighbour.
// A value beyond the 64-bit range gives the nearest end of it, no number 0:
// readings of typed amounts refuse such values first (typedWholeAmount).
qint64 roundHalfEven(double value);

// The largest amount or quantity the system takes: twelve whole digits, so
// that every paisa stays exact when amounts are worked on whole paise.
constexpr double AmountLimit = 999'999'999'999.99;

// Whether a number may stand as an amount or quantity: finite and within
// AmountLimit either way.
bool isAmount(double value);

// A text typed into an amount or quantity box read as a whole, the one
// reading of every such box: blanks around it aside, ASCII digits, plain or
// grouped by commas in thousands (100,000) or the Indian way (1,00,000), with
// at most one point (".50" and "5." read), a minus sign at most before them.
// Nothing for any other text ("+5", "1e3", "0x10", "5 5", "1,000,00",
// digits of another script) or beyond AmountLimit (twenty digits). Callers
// refuse the text with their message and store nothing.
std::optional<double> typedAmount(const QString &text);
// As typedAmount, rounded to a whole number, a half going to the even neighbour.
std::optional<qint64> typedWholeAmount(const QString &text);

// What a money or quantity box holds when the person leaves it: 0 when
// nothing is typed, else the text read as typedAmount reads it, when it lies
// from `lowest` to `highest`. Nothing for any other text ("5,00", "1,0000",
// "2,50.5", "5O", "abc", a negative or "-0" where the box takes none): the box
// refuses it, and nothing is worked out, shown or stored from it.
std::optional<double> boxAmount(const QString &text, double lowest = 0.0, double highest = AmountLimit);

// The value a money box's text stands for wherever the box is read, to work
// out, show, store or print: the text read as typedAmount reads it, so that
// "1,000" is 1000 everywhere; a text that is no amount as a whole (which the
// box refused when it was left) counts as 0, never as the number it begins
// with.
double amountOf(const QString &text);

// Decimal text of a number, no leading blank, no separators: 150, 12.5, 0.
QString numberText(double value);

// Formats like a "######.00" pattern: '#' digits appear only when needed,
// '0' digits always, the part after the point gives the decimals.
// "######.00" gives ".50" for 0.5 and "150.00" for 150; a ',' in the whole
// part groups thousands: "#,##0.00" gives "1,250.00". A '#' after the point
// is a decimal shown only when it is not a trailing zero, and the point goes
// with the last decimal: "0.###" gives "2.333" for 7/3, "2.5" and "2".
QString formatPattern(double value, const QString &pattern);

// A single-precision value as text with up to 7 significant digits.
QString singleText(float value);
// The double that singleText(value) reads as: the value a single-precision
// field holds when it is stored as a double.
double singleValue(float value);

// Amounts are worked on whole paise (beyond the 64-bit range, its nearest end).
qint64 toPaise(double amount);
double fromPaise(qint64 paise);

} // namespace numbers
