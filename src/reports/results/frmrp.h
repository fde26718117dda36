#pragma once
#include "billing/bill/shown_bill.h"
#include "output/print/printers.h"
#include "reports/ranges/normal_range.h"
#include "reports/results/day_list_grid.h"
#include "reports/shared/report_doctor_picker.h"
#include "reports/results/report_load.h"
#include "reports/shared/report_windows.h"
#include "reports/saved/report_work_save.h"
#include "reports/results/result_calculations.h"
#include "reports/shared/result_grid.h"
#include "testdefs/own_notes.h"
#include "ui/form_base.h"

#include <QDate>
#include <QHash>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// The laboratory report window: the patient and bill header, the day list of
// a date's bills, the result grid of the loaded bill, the notes, message and
// print-choice areas and the row of buttons. A bill is named by its date and
// reference; leaving the reference box loads it.
class FRMRP : public FormBase
{
    Q_OBJECT
public:
    explicit FRMRP(Context &context);

    // The bill on screen, as loaded.
    struct LoadedBill
    {
        QDate date;
        QString reference;
        qint64 referenceNumber = 0;
        qint64 billNumber = 0;
        QString testName; // the test the loader handled last: the type the saved report carries
        saved_versions::Version savedVersion; // the saved report as loaded, or as this window last stored it
        shown_bill::Identity shown;           // the bill as loaded: what the saves act on
        report_bill::Bill bill;               // the bill as loaded, or as last taken up again
        // The day its saved report carries, as loaded or as this window last stored it.
        std::optional<QDate> reportDay;
        // A day typed into the date box since the bill was loaded or saved:
        // the date and reference boxes then name a bill by themselves.
        bool dayTyped = false;
        // Of a bill whose results stand under several saves, the one shown.
        std::optional<saved_results::SaveKey> save = std::nullopt;

        // The day the date box showed for it once loaded or saved.
        QDate shownDay() const { return reportDay.value_or(date); }
    };
    const std::optional<LoadedBill> &loadedBill() const { return m_loaded; }

    ResultGrid &resultGrid() { return m_results; }
    // What the doctor and investigation boxes hold while typed in, the window's own.
    DoctorTyping &doctorTyping() { return m_doctorTyping; }
    // The loaded report's note lines, as typed since in the notes window opened here.
    const OwnNotes::Lines &notes() const { return m_notes.lines(); }

    // The window's procedures.
    void ES_CALL2();        // Escape: asks whether to leave
    void datamf2();         // the day list for the date in the date box
    void NE();              // the blank report lines of the test PICK_TEXT names
    void FCLEAN();          // empties the result grid
    // Loads the bill the date and reference boxes name, when another one, or
    // when the one on screen is no longer stored as it was shown.
    void TXTREF_LostFocus();
    void Command3_Click();  // NEXT
    void Command5_Click();  // CHANGE
    void CMDNT_Click();     // NOTES

    // The result grid's range check and the patient's sex it uses; the age
    // it uses is taken with the sex (takePatient).
    void ASC_SEX_CALL();    // whether the patient is female, from the age/sex box
    void N_V_P_CALL();      // checks the current line's result against its normal range and marks it
    qint16 ASC_SEX_F = 0;   // -1 for a female patient

    // Read by printing: the loaded bill's dues and time.
    qint64 T_DUE_AMT_BL = 0;
    QString CTM;

    // Saving and output: PRINT and PRINT PREVIEW save and open the choice of
    // tests; OK and DESCRIPTIVE put the chosen tests out.
    void Command1_Click();  // PRINT
    void Command6_Click();  // PRINT PREVIEW
    void XMD_SEL_Click();   // SELECT ALL: inverts every entry's mark
    void CMDOK_Click();     // OK
    void CMD_R_C_Click();   // DESCRIPTIVE
    // The patient's notices.
    void SEND_Click();      // SEND SMS
    void cmd_clear_Click(); // CLEAR MESSAGE BOX
    void CMDBILL_Click();   // the web-mail page
    void CMDEXTR_Click();   // the chat link for the mobile number
    void CMDUT_Click();     // the fixed web page
    qint64 T_REF_P = 0;     // the reference number of the last save
    QString T_S_NAME, CB_AGE; // the patient's title and name, age and unit, of the last save
    qint16 RPT_BLACK = -1;  // -1 black, 0 colour print
    qint16 RPT_DES_P = 0;   // -1 while DESCRIPTIVE is the button pressed last
    qint64 KE = 0;          // the serial of the end-of-report row

