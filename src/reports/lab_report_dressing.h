#pragma once
#include "reports/lab_report_layouts.h"

#include <QString>
#include <QTime>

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

// `now` is the time of the print, shown after the reporting date when times
// print. Pictures are read from `pictureFolder`.
void dress(ReportLayout &layout, lab_report_layouts::Kind kind, lab_report_layouts::MethodColumn method,
           const Screen &screen, const Settings &settings, const Signatures &signatures, const QString &pictureFolder,
           const QTime &now);

// How the time of day prints.
QString timeText(const QTime &time);

} // namespace lab_report_dressing
