#pragma once
#include "reports/descriptive/report_entry_window.h"

// The blood-picture report window: the patient header, the referring doctor
// and the test's report lines with their default values; SAVE writes the
// report as print rows of the desk's report work table, PRINT saves and
// shows it on RPTIB, NEXT starts the next report of the same test. It works
// on the program's own database. Nothing in the program opens it.
class FRMRPBR : public ReportEntryWindow
{
    Q_OBJECT
public:
    explicit FRMRPBR(Context &context);

    void NE();              // the next report: the test's lines and the doctor list afresh
    bool SAVE();            // the report into TEMP_DT; false when nothing was written (told)
    void Command3_Click() override; // NEXT
    void Command1_Click();  // PRINT: saves, then shows the report

protected:
    void loadReport() override;

private:
    void placeControls();
};
