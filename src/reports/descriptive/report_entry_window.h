#pragma once
#include "reports/shared/report_doctor_picker.h"
#include "reports/descriptive/report_header.h"
#include "reports/descriptive/report_line_grid.h"
#include "reports/shared/report_windows.h"
#include "reports/shared/result_grid.h"
#include "ui/form_base.h"

#include <functional>

class Database;
class ReportLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

// What the histopathology and blood-picture windows are made of: the patient
// header, the doctor box with its list, the report-line grid and the row of
// buttons, each on the report components with the window's own rules. The
// two windows are two designs of this one window: what sets them apart is
// their Design and what each adds around it (the blocks of the
// histopathology report, the blood-picture report's reload for the next one).
class ReportEntryWindow : public FormBase
{
    Q_OBJECT
public:
    struct Design
    {
        ResultGrid::Config grid;
        ReportHeader::Rules header;
        // The doctor picker's keys; its database and move to the grid are the window's.
        ReportDoctorPicker::Rules doctor;
        // The report-line grid's keys; its print button is the window's, and
        // without a way back of its own, the grid's goes to the doctor box.
        ReportLineGrid::Rules lines;
        // The doctor list's first entry ahead of the doctors; empty: none.
        QString firstDoctorEntry;
        // Enter in the investigation box opens the doctor list on the doctor
        // chosen last; otherwise it goes on to the doctor box.
        bool investigationOpensDoctors = false;
        // Where the window reads its tests and doctors: the main database, or the program's own.
        enum class Data { Main, Program } data = Data::Main;
        // The specimen box's starting text for a test.
        QString (*specimenFor)(const QString &testName) = nullptr;
    };

    // The report-line grid of `lines` lines with the column widths in twips
    // (the line number's first): the test's six columns, typed into at the value.
    static ResultGrid::Config lineGrid(int lines, const QList<int> &widths);

    ResultGrid &resultGrid() { return m_results; }
    // The test the window was opened for (PICK_TEXT as it stood then): the
    // report's type, whatever other windows put into PICK_TEXT since.
    const QString &testName() const { return m_testName; }
    ReportLineGrid &lineGrid() { return *m_lines; }
    const ReportLineGrid &lineGrid() const { return *m_lines; }
    ReportDoctorPicker &doctorPicker() { return *m_doctor; }
    // What the doctor box holds while typed in, the window's own.
    DoctorTyping &doctorTyping() { return m_doctorTyping; }
    const DoctorTyping &doctorTyping() const { return m_doctorTyping; }

    virtual void Command3_Click(); // NEXT
    void Command5_Click(); // CHANGE

    QLineEdit *TXTREF, *TXTRDT, *TXTRDTW, *txtname, *TXTSPECI, *TXTINV, *TXTDR;
    QListWidget *DLIST;
    QTableWidget *MF3;
    QLineEdit *TEXT2;
    QPushButton *Command1, *Command2, *Command3, *Command5, *Command4; // PRINT, SAVE, NEXT, CHANGE, QUIT

protected:
    // Makes the shared controls, not yet placed: the window places them and
    // makes its own, then calls startEditing().
    ReportEntryWindow(Context &context, const QString &name, const Design &design);
    // Puts the components to work once every control exists; `age` is the
    // window's age box, if it has one.
    void startEditing(QLineEdit *age);
    // The design, for the window to add its own handlers before startEditing().
    Design &design() { return m_design; }
    // Leaving to the main screen, closing the report list first when it opened the window.
    void leaveToMainScreen();
    // ES_CALL2 of the windows that have it: "DO WANT TO QUIT ", Yes leaves by QUIT.
    void askToQuit();
    // What the window holds now counts as stored: loaded or saved.
    void markReportSaved();
    // What the header boxes hold now counts as shown, not typed: a bill's
    // patient loaded, or the boxes NEXT empties.
    void markHeaderShown();
    // The window's header boxes besides the shared ones (the name, age,
    // specimen, investigation and doctor): a correction in any of them is
    // results not saved too.
    void addHeaderBoxes(std::initializer_list<QLineEdit *> boxes);
    // What the report holds besides the grid and the header, where the
    // window has more (the histopathology report's blocks); compared to tell
    // whether it is saved.
    virtual QStringList reportBesideTheGrid() const { return {}; }
    bool mayQuit() override;

    // Shown again while open, the window keeps what it holds; otherwise
    // loadReport() starts the report afresh.
    void load() final;
    virtual void loadReport() = 0;
    // Shown again while open (the report list's line entered again): a
    // window that shows a bill may take it up again as it now stands.
    virtual void shownAgain() {}
    bool keyPressOn(QWidget *control, QKeyEvent *event) override;

    // The doctor taken: the grid's first line, in the column the cursor was in.
    virtual void doctorToGrid(ReportDoctorPicker::Rules::Arrival arrival);

    Database &database();
    // The report's start shared by both windows: the received date, the
    // specimen, the test's investigation and lines, the doctor list and the
    // signature lines; the type-ahead's accepted text and a pending pick
    // forgotten; list, editor and quick-date box hidden. Answers the test's
    // report title.
    QString startReport();
    // The test's lines written again over the grid's first lines.
    void fillLines(const QList<QStringList> &lines);
    void fillDoctorList();
    // Previews the filled layout (modeless) or prints it at once on the
    // desktop's default printer; a failure is told by the output and logged.
    void putOut(const ReportLayout &layout, bool preview);
    // Results, header or report typed and not saved.
    bool holdsUnsavedReport() const;

private:
    void loadSignatureLines();
    QStringList headerTexts() const;

    Design m_design;
    QString m_testName;
    ResultGrid m_results;
    report_windows::Leaving m_leaving;
    QStringList m_savedBesideTheGrid;
    QList<QLineEdit *> m_headerBoxes;
    QStringList m_savedHeader;
    ReportHeader *m_header = nullptr;
    DoctorTyping m_doctorTyping;
    ReportDoctorPicker *m_doctor = nullptr;
    ReportLineGrid *m_lines = nullptr;
};
