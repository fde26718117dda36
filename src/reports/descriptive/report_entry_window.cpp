/*
 * Holds the common working of the descriptive report windows: it makes the controls, joins the
 * header, doctor and grid components, starts a report and tells whether anything is unsaved. The
 * constructor only makes the controls; the derived window then calls startEditing(), which creates
 * the components that the later methods use. load() leads to the window's loadReport(), for which
 * startReport() does the shared part. Unsaved work is found by comparing the present texts with
 * copies taken by markReportSaved() and markHeaderShown(), so those calls must follow any filling
 * done by the program.
 */
#include "reports/descriptive/report_entry_window.h"

#include "common/dates.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "masters/lists/signature_blocks.h"
#include "output/layouts/report_layout.h"
#include "output/print/report_output.h"
#include "reports/shared/report_template.h"
#include "reports/shared/report_windows.h"
#include "ui/date_box.h"
#include "ui/grid_cell_editor.h"
#include "ui/guarded.h"
#include "ui/named.h"
#include "ui/output_services.h"
#include "ui/window_directory.h"

#include <QKeyEvent>
#include <QLoggingCategory>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

Q_LOGGING_CATEGORY(lcReportEntry, "pathlab.reports.entry")

namespace {

// Each control becomes a child of the window, which therefore deletes it, and carries its member's
// name as object name. The text is used for push buttons alone.
template <typename Control>
Control *control(QWidget *window, const char *name, const QString &text = QString())
{
    if constexpr (std::is_same_v<Control, QPushButton>)
        return named(new QPushButton(text, window), QString::fromLatin1(name));
    else
        return named(new Control(window), QString::fromLatin1(name));
}

} // namespace

ReportEntryWindow::ReportEntryWindow(Context &context, const QString &name, const Design &design)
    : FormBase(context, name), m_design(design), m_results(this, design.grid)
{
    setWindowTitle(QStringLiteral("REPORT"));
    TXTREF = control<QLineEdit>(this, "TXTREF");
    // A date typed into the box itself is typed over the date mask.
    TXTRDT = design.header.quickDate ? control<QLineEdit>(this, "TXTRDT") : control<MaskedDateBox>(this, "TXTRDT");
    date_box::setName(TXTRDT, QStringLiteral("REPORT DATE"));
    txtname = control<QLineEdit>(this, "txtname");
    TXTSPECI = control<QLineEdit>(this, "TXTSPECI");
    TXTINV = control<QLineEdit>(this, "TXTINV");
    TXTDR = control<QLineEdit>(this, "TXTDR");
    TXTRDTW = control<QLineEdit>(this, "TXTRDTW");
    DLIST = control<QListWidget>(this, "DLIST");
    // The grid and its edit box belong to m_results and are only borrowed here under their own
    // names.
    MF3 = m_results.grid();
    TEXT2 = m_results.box();
    Command1 = control<QPushButton>(this, "Command1", QStringLiteral("PRINT"));
    Command2 = control<QPushButton>(this, "Command2", QStringLiteral("SAVE"));
    Command3 = control<QPushButton>(this, "Command3", QStringLiteral("NEXT"));
    Command5 = control<QPushButton>(this, "Command5", QStringLiteral("CHANGE"));
    Command4 = control<QPushButton>(this, "Command4", QStringLiteral("&QUIT"));
}

ResultGrid::Config ReportEntryWindow::lineGrid(int lines, const QList<int> &widths)
{
    ResultGrid::Config grid;
    grid.lines = lines;
    grid.columns = 6;
    // startReport() reads the first three headings by index, so a grid design must supply at least
    // three.
    grid.headings = {QStringLiteral("DESCRIPTION"), QStringLiteral("VALUE"), QStringLiteral("NORMAL VALUE")};
    grid.widths = widths;
    grid.editable = {ReportLineGrid::Value};
    grid.valueColumn = ReportLineGrid::Value;
    grid.typingReplaces = false; // a character typed goes on from the value
    return grid;
}

