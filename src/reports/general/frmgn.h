#pragma once
#include "reports/general/carried_lines.h"
#include "reports/general/general_report_bill.h"
#include "reports/general/general_report_print.h"
#include "reports/general/general_report_screen.h"
#include "reports/descriptive/report_entry_window.h"
#include "reports/results/day_list_grid.h"
#include "reports/saved/report_days.h"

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
    DayListGrid *MF2;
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
    // Leaving the reference box: the patient of the bill the date box's day
    // belongs to (the bill on screen while the reference and day are still
    // its own, taken up again where another desk changed it), then the
    // report saved for it.
    void TXTREF_LostFocus();
    // The bill whose patient is on screen: its reference as typed, its
    // number and day, the day its saved report carries, and the bill and its
    // patient as shown.
    struct ShownBill
    {
        QString reference;
        qint64 number = 0;
        QDate day;
        std::optional<QDate> savedDay;
        std::optional<shown_bill::Identity> shown;
        general_report::BilledPatient patient;

        // The days its report may be dated.
        report_days::Days days() const { return report_days::ofBill(day, savedDay); }
        // Whom its report is stored for.
        report_owner::Owner owner() const;
    };
    // The bill `billNumber`, or else the bill of the reference the date
    // box's day belongs to (or the latest of the reference). Nothing when
    // the reference is empty, the database failed (told), or no bill of the
    // reference has the test: then the person is told and the window closes.
    std::optional<ShownBill> findBill(std::optional<qint64> billNumber);
    // The patient of the bill found; then that bill's saved report (under
    // the name on the bill), with its own date, whatever day the date box
    // held: the report its line opens (report_choices::openOnLine), after an
    // old report that may be the bill's is offered (claimed_reports), and
    // the one the person chooses where the bill holds several. With none,
    // the date box keeps its day when it is one of the bill's report days,
    // else shows the bill's day.
    void loadPatient(const ShownBill &bill);
    // Whether the bill on screen is still stored as it was shown; true when
    // the database failed (told).
    bool shownBillStands();
    // The bill on screen, no longer stored as shown, found again by its
    // number where it now stands: its changes taken into the header, and a
    // report typed on it kept; moved to another reference or day, the boxes
    // show where, the person told. A bill gone, moved under another name, or
    // no longer billed for the test is told not found; what is typed stays,
    // and a save is refused.
    void takeUpAgain();
    static ShownBill shownBillOf(const general_report::BillLookup &bill, const QString &reference);
    // Whether the window may show `found`, another patient's bill than the
    // one shown, while a report typed on that one is not saved: only once
    // the person, told whose bill it is, says so.
    bool mayLeaveTypedReport(const ShownBill &found);
    // The reference and date boxes back on the bill shown.
    void showTheBillAgain();
    // What the bill changed of its patient since it was shown, over what the
    // boxes hold; what it did not change stays as shown or typed.
    void takeBillChanges(const general_report::BilledPatient &before, const general_report::BilledPatient &now);
    void openHandedBill(const report_list_search::Bill &bill);
    // A report kept without a bill, handed over by the report list by its
    // number, dated `day`: shown as saved. No bill is shown: a save replaces
    // that report where it then stands, whatever bill the boxes name.
    void showKeptReport(const QDate &day, qint64 number);
    // PRINT and PRINT PREVIEW save the shown bill's report dated by the date
    // box only when its day is one of the bill's report days; otherwise the
    // person is told. A date of a year the box does not take stops them, the
    // person told.
    bool reportDayIsTheBills();
    void showSaved(const general_report::SavedReport &saved);
    // The blanks the saves put into empty boxes, shown.
    void showBlanks(const general_report::Screen &screen);
    // After PRINT or PRINT PREVIEW: the blanks shown, and a report stored
    // taken as the one on screen, with its date.
    void showStored(const general_report::Screen &screen);
    // The shown bill's, for the patient named in the name box: whose report
    // the lines are once it is shown or stored.
    report_owner::Owner linesOwner() const;
    // Closes the window without showing the main screen.
    void closeOnly();

    general_report::Saving m_saving; // the saved report shown, as this opening loaded or stored it
    general_report::CarriedLines m_carried; // whose report the lines shown are
    std::optional<ShownBill> m_bill;
    bool m_leaveHandled = false; // the key that leaves the date or reference box ran its leaving already
    bool m_goesHome = true;
};
