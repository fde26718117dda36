#pragma once
#include <QDate>
#include <QString>
#include <optional>

// Dates are typed and shown as day/month/year and stored as ISO text.
namespace dates {

// Reads "d/m/yyyy" or "d/m/yy" (also with '-' or '.'); a two-digit year
// from 00 to 29 is 20xx, from 30 to 99 is 19xx. Nothing for an impossible date.
std::optional<QDate> parseDayMonthYear(const QString &text);

// Completes a typed day, or day and month, with the month and year of today:
// "5" -> 05/mm/yyyy, "5/3" -> 05/03/yyyy. A full date is only read.
std::optional<QDate> completeDayMonthYear(const QString &text, const QDate &today);

QString toIso(const QDate &date);                   // 2026-12-12
std::optional<QDate> fromIso(const QString &text);
QString toDisplay(const QDate &date);               // 12/12/2026
QString timeText(const QTime &time);                // 14:05:09

} // namespace dates
