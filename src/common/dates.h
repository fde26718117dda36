#pragma once
#include <QDate>
#include <QString>
#include <optional>

// Dates are typed and shown as day/month/year and stored as ISO text.
namespace dates {

// The one reading of a date typed into a date box: eight digits (ddmmyyyy),
// six digits (ddmmyy), or day, month and year between separators ('/', '-',
// '.' or blanks; several together count as one), the day and month of one
// or two digits and the year of two or four. A two-digit year is 20yy.
// Blanks around the text are ignored. Nothing for any other text or for an
// impossible date: a text is never read as some other date.
std::optional<QDate> parseDayMonthYear(const QString &text);

// A quick date box's reading: a day alone (one or two digits) or a day and
// month (four digits, or the two between separators) completed with the
// month and year of today: "5" -> 05/mm/yyyy, "0503" and "5/3" ->
// 05/03/yyyy. Anything else as parseDayMonthYear reads it.
std::optional<QDate> completeDayMonthYear(const QString &text, const QDate &today);

// The years a typed date is taken in: from FirstYear, before which the
// laboratory kept no bills, to the year after today's, so that a date is
// never stored decades away from the day it was typed. A range may end in
// next year, never further.
inline constexpr int FirstYear = 2000;
int lastYear(const QDate &today);
bool inTakenYears(const QDate &date, const QDate &today);

// The message that refuses a date outside those years, naming the box it was
// typed in: "BILL DATE 05/03/2426 IS OUTSIDE THE YEARS 2000 TO 2027".
QString yearRefusal(const QString &boxName, const QDate &date, const QDate &today);

QString toIso(const QDate &date);                   // 2026-12-12
std::optional<QDate> fromIso(const QString &text);
QString toDisplay(const QDate &date);               // 12/12/2026
QString timeText(const QTime &time);                // 14:05:09

} // namespace dates
