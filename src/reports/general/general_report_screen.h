#pragma once
#include "billing/bill/shown_bill.h"
#include "reports/saved/held_reports.h"
#include "reports/saved/report_owner.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

// The general report as its window holds it: the header boxes, the hand-over
// values its saves read, and the report lines of the grid. The saves and
// prints read it; the blanks they put into empty boxes come back in it, for
// the window to show.
namespace general_report {

// The number of report lines of the grid.
constexpr int LineCount = 24;

// A grid line's cells [1]..[6]: description, value, normal value, two line
// types, and the line code ("GHP", "GHA" or a number).
using GridLine = std::array<QString, 7>;

struct Screen
{
    QString reportDate;    // TXTRDT as it shows: day/month/year
    QString reference;     // TXTREF
    QString title;         // txtmr
    QString name;          // txtname
    QString age;           // txtage
    QString ageSex;        // txtyfm: the age unit and the sex
    QString specimen;      // TXTSPECI
    QString receivingDate; // txtcdt
    QString investigation; // TXTINV
    QString doctor;        // TXTDR
    QString heading;       // Text1: the findings heading
    QString testName;      // PICK_TEXT: the test the window was opened for
    QString listedDoctor;  // CUR_DR_NAME: the doctor's name without title
    QList<GridLine> lines; // grid lines 1.. in order
    // The bill the report is written for, as the window shows it: nothing
    // is saved once its number names another bill (shown_bill::refusal).
    std::optional<shown_bill::Identity> shownBill;
    // The bill the report is stored for; nothing for a report typed for the
    // reference and date in the boxes (report_owner::typedFor).
    std::optional<report_owner::Owner> owner;
    // The saved report the window shows, which a save replaces; nothing: a
    // save stores a new report of the owner's.
    std::optional<held_reports::Held> held;
    bool referencesPerDay = true; // D_REF_DT: references start again each day
};

} // namespace general_report
