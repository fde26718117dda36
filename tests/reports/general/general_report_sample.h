#pragma once
#include "reports/general/general_report_screen.h"
#include "reports/general/general_report_work_table.h"

#include <QStringList>

class Database;
struct Settings;

// A general report as the tests write, save and print it.
namespace general_report_sample {

// The FNAC report of reference 12 on 05/03/2026, received 04/03/2026, for
// Mrs. ASHA D'SOUZA, 34 Yrs./F, specimen NECK NODE, investigation FNAC OF
// NECK, to Dr. ROY (ROY in the doctor master), heading "FINDINGS:". Lines 1
// to 5 hold `texts` (the second with the value 12.5 and unit "cm", the third
// coded "GHP", the fourth coded 2) and line 6 "END" when `withEnd`; the
// other lines of the 24 are empty.
general_report::Screen screen(bool withEnd = true);

inline const QStringList texts{"Smears are cellular.", "SIZE", "Reactive lymphoid cells.", "No granuloma seen.",
                               "IMPRESSION: REACTIVE LYMPHADENITIS"};

// DR. A. MEHTA, MD, PATHOLOGY, LAB IN CHARGE; footers and CITY LABORATORY's
// letter-head; the end-of-report row as `endOfReport` says.
general_report::Letterhead letterhead(int endOfReport = 1);

// CITY LABORATORY's letter-head and footer statements (the end-of-report
// row, the pathologist's lines and the footers on), the print mode "D", the
// report printer REPORT PRINTER, and margins that keep RPTGN on A4.
void applySettings(Settings &settings);

// A test of the test names with its code.
void addTest(Database &db, const QString &name, qint64 code);

} // namespace general_report_sample
