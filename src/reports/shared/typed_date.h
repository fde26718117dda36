#pragma once
#include <QDate>
#include <QString>
#include <optional>

// The report window's short date typing: a day, a day and month, or a whole
// date typed by position, completed from today.
namespace typed_date {

// Characters 1-2 give the day; the month is character 3 of a three-character
// text, characters 4-5 of a longer one (read as a whole number from six
// characters on) and today's month for two characters or fewer; the year is
// characters 7-10 from seven characters on, otherwise today's year. A year
// below 100 is completed as dates:: completes two-digit years. Nothing when
// a part is no number or the parts make no calendar date.
std::optional<QDate> complete(const QString &typed, const QDate &today);

} // namespace typed_date
