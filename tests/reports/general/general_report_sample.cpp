/*
 * Builds the one report that the print and save tests share, as grid lines, letter-head and
 * settings. The settings take their company and footer texts from the letter-head, so both routes
 * to a printed page carry the same words. Expected rows and texts in those tests repeat these
 * values, so a change here must be made there too.
 */
#include "reports/general/general_report_sample.h"

#include "data/rows.h"
#include "data/settings.h"

namespace general_report_sample {

general_report::Screen screen(bool withEnd)
{
    general_report::Screen s;
    s.reportDate = QStringLiteral("05/03/2026");
    s.reference = QStringLiteral("12");
    s.title = QStringLiteral("Mrs. ");
    s.name = QStringLiteral("ASHA D'SOUZA");
    s.age = QStringLiteral("34");
    s.ageSex = QStringLiteral("Yrs./F");
    s.specimen = QStringLiteral("NECK NODE");
    s.receivingDate = QStringLiteral("04/03/2026");
    s.investigation = QStringLiteral("FNAC OF NECK");
    s.doctor = QStringLiteral("Dr. ROY");
    s.heading = QStringLiteral("FINDINGS:");
    s.testName = QStringLiteral("FNAC");
    s.listedDoctor = QStringLiteral("ROY");
    // Every line must exist before the writes by index below; index n holds line n + 1.
    for (int n = 1; n <= general_report::LineCount; ++n)
        s.lines << general_report::GridLine{};
    for (int n = 0; n < texts.size(); ++n)
        s.lines[n][1] = texts[n];
    // The padding is deliberate: tests expect "12.5" saved and "12.5 cm" in the work table.
    s.lines[1][2] = QStringLiteral(" 12.5 ");
    s.lines[1][3] = QStringLiteral("UPTO 1 cm");
    s.lines[1][5] = QStringLiteral("cm");
    // A code that is no number is saved as type 0, while the "2" on the next line is saved as 2.
    s.lines[2][6] = QStringLiteral("GHP");
    s.lines[3][6] = QStringLiteral("2");
    if (withEnd)
        s.lines[5][1] = QStringLiteral("END");
    return s;
}

general_report::Letterhead letterhead(int endOfReport)
{
    general_report::Letterhead l;
    l.signatures = {"DR. A. MEHTA", "MD", "PATHOLOGY", "LAB IN CHARGE"};
    l.footers = {"Results checked twice", " ", "Not for medico-legal use"};
    // applySettings reads indexes 0 to 5, so six entries are needed; the PDF test checks that the
    // last stays off the page.
    l.company = {"CITY LABORATORY", "12 PARK STREET", "KOLKATA 700016", "PHONE 033 2222 3333", "OPEN 7 AM TO 9 PM",
                 "NEVER PRINTED"};
    l.endOfReport = endOfReport;
    return l;
}

void applySettings(Settings &s)
{
    const general_report::Letterhead l = letterhead();
    s.D_COMP_NAME = l.company[0];
    s.D_COMP_AD1 = l.company[1];
    s.D_COMP_AD2 = l.company[2];
    s.D_COMP_AD3 = l.company[3];
    s.D_COMP_AD4 = l.company[4];
    s.D_COMP_AD5 = l.company[5];
    s.D_FT_ST1 = l.footers[0];
    s.D_FT_ST2 = l.footers[1];
    s.D_FT_ST3 = l.footers[2];
    s.D_END_RPT = 1;
    s.D_RPT_TY = 0;
    s.D_HD_ALIN = 1;
    s.D_PATH_DET = 1;
    s.D_FOOTER_PRINT = 1;
    s.D_LOGO_PRINT = 0;
    s.D_DIGT_SIG = 0;
    s.D_BG = 0;
    s.D_PRINT_MOD = QStringLiteral("D");
    s.d_kot_printer = QStringLiteral("REPORT PRINTER");
    // Top, bottom, left and right: the print area starts at (36, 300) and is 84 narrower and 700
    // shorter than the page.
    s.DTPM = 300;
    s.DftM = 400;
    s.DlFM = 36;
    s.DrTM = 48;
}

void addTest(Database &db, const QString &name, qint64 code)
{
    rows::insert(db, "TNMK", {name, code, "F", " ", " ", "Single", 0.0, "ADMIN", "", "SADM", "09:00:00", " ", "0",
                              "Descriptive"});
}

} // namespace general_report_sample
