/*
 * Supplies one fixed set of settings and one fixed patient and bill, so that expected texts can be
 * written out in full. A caller applies the settings, takes the inputs for a test name and changes
 * only the fields its case needs.
 */
#include "reports/output/lab_report_sample.h"

#include "data/settings.h"

namespace lab_report_sample {

void applySettings(Settings &s)
{
    s.D_COMP_NAME = QStringLiteral("CITY LABORATORY");
    s.D_COMP_AD1 = QStringLiteral("12 PARK STREET");
    s.D_COMP_AD2 = QStringLiteral("KOLKATA 700016");
    s.D_COMP_AD3 = QStringLiteral("PHONE 033 2222 3333");
    s.D_COMP_AD4 = QStringLiteral("OPEN 7 AM TO 9 PM");
    s.D_COMP_AD5 = QStringLiteral("NEVER PRINTED");
    s.D_RPT_TY = 0;
    s.D_HD_ALIN = 1;
    s.D_TM_SHOW = 1;
    s.D_PATH_DET = 1;
    s.D_FOOTER_PRINT = 1;
    s.D_FT_ST1 = QStringLiteral("Results checked twice");
    // A statement of one blank, between two filled ones.
    s.D_FT_ST2 = QStringLiteral(" ");
    s.D_FT_ST3 = QStringLiteral("Not for medico-legal use");
    s.D_LN1_SHOW = s.D_LN2_SHOW = s.D_LN3_SHOW = s.D_LN4_SHOW = 1;
    s.D_LOGO_PRINT = 0;
    s.D_DIGT_SIG = 0;
    s.DBDL = 20;
    s.DTPM = 300;
    s.DlFM = 36;
    s.DrTM = 36;
    s.DftM = 300;
}

lab_report_print::Inputs inputs(const QString &testName, lab_report_layouts::MethodColumn method)
{
    // Only the two standard designs can be reached this way; other sizes need the overload that
    // takes a design.
    return inputs(testName, method == lab_report_layouts::MethodColumn::Shown ? lab_report_print::standardWithMethod
                                                                              : lab_report_print::standardWithoutMethod);
}

lab_report_print::Inputs inputs(const QString &testName, const lab_report_print::RunDesign &design)
{
    lab_report_print::Inputs in;
    in.design = design;
    in.testName = testName;
    // Filled by position, so the order must follow the fields of the screen structure. The blank
    // after the reference is deliberate test data.
    in.screen = {"12 ",   "345", "05/03/2024", "10:15:00", "06/03/2024", "Dr. ROY", "Mr.",
                 "A. B.", "45",  "Yrs./M",     "SERUM",    "U-9",        "CBC,LFT"};
    in.signatures = {"DR. A. MEHTA", "MD", "LAB IN CHARGE"};
    // A fixed clock keeps the printed reporting time the same on each run.
    in.now = QTime(11, 20, 5);
    return in;
}

} // namespace lab_report_sample
