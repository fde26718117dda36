#pragma once
#include <QString>

// The general report's age-unit and sex box (txtyfm): the age unit followed
// by the sex, "/M" or "/F". The title sets the sex, an age-unit pick the
// unit; each keeps the other part.
namespace general_report {

// txtyfm after the title rule: "Mr. ", "Master" and "Md. " give "/M";
// "Mrs. ", "Miss " and "Baby " give "/F" (compared exactly, blanks
// counting); any other title leaves the text as it is.
QString ageSexForTitle(const QString &ageSex, const QString &title);

// txtyfm after an age unit is picked: the unit, without blanks around it,
// in place of the text's unit.
QString ageSexForUnit(const QString &ageSex, const QString &unit);

} // namespace general_report