// Called once, after the window has made its own controls. Handlers that a window adds to its
// design must be in place by then, because the rules are copied here and later changes to the
// design would not reach the components.
void ReportEntryWindow::startEditing(QLineEdit *age)
{
    installConventions();
    m_results.start();
    ReportHeader::Rules header = m_design.header;
    // A function rather than the text itself, since m_testName is not known until startReport()
    // runs.
    header.testName = [this] { return m_testName; };
    // m_doctor is still null at this point. The handler reads it only when called, after the
    // picker has been created below.
    if (m_design.investigationOpensDoctors)
        header.investigationEntered = [this] { m_doctor->investigationEntered(); };
    m_header = new ReportHeader(*this, {TXTREF, TXTRDT, TXTRDTW, txtname, age, TXTSPECI, TXTINV, TXTDR}, header);
    ReportDoctorPicker::Rules doctor = m_design.doctor;
    doctor.database = [this]() -> Database & { return database(); };
    doctor.toGrid = [this](ReportDoctorPicker::Rules::Arrival arrival) { doctorToGrid(arrival); };
    m_doctor = new ReportDoctorPicker(*this, m_doctorTyping, TXTDR, DLIST, TXTINV, doctor);
    ReportLineGrid::Rules lines = m_design.lines;
    lines.printButton = Command1;
    // A way back to the doctor box set by the window itself is kept; this one just fills the gap.
    if (!lines.toDoctor)
        lines.toDoctor = [this] {
            m_doctor->show(QString());
            focusByPerson(TXTDR);
        };
    m_lines = new ReportLineGrid(*this, m_results, lines);
    // Sets the list anew, so boxes passed to addHeaderBoxes() before startEditing() would be lost.
    m_headerBoxes = {txtname, TXTSPECI, TXTINV, TXTDR};
    if (age)
        m_headerBoxes << age;
    setPlacement({1, 1, 12000, 16000});
    setQuitButton(Command4, QuitAnswers::ClickAndFocus);
    setSaveButton(Command2);
    setEnterNext(Command1, Command2);
    // Command3_Click() is virtual, so a window's override runs from this one connection.
    connect(Command3, &QPushButton::clicked, this, &ReportEntryWindow::Command3_Click);
    connect(Command5, &QPushButton::clicked, this, &ReportEntryWindow::Command5_Click);
}

void ReportEntryWindow::doctorToGrid(ReportDoctorPicker::Rules::Arrival)
{
    // The column is raised to at least 1, which keeps the cursor off the line-number column 0 and
    // also covers a grid without a current cell, where Qt gives -1.
    m_results.editor().setCurrentCell(1, qMax(1, m_results.editor().currentColumn()));
    focusByPerson(MF3);
}

void ReportEntryWindow::load()
{
    // Visibility decides: a window that was hidden starts its report afresh, and what it held
    // before is replaced.
    if (isVisible())
        shownAgain(); // brought forward as it stands, but for its bill maybe
    else
        loadReport();
}

// q on PRINT leaves as QUIT does.
bool ReportEntryWindow::keyPressOn(QWidget *control, QKeyEvent *event)
{
    // Moving the focus is enough, as startEditing() set the QUIT button up with
    // QuitAnswers::ClickAndFocus. True marks the key as dealt with.
    if (control == Command1 && (event->text() == QLatin1String("q") || event->text() == QLatin1String("Q"))) {
        focusByPerson(Command4);
        return true;
    }
    return false;
}

Database &ReportEntryWindow::database()
{
    DatabaseRoles &roles = context().databases;
    return m_design.data == Design::Data::Main ? roles.main() : roles.program();
}

// Needs startEditing() to have run, and a design with specimenFor set, which is called without a
// test for null.
QString ReportEntryWindow::startReport()
{
    Context &c = context();
    Session &s = c.session;
    // Copied once, because PICK_TEXT is shared by the session and may be changed while this window
    // is open.
    m_testName = s.PICK_TEXT;
    TXTRDT->setText(s.SESSION_START == -1 ? dates::toDisplay(QDate::currentDate()) : QString());
    TXTRDT->show();
    TXTSPECI->setText(m_design.specimenFor(m_testName));
    // GRID_TEXT is filled from index 1 while the headings count from 0, hence the shift by one.
    for (size_t k = 1; k <= 3; ++k)
        s.GRID_TEXT[k] = m_design.grid.headings.at(int(k) - 1);
    m_results.setUp();
    // Cleared ahead of the read, so that a failed read leaves the box and the title empty rather
    // than showing the former test's investigation.
    TXTINV->clear();
    QString title;
    guarded(c.messages, [&] {
        const auto found = report_template::read(database(), m_testName);
        TXTINV->setText(found.investigation);
        title = found.title;
        fillLines(found.lines);
    });
    // Must come after the lines and the investigation are filled in; taken earlier, the copies
    // would make the test's own defaults look like unsaved typing.
    markReportSaved();
    fillDoctorList();
    loadSignatureLines();
    m_doctorTyping.CUR_DOCTOR_PREFIX.clear();
    s.WI_PICKED = false;
    for (QWidget *hidden : std::initializer_list<QWidget *>{DLIST, TEXT2, TXTRDTW})
        hidden->hide();
    return title;
}

