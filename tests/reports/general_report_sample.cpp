/*
 * Builds fixed sample data for the general report: a filled screen and a letterhead. Each call
 * returns a new value, so a test can alter one without touching what another call returns.
 */
#include "general_report_sample.h"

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
    // Appends LineCount empty lines first, because the assignments by index below need lines that
    // already exist.
    for (int n = 1; n <= general_report::LineCount; ++n)
        s.lines << general_report::GridLine{};
    // Entry n goes to column 1 of the line at index n, so texts may hold at most LineCount
    // entries.
    for (int n = 0; n < texts.size(); ++n)
        s.lines[n][1] = texts[n];
    s.lines[1][2] = QStringLiteral(" 12.5 ");
    s.lines[1][3] = QStringLiteral("UPTO 1 cm");
    s.lines[1][5] = QStringLiteral("cm");
    s.lines[2][6] = QStringLiteral("GHP");
    s.lines[3][6] = QStringLiteral("2");
    // END replaces whatever texts put in column 1 at index 5, the sixth line.
    if (withEnd)
        s.lines[5][1] = QStringLiteral("END");
    return s;
}

general_report::Letterhead letterhead(int endOfReport)
{
    general_report::Letterhead l;
    l.signatures = {"DR. A. MEHTA", "MD", "PATHOLOGY", "LAB IN CHARGE"};
    l.footers = {"Results checked twice", " ", "Not for medico-legal use"};
    l.company = {"CITY LABORATORY", "12 PARK STREET", "KOLKATA 700016", "PHONE 033 2222 3333", "OPEN 7 AM TO 9 PM",
                 "NEVER PRINTED"};
    l.endOfReport = endOfReport;
    return l;
}

} // namespace general_report_sample