    // The header.
    QLineEdit *TXTRDT, *TXTREF, *txtmr, *txtname, *txtage, *txtyfm, *TXTSPECI, *txtcdt, *TXTRDTW, *TXTINV, *TXTCARD,
        *TXTDR, *txts, *TXTBILL, *txtdue, *txtmob, *P_FILE;
    QListWidget *List1, *List2, *List3, *List6, *DLIST;
    QLabel *LBL_EXFL;
    // The day list and the result grid.
    DayListGrid *MF2;
    QTableWidget *MF3;
    QLineEdit *TEXT2;
    // Message, print choice and buttons.
    QPlainTextEdit *TXT_MSG;
    QGroupBox *Frame1;
    QListWidget *RLIST; // one entry per bill line, carrying its test code (Qt::UserRole) and line number (+1)
    QPushButton *CMDOK, *XMD_SEL, *CMD_R_C, *SEND, *cmd_clear, *CMDNT, *Command6, *Command1, *Command3, *Command5,
        *Command4, *CMDBILL, *CMDUT, *CMDEXTR;

protected:
    void load() override;
    bool keyPressOn(QWidget *control, QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool mayQuit() override;

private:
    // Layout.
    void buildHeader();
    void buildLists();
    void buildGrids();
    void buildLowerArea();
    void setUpGridKeys();
    void setUpPickers();
    void placePrintChoice();
    void readMasters();

    // Leaving.
    void goHome();
    bool escapeAsks(QWidget *control) const;

    // The date box and the day list.
    bool dayListKey(QWidget *control, QKeyEvent *event);
    std::optional<QDate> dayInDateBox() const;

    // The reference box and the bill's load.
    bool referenceKey(QKeyEvent *event);
    void loadBill(const QDate &day, const QString &reference, std::optional<qint64> billNumber);
    // Whether the bill on screen is still stored as it was shown; true when
    // the database failed (told).
    bool loadedBillStands();
    // The bill on screen, changed since it was shown, taken up as it now
    // stands with the results typed on it.
    void takeUpAgain(const report_load::Report &report);
    // The bill's tests changed since they were shown: the rows of its tests
    // as they now stand, each row of a test still on the bill as the grid
    // held it (what was typed on it kept); what was typed for a test no
    // longer on the bill is left out, and the person told.
    void takeUpTests(const result_rows::Filled &filled);
    // What the bill changed in the header since it was shown, over what the
    // boxes hold; what it did not change stays as shown or typed.
    void takeBillChanges(const report_bill::Header &before, const report_bill::Header &now);
    void reloadBill();
    // Whether the bill on screen may be given up: no results typed and not
    // saved, or the person says so.
    bool mayGiveUpResults();
    void openHandedBill();
    bool holdsHistopathologyWithoutReference() const;
    // Which save a bill's results are shown from, of several: the one shown
    // already when the bill on screen is loaded again, else the person's
    // choice, the save written last when the person chooses none.
    qsizetype chooseSave(qint64 billNumber, const saved_results::Saved &saved);
    void showReport(const report_load::Report &report);
    // Billed members left without a line are told; saved results shown apart
    // from the lines and lines found under a new description are noted.
    void tellLineChanges(const result_rows::Filled &filled);
    void showRows(const result_rows::Filled &filled);
    void fillGrid(const QList<result_rows::Row> &rows);
    void showChoices(const QList<result_rows::Choice> &choices);

    // The patient header.
    bool headerKey(QWidget *control, QKeyEvent *event);
    void openList(QListWidget *list);
    void takeTitle();
    void takeAgeUnit();
    void takeSex();
    void takePatient();      // the patient the range check judges for, from the header
    void patientCorrected(); // the header's age or sex corrected: the lines it decides judged again
    normal_range::Patient patient() const;

    // The doctor and the investigation.
    void setUpDoctorPicker();
    void doctorToGrid(ReportDoctorPicker::Rules::Arrival arrival);
    bool investigationKey(QKeyEvent *event);
    void investigationEntered();
    void toGrid(int column);
    void toDayList();

    // Typing results into the grid.
    friend class ResultGridLines;
    void setUpResultEntry();
    bool resultGridKey(const QKeyEvent &event);
    bool resultBoxKey(QKeyEvent *event);
    void typedOnGrid(const QString &typed);
    void enterOnGrid();
    int runRowAction(int row, const QString &code);
    void commitResult();
    // PRINT and PRINT PREVIEW: the result the editor holds, while it is open,
    // written into its line as Enter would, the editor closed and the cursor
    // left on that line, so that what is saved is what the person sees.
    void takeOpenResult();
    // The editor's result into the current line's value, that line marked by
    // its range and no calculation emptying it; answers the line.
    int writeTypedResult();
    void openEditor(int row, const QString &text, bool caretAtStart);
    void openPickList(int row, const QString &typed);
    void takePickedValue(bool valueSet);
    void escapeOnGrid();
    void toggleMark();
    void markLine(int row);
    void moveCursor(int row, int column);

    // Specimen, card and collection date.
    void setUpSpecimenPicker();
    bool specimenKey(QWidget *control, QKeyEvent *event);
    void specimenEntered();
    void takeSpecimen(const QString &name);
    void startCollectionDate(const QString &typed);

    // Saving and output.
    void setUpOutput();
    bool outputKey(QWidget *control, QKeyEvent *event);
    void printCommand(bool preview);
    bool mayBeSaved();
    struct SavedWork;
    bool SAVE(SavedWork &work); // the result grid into the report work table
    bool GP_TR();               // the group print names and order into it
    bool savep();               // the saved results and notes
    QList<report_work_save::GridLine> gridLines() const;
    report_work_save::Header workHeader() const;
    void dispatch(bool descriptive);
    bool putOutAllowed();
    OutputResult putOut();
    OutputResult SelectPrinter(const QString &printerName); // the named report, on that printer
    void openPage(const QString &address);

    // What the last save left for the output: the bill and the work rows' reference and header.
    struct SavedWork
    {
        qint64 billNumber = 0;
        QString reference;
        report_work_save::Header header;
    };

    ResultGrid m_results;
    report_windows::Leaving m_leaving;
    DoctorTyping m_doctorTyping;
    OwnNotes m_notes{*this};
    ReportDoctorPicker *m_doctor = nullptr;
    result_calculations::Kept m_kept; // what the calculations keep for the loaded bill
    QString m_ageUnitPicked;          // the age unit picked, put before the sex picked next
    QString m_testName;               // the window's test: chosen at its opening, then its loaded report's
    QHash<int, QString> m_calculated; // the result lines a calculation wrote, with the text it wrote
    int m_pickRow = 0;                // the line the value pick list was opened on
    std::optional<LoadedBill> m_loaded;
    std::optional<double> m_patientAge; // in days, as the load or a correction took it; nothing: not known
    std::optional<SavedWork> m_savedWork;
    QString TSPXX;          // the specimen typed so far, or the one last taken
    QString TSPXXX;         // its last part that matched a specimen
    qint16 m_specimenMatch = 0; // the list position the specimen typed selected last
    bool m_specimenListUsed = false; // the specimen list was opened for this entry
    bool m_leaveHandled = false;     // the key that leaves the date or reference box ran its leaving already
};
