#pragma once
#include "reports/output/lab_report_layouts.h"

#include <QString>
#include <QTime>
#include <array>

class ReportLayout;
struct Settings;

// Fills a laboratory report layout for one print: the logo, the rule lines,
// the letter-head, the patient block, the pathologist lines, the signature
// picture, the footer statements and the in-charge line, from the settings
// and the report window as they stand at the print. Every print dresses a
// layout fresh from its design.
namespace lab_report_dressing {

// The report window's boxes and values the patient block shows.
struct Screen
{
    QString reference;     // TXTREF
    QString billNumber;    // TXTBILL
    QString billDate;      // TXTRDT, as it shows: the date of collection
    QString billTime;      // the time stored with the loaded bill
    QString reportingDate; // txtcdt
    QString doctor;        // TXTDR
    QString title;         // CUR_TITLE
    QString name;          // txtname
    QString age;           // txtage
    QString ageSex;        // CUR_AGE_SEX
    QString specimen;      // TXTSPECI
    QString card;          // TXTCARD
    QString investigation; // TXTINV
};

// The signature band's texts: the first pathologist's name and first
// designation line, and the laboratory in-charge line.
struct Signatures
{
    QString pathologist;
    QString designation;
    QString inCharge;
};

// Where a layout is dressed otherwise than the rest.
struct Quirks
{
    bool logoBySwitchAlone = false;        // the logo shows by its switch, file name or not
    bool colonBlankedWithDoctor = false;   // the colon after "Patient Name " goes when a doctor is named
    bool reportingDateWithoutTime = false; // the reporting date prints alone
    bool letterHeadNameRegular = false;    // the laboratory's name not bold on plain paper
};

// A set's quirks by kind: culture, biochemistry, urine and stool, general.
using QuirkTable = std::array<Quirks, 4>;

inline constexpr Quirks cultureQuirks{.logoBySwitchAlone = true,
                                      .colonBlankedWithDoctor = true,
                                      .reportingDateWithoutTime = true};

// The standard type with the method column: only culture stands apart.
inline constexpr QuirkTable standardQuirks{cultureQuirks, Quirks{}, Quirks{}, Quirks{}};
// Without the method column the general layout's name line is regular too.
inline constexpr QuirkTable standardWithoutMethodQuirks{cultureQuirks, Quirks{}, Quirks{},
                                                        Quirks{.letterHeadNameRegular = true}};
// The medium type: the culture layout keeps the time on its reporting date.
inline constexpr QuirkTable mediumQuirks{Quirks{.logoBySwitchAlone = true, .colonBlankedWithDoctor = true}, Quirks{},
                                         Quirks{}, Quirks{}};
// The big type: culture as on the standard type, and the general layout's
// name line regular on plain paper.
inline constexpr QuirkTable bigQuirks{cultureQuirks, Quirks{}, Quirks{}, Quirks{.letterHeadNameRegular = true}};

// `now` is the time of the print, shown after the reporting date when times
// print. Pictures are read from `pictureFolder`.
void dress(ReportLayout &layout, const Quirks &quirks, const Screen &screen, const Settings &settings,
           const Signatures &signatures, const QString &pictureFolder, const QTime &now);

// The logo IMG3 of the page header, placed and loaded from the settings when
// a file is named and the switch is on, else hidden; `bySwitchAlone`: then
// shown or hidden by its switch whatever the file.
void dressLogo(ReportLayout &layout, bool bySwitchAlone, const Settings &settings, const QString &pictureFolder);

// The report footer every report dresses alike: the pathologist's lines,
// the signature picture, the footer statements and the in-charge line.
void dressSignatureBand(ReportLayout &layout, const Signatures &signatures, const Settings &settings,
                        const QString &pictureFolder);

// How the time of day prints.
QString timeText(const QTime &time);

} // namespace lab_report_dressing