// A test with more lines than the grid holds grows the grid.
void ReportEntryWindow::fillLines(const QList<QStringList> &lines)
{
    // Room is made before any cell is written. The lists count from 0 and the grid's cells from 1,
    // so the first text of the first line goes to cell (1, 1). Cells beyond the given texts are
    // not touched.
    m_results.ensureLines(int(lines.size()));
    for (int row = 0; row < lines.size(); ++row)
        for (int column = 0; column < lines.at(row).size(); ++column)
            m_results.setText(row + 1, column + 1, lines.at(row).at(column));
}

void ReportEntryWindow::fillDoctorList()
{
    m_doctor->fillList(m_design.firstDoctorEntry);
}

// The pathologists' lines the printed reports carry; a line the tables do
// not hold keeps what an earlier window left.
void ReportEntryWindow::loadSignatureLines()
{
    Context &c = context();
    Session &s = c.session;
    guarded(c.messages, [&] {
        const signature_blocks::Blocks blocks = signature_blocks::read(database());
        // The four lines of each block go to the session's indexes 1 to 4.
        for (size_t k = 0; k < 4; ++k) {
            if (!blocks.first[k].isEmpty())
                s.DOCTOR1_LINE[k + 1] = blocks.first[k];
            if (!blocks.second[k].isEmpty())
                s.DOCTOR2_LINE[k + 1] = blocks.second[k];
        }
        // The first line of the first block serves a second time as the LAB_INCHARGE_LINE.
        if (!blocks.first[0].isEmpty())
            s.LAB_INCHARGE_LINE = blocks.first[0];
    });
}

// NEXT: a new patient; everything else stays for the next report.
void ReportEntryWindow::Command3_Click()
{
    if (m_design.header.keepsCarriers)
        context().session.CUR_NAME.clear();
    txtname->clear();
    // Without this the name just emptied would itself count as an unsaved change. Changes in the
    // grid still count, as its own mark is not renewed.
    markHeaderShown();
    txtname->setCursorPosition(0);
    focusByPerson(txtname);
}

void ReportEntryWindow::leaveToMainScreen()
{
    report_windows::leaveReportList(context());
    context().windows.show(QStringLiteral("FRMI"));
}

void ReportEntryWindow::askToQuit()
{
    m_leaving.askToQuit(*this, Command4, holdsUnsavedReport());
}

// Renews the three marks that holdsUnsavedReport() compares: the grid's, the one for what lies
// beside it, and the header's. Leaving one out would make the window ask about work already
// stored.
void ReportEntryWindow::markReportSaved()
{
    m_results.markSaved();
    m_savedBesideTheGrid = reportBesideTheGrid();
    markHeaderShown();
}

void ReportEntryWindow::markHeaderShown()
{
    m_savedHeader = headerTexts();
}

void ReportEntryWindow::addHeaderBoxes(std::initializer_list<QLineEdit *> boxes)
{
    m_headerBoxes << QList<QLineEdit *>(boxes);
    // The copy has one text per box, so with a longer list of boxes the old copy would differ at
    // once and the window would seem changed.
    markHeaderShown();
}

QStringList ReportEntryWindow::headerTexts() const
{
    QStringList texts;
    for (const QLineEdit *box : m_headerBoxes)
        texts << box->text();
    return texts;
}

// For the header, texts are compared rather than keystrokes, so a correction typed and then undone
// is no change. The reference and date boxes are not among those startEditing() lists.
bool ReportEntryWindow::holdsUnsavedReport() const
{
    return m_results.hasUnsavedChanges() || reportBesideTheGrid() != m_savedBesideTheGrid
           || headerTexts() != m_savedHeader;
}

// Asks through the same m_leaving as askToQuit(), with the unsaved state worked out anew at each
// call.
bool ReportEntryWindow::mayQuit()
{
    return m_leaving.mayLeave(context().messages, holdsUnsavedReport());
}

// Moves the cursor back to the reference box and leaves the contents as they are.
void ReportEntryWindow::Command5_Click()
{
    focusByPerson(TXTREF);
}

void ReportEntryWindow::putOut(const ReportLayout &layout, bool preview)
{
    Context &c = context();
    ReportOutput out(c.printers, outputPrompts(c.messages), QString(), c.databases.dataFolder());
    const OutputResult result = preview ? out.preview(layout, this) : out.print(layout);
    // Nothing is returned, so a caller cannot tell from this call whether the report was put out;
    // the log entry keeps the layout's name and the reason.
    if (!result.done())
        qCWarning(lcReportEntry).noquote() << layout.name() << "not put out:" << result.detail;
}
