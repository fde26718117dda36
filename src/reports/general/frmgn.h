#pragma once
#include "reports/general/general_report_print.h"
#include "reports/general/general_report_screen.h"
#include "reports/descriptive/report_entry_window.h"

class QListWidget;

namespace general_report { struct SavedReport; }
namespace report_list_search { struct Bill; }

// The general report window: a descriptive report written for one billed
// patient and the descriptive test PICK_TEXT names. The date box lists the
// day's bills; leaving the reference box loads the patient of its bill and
// the report saved for the day; the header takes a title (which sets the
// sex), an age unit, the specimen, investigation and doctor; the test's
// lines are edited cell by cell. PRINT and PRINT PREVIEW store the report,
// fill the print work table and put it out.
class FRMGN : public ReportEntryWindow
{
    Q_OBJECT
public:
    explicit FRMGN(Context &context);

    void Command1_Click(); // PRINT: saved, then printed at once on RPTGN
    void Command6_Click(); // PRINT PREVIEW: saved, then as the print mode says
    void Command3_Click() override; // NEXT: the next patient
    void NE();      // every line's description and value emptied
    void GLCH();    // the estimated average glucose on the "GHA" lines
    void datamf2(); // the bills of the date box's day in MF2
    void ES_CALL2(); // "DO WANT TO QUIT "

    // The report as the window holds it.
    general_report::Screen screen() const;

    QLineEdit *txtmr, *txtage, *txtyfm, *txtcdt, *Text1, *TXTRP;
    QListWidget *List1, *List2, *List3;
    QTableWidget *MF2;
    QPushButton *Command6; // PRINT PREVIEW

protected:
    void loadReport() override;
    QStringList reportBesideTheGrid() const override;
    bool keyPressOn(QWidget *control, QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void doctorToGrid(ReportDoctorPicker::Rules::Arrival arrival) override;

private:
    void placeHeader();
    void placeLowerPart();
    void setTabOrder();
    bool headerListKey(QWidget *control, QKeyEvent *event);
    void openList(QListWidget *list);
    void takeTitle();
    void takeAgeUnit();
    // Leaving the reference box: the patient of the bill of the date box's
    // day (or the latest of the reference), then the report saved for it.
    void TXTREF_LostFocus();
    // The patient of the bill of the reference made on `billDay` (or the
    // latest of the reference), then the report saved for the report day, or
    // else the bill's report saved under another day, with its own date.
    void loadPatient(const QDate &billDay);
    void openHandedBill(const report_list_search::Bill &bill);
    void showSaved(const general_report::SavedReport &saved);
    // The blanks the saves put into empty boxes, shown.
    void showBlanks(const general_report::Screen &screen);
    // Closes the window without showing the main screen.
    void closeOnly();

    general_report::Saving m_saving; // the saved reports this opening loaded or stored
    bool m_leaveHandled = false; // the key that leaves the date or reference box ran its leaving already
    bool m_goesHome = true;
};
