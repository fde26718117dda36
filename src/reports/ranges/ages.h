#pragma once
#include <QString>
#include <optional>

// Ages as the report header and range texts write them: a number with a unit
// of years, months, weeks, days or hours. Ages are compared in days.
namespace ages {

inline constexpr double DaysInYear = 365.25;

// The days in one of the unit a word names ("yrs", "Months", "day"); nothing
// for a word that names no unit of age.
std::optional<double> daysIn(const QString &unitWord);

// The patient's age in days from the header's age box ("34", "6 Months") and
// its age/sex text ("Yrs./F"), whose part before the "/" is the unit. Nothing
// when the age is not a number, no unit is given, or the two units disagree.
std::optional<double> ofPatient(const QString &age, const QString &ageSex);

} // namespace ages
