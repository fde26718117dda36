#pragma once
#include "reports/descriptive/histopathology_save.h"
#include "reports/descriptive/report_entry_window.h"
#include "reports/saved/report_days.h"
#include "reports/shared/whose_bill.h"

class QPlainTextEdit;

// The histopathology report window: the patient header, three free-text
// blocks under editable headings and the test's report lines, started from
// the test's template each time it opens for the test PICK_TEXT names.
class FRMHIST : public ReportEntryWindow
{
    Q_OBJECT
public:
    explicit FRMHIST(Context &context);

    // Saves the report over the saved report the window shows, dated by its
    // received date: one shown on no bill's line where it then stands, one
    // shown on a bill's line under that bill. Otherwise as a new report of
    // the bill shown; without a bill shown (or once the reference box holds
    // another reference), of the report typed for the reference and date in
    // the boxes and the name (whose_bill::typedOwner). A report for another
    // name than the bill's patient's is stored under the bill only once the
    // person, told whose it is, says so. False when nothing was saved (a
    // check refused it, the person kept it from another patient's bill or a
    // report saved elsewhere, or the database failed, each told).
    bool savep();
    void Command2_Click(); // SAVE, then NEXT
    // NEXT: the next patient's report, which replaces the last one's only after the question.
    void Command3_Click() override;
    void Command6_Click(); // PRINT PREVIEW: saves, then shows the report as saved
    void Command1_Click(); // PRINT: the report as last saved, on the printer at once

    QLineEdit *txtage, *TXTRP;
    // The three blocks: each heading box over its free text.
    QLineEdit *Text1, *Text5, *Text3;
    QPlainTextEdit *Block1, *Block2, *Block3;
    QPushButton *Command6; // PRINT PREVIEW

protected:
    void loadReport() override;
    // The report list's line of the bill on screen entered again while the
    // bill is no longer stored as shown: the same bill (number, reference
    // and day) is taken up as it now stands, the report typed kept and what
    // the bill changed of the patient brought into the header; another bill
    // under its number is not taken, and the person is told.
    void shownAgain() override;
    QStringList reportBesideTheGrid() const override;

private:
    // A date entered: while the reference and date boxes name the bill
    // shown (its reference, on one of its report days, or its reference and
    // day where another desk has moved it since), the bill taken up as in
    // shownAgain(), the way a refused save's message gives; otherwise whose
    // bill the boxes name is shown (showWhoseBill).
    void takeUpNamedBill();
    // The one bill the reference and date typed name: where it is another
    // patient's than the name box's, an empty name box takes that patient
    // (and an empty age box the age), while a name typed stays and the
    // person is told whose bill it is; where the window shows its patient,
    // it holds on to that bill as the bill shown.
    void showWhoseBill(const whose_bill::Named &named);
    // The report on screen as typed for the reference and date in the boxes.
    report_owner::TypedReport typedReport(const histopathology_save::Typed &typed) const;
    // The bill shown, while the reference box holds its reference.
    std::optional<histopathology_save::Owner> shownOwner() const;
    // The report PRINT puts out: the one the window shows (held_reports::over);
    // else of the bill shown while the name box names its patient, else of
    // the bill or the reference and date the boxes name for the name typed
    // (report_owner::typedFor), the one the person chooses where they hold
    // several; a report saved for another patient than the name typed is
    // refused, with the word whose it is. Throws DbError.
    struct Printed
    {
        std::optional<qint64> number; // the report's; nothing: none is put out
        QString refusal;
        bool lookedUp = false; // the boxes named a report, or its bill or reference and date
    };
    Printed reportToPrint();
    // The days the report of the bill shown may be dated.
    report_days::Days daysOfTheBill() const;
    // The bill shown, once it is no longer stored as shown: the same bill
    // taken up as it now stands (moved to another reference or day while
    // still the patient's, the person told where), the report typed kept; a
    // bill gone, or moved under another name, is told not found.
    void takeUpBill();
    histopathology_save::Report report() const;
    void showSavedReport(const report_list_search::Bill &bill);
    // The report kept on no bill that the report list handed over by its
    // number, shown as saved: a save replaces it where it then stands.
    void showKeptReport(qint64 number);
    void showSaved(const histopathology_save::Saved &saved, const QString &name);
    // Puts the report stored for the bill of the report on screen on RPTHS,
    // previewed or printed; nothing when none is stored.
    void putOut(bool preview);
    void placeHeader();
    void buildBlocks();
    void placeButtons();

    // The saved report the window shows, as read or last saved: a save
    // replaces it (held_reports::over), or stores a new report.
    std::optional<held_reports::Held> m_held;
    // The bill shown, as shown: the one the report list handed over, or the
    // one the reference and date typed name whose patient the window shows;
    // nothing for a report typed for a reference that names no bill of it.
    std::optional<shown_bill::Identity> m_bill;
    // The day the saved report of that bill carries, as shown or last saved.
    std::optional<QDate> m_savedDay;
};
