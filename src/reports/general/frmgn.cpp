// The general report window: its controls, opening it, the patient's
// loading, the header's title and age-unit lists, and its buttons.
#include "reports/general/frmgn.h"

#include "common/dates.h"
#include "common/patient_names.h"
#include "data/session.h"
#include "data/settings.h"
#include "reports/general/general_report_bill.h"
#include "reports/general/general_report_header.h"
#include "reports/general/general_report_lines.h"
#include "reports/shared/bill_taken_up.h"
#include "reports/shared/report_choices.h"
#include "reports/shared/report_list_search.h"
#include "reports/shared/report_windows.h"
#include "reports/shared/whose_bill.h"
#include "reports/general/saved_general_reports.h"
#include "reports/saved/report_bill.h"
#include "ui/date_box.h"
#include "ui/grid_cell_editor.h"
#include "ui/guarded.h"
#include "ui/message_service.h"
#include "ui/twips.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLoggingCategory>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

Q_LOGGING_CATEGORY(lcGeneralReport, "pathlab.reports.general.window")

namespace {

const QColor WindowBlue(128, 128, 255);
const QColor ButtonOrange(255, 192, 128);

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// A key that types into a box: a character, Backspace or Escape.
bool typesCharacter(const QKeyEvent *event)
{
    // Backspace and Escape carry control characters, which isPrint refuses, so they are let
    // through by key. Combinations with Ctrl or Alt are commands and type nothing.
    const QString text = event->text();
    return !text.isEmpty() && (text.at(0).isPrint() || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Escape)
           && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

QString selectedText(const QListWidget *list)
{
    return list->currentItem() ? list->currentItem()->text() : QString();
}

// The fixed part of the rules the shared entry window works by, ready before the base constructor
// runs. The callbacks that need the window itself are added through design() in the FRMGN
// constructor.
ReportEntryWindow::Design generalReportDesign()
{
    ReportEntryWindow::Design design;
    design.grid = ReportEntryWindow::lineGrid(general_report::LineCount, {500, 11500, 2500, -1, -1, -1, -1});
    design.grid.editable.clear(); // every cell is typed in
    design.grid.valueColumn = ReportLineGrid::Description;
    design.header.subject = ReportHeader::Rules::Subject::Specimen;
    design.header.referenceWord = QStringLiteral("HISTROPATH");
    design.header.caretToStart = true;
    design.header.keepsCarriers = true;
    design.header.overtype = ReportHeader::Rules::OvertypeName | ReportHeader::Rules::OvertypeInvestigation
                             | ReportHeader::Rules::OvertypeReference | ReportHeader::Rules::OvertypeAge;
    design.header.typedLimit = 250;
    design.header.quickDate = false;
    design.header.ageUpToName = true;
    design.doctor.f12Blanks = true;
    design.doctor.oneCharacter = true;
    design.doctor.quickAdd = ReportDoctorPicker::Rules::QuickAdd::FromList;
    design.doctor.keepsDoctorName = true;
    design.doctor.keepsUnlistedName = true;
    design.lines.enter = ReportLineGrid::Rules::EnterRule::NextCell;
    design.lines.typing = ReportLineGrid::Rules::Typing::Cell;
    design.lines.movesLines = true;
    design.lines.back = ReportLineGrid::Rules::BackKey::F2;
    design.firstDoctorEntry = QStringLiteral(" SELF");
    design.investigationOpensDoctors = true;
    design.data = ReportEntryWindow::Design::Data::Main;
    design.specimenFor = [](const QString &) { return QString(); };
    return design;
}

// Places and heights are in twips, 1440 to the inch, so the common height of 372 is about a
// quarter of an inch.
void caption(QWidget *parent, const char *name, const QString &text, int left, int top, int width)
{
    placed<QLabel>(parent, QString::fromLatin1(name), left, top, width, 372, text);
}

QLineEdit *box(QWidget *parent, const char *name, int left, int top, int width)
{
    return placed<QLineEdit>(parent, QString::fromLatin1(name), left, top, width, 372);
}

// A list starts hidden; openList shows it when its box asks for it.
QListWidget *pickList(QWidget *parent, const char *name, const QStringList &entries, int left, int top, int width,
                      int height)
{
    auto *list = placed<QListWidget>(parent, QString::fromLatin1(name), left, top, width, height);
    list->addItems(entries);
    list->hide();
    return list;
}

} // namespace

// The two place functions come first because they create txtmr, txtyfm, Command6 and MF2, which
// the rules, connections and tab order below use. The base's own controls are only moved into
// position there.
FRMGN::FRMGN(Context &context) : ReportEntryWindow(context, QStringLiteral("FRMGN"), generalReportDesign())
{
    paintWindowBack(this, WindowBlue);
    placeHeader();
    placeLowerPart();
    ReportHeader::Rules &header = design().header;
    // Enter in the reference box does the leaving itself. The focus goes to the grid with
    // m_leaveHandled raised, so eventFilter does not look the bill up, and TXTREF_LostFocus is
    // then called once by hand. Without the flag one Enter would run the lookup twice.
    header.referenceEntered = [this] {
        m_leaveHandled = true;
        focusByPerson(MF3);
        m_leaveHandled = false;
        resultGrid().editor().setCurrentCell(1, 1);
        TXTREF_LostFocus();
    };
    // As for the reference: the day's bills are listed here, and the flag keeps eventFilter from
    // listing them a second time when the focus leaves the date box.
    header.dateEntered = [this] {
        datamf2();
        m_leaveHandled = true;
        focusByPerson(MF2);
        m_leaveHandled = false;
    };
    header.dateEscaped = [this] { ES_CALL2(); };
    header.ageEntered = [this] { openList(List2); };
    ReportLineGrid::Rules &lines = design().lines;
    lines.toDoctor = [this] {
        doctorPicker().show(QString());
        focusByPerson(TXTINV);
        TXTINV->setCursorPosition(0); // after the focus, which selects the whole text
    };
    // An entry left of the flag column on a line flagged GHP runs GLCH over all the lines, so a
    // value on another line may change as well.
    lines.entered = [this](int row, int column) {
        if (column < ReportLineGrid::Flag && resultGrid().text(row, ReportLineGrid::Flag).trimmed() == QLatin1String("GHP"))
            GLCH();
    };
    startEditing(txtage);
    addHeaderBoxes({txtmr, txtyfm, txtcdt});
    // closeOnly lowers m_goesHome while it quits, and this function then does nothing, so the
    // window closes without the main screen being opened.
    setHome([this] {
        if (m_goesHome)
            leaveToMainScreen();
    });
    // A reference to the context's session, not a copy, so the two connections below may go on
    // using it after the constructor has returned. Through them a text set by code reaches the
    // session just as a typed one does.
    Session &s = context.session;
    connect(txtmr, &QLineEdit::textChanged, this, [&s](const QString &text) { s.CUR_TITLE = text; });
    connect(txtyfm, &QLineEdit::textChanged, this, [&s](const QString &text) { s.CUR_AGE_SEX = text; });
    connect(Command1, &QPushButton::clicked, this, &FRMGN::Command1_Click);
    connect(Command6, &QPushButton::clicked, this, &FRMGN::Command6_Click);
    setTabOrder();
}

// Boxes the base window owns are moved with placeTwips, and the others are created here. TXTRDT
// and TXTRDTW are given the same rectangle, so one lies exactly over the other.
void FRMGN::placeHeader()
{
    caption(this, "Label2", QStringLiteral("Date"), 120, 120, 600);
    placeTwips(TXTRDT, 720, 120, 1335, 372);
    placeTwips(TXTRDTW, 720, 120, 1335, 372);
    caption(this, "Label1", QStringLiteral("Ref No."), 2160, 120, 840);
    placeTwips(TXTREF, 3000, 120, 1215, 372);
    txtmr = box(this, "txtmr", 4320, 120, 960);
    caption(this, "Label3", QStringLiteral("Name"), 5400, 120, 720);
    placeTwips(txtname, 6120, 120, 4815, 372);
    caption(this, "Label15", QStringLiteral("Age/Serx"), 11040, 120, 1080);
    txtage = box(this, "txtage", 12120, 120, 735);
    txtyfm = box(this, "txtyfm", 12960, 120, 1095);
    List1 = pickList(this, "List1",
                     {" ", "Mr. ", "Mrs. ", "Miss ", "Mohd. ", "Baby ", "Master ", "Sister "}, 4320, 500, 1335, 2000);
    List2 = pickList(this, "List2", {"Yrs.", "Months", "Days"}, 12120, 500, 1095, 900);
    List3 = pickList(this, "List3", {"/M", "/F"}, 12960, 500, 1095, 700);
    caption(this, "Label4", QStringLiteral("Specimen"), 120, 600, 1440);
    placeTwips(TXTSPECI, 1560, 600, 6000, 372);
    caption(this, "Label16", QStringLiteral("Rece Date"), 7680, 600, 1200);
    txtcdt = box(this, "txtcdt", 8880, 600, 1335);
    caption(this, "Label5", QStringLiteral("Investigation"), 120, 1080, 1440);
    placeTwips(TXTINV, 1560, 1080, 6000, 372);
    caption(this, "Label6", QStringLiteral("TO"), 120, 1560, 1440);
    placeTwips(TXTDR, 1560, 1560, 6000, 372);
    caption(this, "Label7", QStringLiteral("F3 ADD DOCTOR"), 7680, 1560, 2000);
    placeTwips(DLIST, 7680, 1980, 3255, 3000);
    MF2 = placed<DayListGrid>(this, QStringLiteral("MF2"), 10440, 600, 5300, 1900);
    for (QLineEdit *white : {TXTREF, txtname, TXTSPECI, txtcdt, TXTINV, TXTDR})
        paintBackground(white, White);
}

void FRMGN::placeLowerPart()
{
    Text1 = box(this, "Text1", 120, 2100, 7000);
    Text1->setFont(fontOf(Text1, 12, true));
    placeTwips(MF3, 120, 2580, 15600, 6600);
    Command6 = placed<QPushButton>(this, QStringLiteral("Command6"), 120, 9360, 1815, 495, QStringLiteral("PRINT PREVIEW"));
    placeTwips(Command1, 2040, 9360, 1215, 495);
    placeTwips(Command2, 3360, 9360, 975, 495);
    placeTwips(Command3, 4440, 9360, 975, 495);
    placeTwips(Command5, 5520, 9360, 1095, 495);
    placeTwips(Command4, 6720, 9360, 1095, 495);
    for (QPushButton *button : {Command6, Command1, Command2, Command3, Command5, Command4})
        paintBackground(button, ButtonOrange);
    caption(this, "Label11", QStringLiteral("PRESS F12 FOR BLANK  IN DOCTOR NAME"), 9000, 9300, 5175);
    caption(this, "Label8", QStringLiteral("PRESS F7 DELETE DATE"), 9000, 9660, 3000);
    caption(this, "Label10", QStringLiteral("PRESS F10 TO GO PRINT MODE"), 9000, 10020, 3600);
    // Hidden, but still filled: loadReport puts into it the text startReport returns.
    TXTRP = box(this, "TXTRP", 120, 10500, 5535);
    TXTRP->hide();
}

// Qt places the second widget of each call after the first, so the chain is built pair by pair
// from the front. It runs at the end of the constructor because each control in the list must
// exist by then.
void FRMGN::setTabOrder()
{
    const QList<QWidget *> order{TXTRDT,   TXTREF,   txtmr,    List1,    txtname,  txtage, List2, List3, txtyfm,
                                 TXTSPECI, TXTINV,   TXTDR,    Command6, Command1, Command2, Command3, Command5,
                                 Command4, TXTRDTW,  MF3,      TEXT2,    Text1,    DLIST,  TXTRP, txtcdt, MF2};
    for (qsizetype k = 1; k < order.size(); ++k)
        QWidget::setTabOrder(order.at(k - 1), order.at(k));
}

// Opens in a fixed order: the test's template, then the header, emptied or filled with the patient
// handed over, then the mark that nothing is unsaved, and last the handed bill or report. Loading
// the bill earlier would let the template and the emptied boxes overwrite it.
void FRMGN::loadReport()
{
    Session &s = context().session;
    s.OVERTYPE = true;
    TXTRP->setText(startReport());
    TXTRDT->setText(dates::toDisplay(QDate::currentDate()));
    // A value the test leaves open is an empty cell, not a blank.
    for (int row = 1; row <= resultGrid().lineCount(); ++row)
        if (resultGrid().text(row, ReportLineGrid::Value) == QLatin1String(" "))
            resultGrid().setText(row, ReportLineGrid::Value, QString());
    // Only the report list hands a patient over; opened otherwise the window
    // starts with no patient, not with the last one another window left.
    const std::optional<report_windows::HandedPatient> patient = report_windows::handedPatient(s);
    // Set before openHandedBill runs, because findBill takes the reference from this box even when
    // it also has the bill's number.
    TXTREF->setText(patient ? patient->reference : QString());
    txtname->setText(patient ? patient->name : QString());
    txtage->setText(patient ? patient->age : QString());
    for (QLineEdit *empty : {txtmr, txtyfm, txtcdt})
        empty->clear();
    // The doctor the report list hands over with the patient, as it is now: nothing else.
    doctorTyping() = DoctorTyping{};
    doctorPicker().show(patient ? patient->doctor : QString());
    Text1->setText(QStringLiteral("FINDINGS:"));
    for (QListWidget *list : {List1, List2, List3})
        list->hide();
    MF2->clearContents();
    MF2->setRowCount(0);
    MF2->show();
    markReportSaved(); // the test's lines as the window starts them
    m_carried.clear();
    TXTRDT->setFocus(Qt::OtherFocusReason);
    // A kept report goes before the bill it came with. The bill must be there in that case too,
    // since its date goes into the date box.
    if (patient && patient->keptReport)
        showKeptReport(patient->bill->date, *patient->keptReport);
    else if (patient && patient->bill)
        openHandedBill(*patient->bill);
}

// The bill the report list handed over, by its number: its patient and the
// report saved for it loaded at once, whatever other bill shares its
// reference on the date in the box.
void FRMGN::openHandedBill(const report_list_search::Bill &bill)
{
    // When the bill is not found or the read fails, the window keeps the header set by loadReport;
    // findBill has told the person where there is something to tell.
    if (const std::optional<ShownBill> found = findBill(bill.number))
        loadPatient(*found);
}

// Shows a saved report by its own number, without looking up a bill. m_bill is not set here, so
// the header comes from what was handed over and from the report itself.
void FRMGN::showKeptReport(const QDate &day, qint64 number)
{
    namespace gr = general_report;
    TXTRDT->setText(dates::toDisplay(day));
    // Dropped before the read, so a read that fails or finds nothing leaves no earlier report
    // marked as the one held.
    m_saving.held.reset();
    std::optional<gr::SavedReport> saved;
    const bool read = guarded(context().messages, [&] {
        const std::optional<report_owner::Report> report = report_owner::reportNumbered(database(), gr::Table, number);
        if (!report)
            return;
        // Read before the report: a report saved meanwhile is never taken for the one shown.
        m_saving.held = held_reports::held(database(), gr::Table, *report, 0);
        saved = gr::loadSaved(database(), number);
    });
    // read is false when the database call failed, and saved is empty when no report has that
    // number. Either way the test's own lines stay on screen.
    if (read && saved)
        showSaved(*saved);
}

// A result of true means the key is used up. Keys of the buttons and the day list are settled
// first, and the rest go on to headerListKey for the title and age boxes and their lists.
bool FRMGN::keyPressOn(QWidget *control, QKeyEvent *event)
{
    const int key = event->key();
    // From these three boxes F10 goes to the print button and F11 to the preview button. They only
    // take the focus; a further Enter presses them.
    if ((control == txtmr || control == txtage || control == txtyfm) && (key == Qt::Key_F10 || key == Qt::Key_F11)) {
        focusByPerson(key == Qt::Key_F10 ? Command1 : Command6);
        return true;
    }
    if ((control == Command1 || control == Command6) && isEnter(event)) {
        static_cast<QPushButton *>(control)->click();
        return true;
    }
    if (control == MF2) {
        if (isEnter(event)) {
            MF2->handOver(*this, TXTREF);
            return true;
        }
        if (key == Qt::Key_Escape) {
            ES_CALL2();
            return true;
        }
        return false;
    }
    return headerListKey(control, event);
}

// The title and age-unit boxes over their lists.
bool FRMGN::headerListKey(QWidget *control, QKeyEvent *event)
{
    Session &s = context().session;
    const bool enter = isEnter(event);
    const int key = event->key();
    if (control == txtmr || control == txtyfm) {
        const bool title = control == txtmr;
        if (enter) {
            // The title may decide the text in the age and sex box, so that is worked out anew on
            // leaving the title. Setting the box updates CUR_AGE_SEX through its textChanged
            // connection.
            if (title)
                txtyfm->setText(general_report::ageSexForTitle(txtyfm->text(), txtmr->text()));
            else
                s.CUR_AGE_SEX = txtyfm->text();
            focusByPerson(title ? txtname : TXTSPECI);
            return true;
        }
        if (key == Qt::Key_Up) {
            focusByPerson(title ? static_cast<QWidget *>(TXTRDT) : txtage);
            return true;
        }
        if (!typesCharacter(event))
            return false;
        openList(title ? List1 : List2);
        // The title typed stays in its box; the age unit and sex are only
        // picked, so a key does not type over them.
        return !title;
    }
    if (control == List1 && enter) {
        takeTitle();
        return true;
    }
    // Up leaves List2 for its box without taking an entry, so it does not move up between the
    // entries.
    if (control == List2 && (enter || key == Qt::Key_Up)) {
        if (enter)
            takeAgeUnit();
        else
            focusByPerson(txtyfm);
        return true;
    }
    return false;
}

// Shows a list on its first entry and gives it the focus.
void FRMGN::openList(QListWidget *list)
{
    // Raised because the lists open over other controls: List1 starts at 500 twips and is 2000
    // high, which covers part of the specimen box at 600 and the investigation box at 1080.
    list->show();
    list->raise();
    list->setCurrentRow(0);
    focusByPerson(list);
}

// The entry is taken as listed, trailing blank included: "Mr. " goes to the session and the box
// with it. With no current entry the title becomes empty.
void FRMGN::takeTitle()
{
    const QString title = selectedText(List1);
    context().session.CUR_TITLE = title;
    txtmr->setText(title);
    List1->hide();
    txtyfm->setText(general_report::ageSexForTitle(txtyfm->text(), title));
    focusByPerson(txtname);
}

// The focus returns to the box rather than going on, so the person sees the unit in place. Enter
// there then stores the text and moves to the specimen, which completes the path from age through
// unit list and unit box.
void FRMGN::takeAgeUnit()
{
    Session &s = context().session;
    const QString unit = selectedText(List2);
    List2->hide();
    txtyfm->setText(general_report::ageSexForUnit(txtyfm->text(), unit));
    s.CUR_AGE_SEX = txtyfm->text();
    focusByPerson(txtyfm);
}

// Coming from the doctor box the grid opens on the normal value column, otherwise on the value
// column. GRID_COL is given the same column, so session and grid agree.
void FRMGN::doctorToGrid(ReportDoctorPicker::Rules::Arrival arrival)
{
    const bool fromBox = arrival == ReportDoctorPicker::Rules::Arrival::FromBox;
    const int column = fromBox ? ReportLineGrid::NormalValue : ReportLineGrid::Value;
    context().session.GRID_COL = qint16(column);
    TEXT2->hide();
    focusByPerson(MF3); // before the cell is set, which the grid's first focus would move
    resultGrid().editor().setCurrentCell(1, column);
}

bool FRMGN::eventFilter(QObject *watched, QEvent *event)
{
    // The base filter sees the event first and its answer is returned unchanged; leaving a box is
    // only observed here, not stopped. Moves that have already done their work raise
    // m_leaveHandled and are passed over.
    const bool handled = ReportEntryWindow::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut && (watched == TXTRDT || watched == TXTREF) && !m_leaveHandled) {
        // Leaving a box is the person's own move inside the window, not a
        // message box or another window taking the focus, nor leaving by QUIT.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Qt has already named the new focus widget when the focus-out event arrives, so this
        // tells a move to Command4 from a move to another control.
        const bool leaving = isVisible() && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
                             && QApplication::focusWidget() != Command4;
        if (leaving && watched == TXTRDT)
            datamf2();
        else if (leaving)
            TXTREF_LostFocus();
    }
    return handled;
}

void FRMGN::datamf2()
{
    MF2->list(context(), date_box::dateIn(TXTRDT));
}

// A reference that cannot be read as a number becomes 0, and a bill without a name gives an empty
// one.
report_owner::Owner FRMGN::ShownBill::owner() const
{
    return {report_bill::referenceNumber(reference).value_or(0), day, number, patient.name.value_or(QString())};
}

// Decides what leaving the reference box means. If the box and the date still name the bill shown,
// that bill is checked for changes in the database. If they name another, it is looked up, and a
// report typed but not saved is asked about before the new bill replaces it. When the person
// declines, the boxes go back to the bill shown.
void FRMGN::TXTREF_LostFocus()
{
    const std::optional<QDate> day = date_box::dateIn(TXTRDT);
    // The same reference is not enough: the date must also be one of the bill's days, as a
    // reference can stand for another bill on another date.
    const bool shown = m_bill && m_bill->reference == TXTREF->text().trimmed() && day && m_bill->days().holds(*day);
    if (shown && !shownBillStands()) {
        takeUpAgain();
        return;
    }
    // For the bill shown its number goes along, so the lookup stays on that bill even if others
    // share the reference. For a new reference only reference and date decide.
    const std::optional<ShownBill> found = findBill(shown ? std::optional<qint64>(m_bill->number) : std::nullopt);
    if (!found)
        return;
    if (!shown && m_bill && found->number == m_bill->number && !shownBillStands()) {
        takeUpAgain(); // the bill shown, named where another desk has moved it since
        return;
    }
    if (!shown && !mayLeaveTypedReport(*found)) {
        showTheBillAgain();
        return;
    }
    loadPatient(*found);
}

// The reference is kept trimmed because TXTREF_LostFocus compares it with the trimmed box text.
// The saved day starts empty: loadPatient fills it from a saved report, and takeUpAgain copies it
// from the bill shown before.
FRMGN::ShownBill FRMGN::shownBillOf(const general_report::BillLookup &bill, const QString &reference)
{
    return ShownBill{reference.trimmed(), bill.billNumber, bill.billDate, std::nullopt, bill.shown, bill.patient};
}

// Looks up the bill the boxes name, narrowed to one number when given. An empty result means stop
// and leave the screen as it is: the read failed, or no single bill was found. An emptied date box
// is passed on as an invalid date.
std::optional<FRMGN::ShownBill> FRMGN::findBill(std::optional<qint64> billNumber)
{
    namespace gr = general_report;
    Context &c = context();
    const QString reference = TXTREF->text();
    const QDate reportDay = date_box::dateIn(TXTRDT).value_or(QDate());
    gr::BillLookup bill;
    if (!guarded(c.messages, [&] { bill = gr::findBill(database(), testName(), reference, reportDay, billNumber); }))
        return std::nullopt;
    // A bill not found for this test closes the window after the message. The other results short
    // of Found simply return nothing.
    if (bill.kind == gr::BillLookup::Kind::NotFound) {
        c.messages.inform(gr::testNotFoundMessage());
        // After the focus change that ran the lookup is over.
        QMetaObject::invokeMethod(this, &FRMGN::closeOnly, Qt::QueuedConnection);
    }
    if (bill.kind != gr::BillLookup::Kind::Found)
        return std::nullopt;
    return shownBillOf(bill, reference);
}

// Nothing is asked when no bill is shown, when the bill found is the same one, when nothing is
// unsaved, or when the new bill's patient has the name in the box. Otherwise the person chooses,
// and a refusal is logged and leaves everything in place.
bool FRMGN::mayLeaveTypedReport(const ShownBill &found)
{
    if (!m_bill || found.number == m_bill->number || !holdsUnsavedReport()
        || patient_names::same(found.patient.name.value_or(QString()), txtname->text()))
        return true;
    const QString question = QStringLiteral("THE REPORT TYPED FOR %1 IS NOT SAVED. %2 SHOW THAT BILL WITH THE REPORT TYPED ?")
                                 .arg(txtname->text().trimmed(), whose_bill::billOf(found.owner()));
    if (context().messages.askUnforeseen(question)) {
        // Recorded before loadPatient runs, which could otherwise tell the person about the very
        // lines he has just agreed to keep.
        m_carried.told(found.number);
        return true;
    }
    qCInfo(lcGeneralReport) << "general report window stays on bill" << m_bill->number
                            << "with its report typed, not on bill" << found.number;
    return false;
}

// Needs a bill shown, which holds here because mayLeaveTypedReport refuses only when there is one.
// A date that already fits the bill is left alone; otherwise the saved report's day goes in, or
// the bill's own day if no report was saved.
void FRMGN::showTheBillAgain()
{
    TXTREF->setText(m_bill->reference);
    if (const std::optional<QDate> day = date_box::dateIn(TXTRDT); !day || !m_bill->days().holds(*day))
        TXTRDT->setText(dates::toDisplay(m_bill->savedDay.value_or(m_bill->day)));
    MF2->hide();
}

// Puts a bill on screen in two layers: first what the bill says of the patient, then the saved
// report over it, if there is one. Fields the bill does not hold leave their boxes as they are.
// Without a saved report the lines on screen stay, and the person is told if they are another
// bill's.
void FRMGN::loadPatient(const ShownBill &bill)
{
    namespace gr = general_report;
    Context &c = context();
    const QDate reportDay = date_box::dateIn(TXTRDT).value_or(QDate());
    // Set before the database is read, so even after a failed read the header and m_bill speak of
    // the same bill.
    m_bill = bill;
    const gr::BilledPatient &patient = bill.patient;
    if (patient.name)
        txtname->setText(*patient.name);
    if (patient.age)
        txtage->setText(*patient.age);
    if (patient.ageSex)
        txtyfm->setText(*patient.ageSex);
    if (patient.doctor)
        doctorPicker().show(*patient.doctor);
    markHeaderShown();
    MF2->hide();
    std::optional<gr::SavedReport> saved;
    bool claimed = false;
    // Emptied first: if the read fails or finds no report, the previous bill's held report must
    // not be taken for this one's at the next save.
    m_saving.held.reset();
    const bool read = guarded(c.messages, [&] {
        const report_owner::Owner owner = bill.owner();
        // Uses the identity the lookup brought and reads the stored one only when there is none;
        // if that is missing too, an empty identity is passed on.
        const std::optional<shown_bill::Identity> shown = bill.shown ? bill.shown : shown_bill::stored(database(), bill.number);
        const report_choices::Opened opened = report_choices::openOnLine(
            database(), c.messages, gr::Table, {owner, shown.value_or(shown_bill::Identity{})}, gr::rowsOfTest(testName()));
        claimed = opened.taken;
        if (!opened.report)
            return;
        // Read before the report: a report saved meanwhile is never taken for the one shown.
        m_saving.held = held_reports::held(database(), gr::Table, *opened.report, bill.number);
        saved = gr::loadSaved(database(), opened.report->number);
    });
    if (saved)
        m_bill->savedDay = saved->day;
    // An emptied date box stays empty unless a saved report brings its date.
    const QDate day = saved ? saved->day : m_bill->days().nearest(reportDay);
    // With a report saved on 5 March and 7 March in the box, the box changes to 5 March. With an
    // empty box and no saved report it stays empty, because neither half of the second test holds.
    if (day != reportDay && (saved || reportDay.isValid()))
        TXTRDT->setText(dates::toDisplay(day));
    // Asked only after a read that worked: after a failed one it is not known whether the bill has
    // a report, and the notice would claim that it has none.
    if (read && !saved) {
        if (const QString told = m_carried.carriedTo(bill.owner(), screen().lines); !told.isEmpty()) {
            qCInfo(lcGeneralReport) << "general report: bill" << bill.number << "shown with another bill's report lines";
            c.messages.inform(told);
        }
    }
    if (!read || !saved)
        return;
    // Report and bill may name the patient differently. The name to show is settled before
    // showSaved writes it into the box.
    if (saved->name && patient.name)
        saved->name = whose_bill::nameShown(c.messages, *saved->name, *patient.name, claimed);
    showSaved(*saved);
    // Must follow showSaved, since linesOwner takes the name from the box that showSaved has just
    // filled.
    m_carried.belongTo(linesOwner());
    // The focus may be leaving the reference box at this point; without the flag eventFilter would
    // run TXTREF_LostFocus again and load the bill a second time.
    m_leaveHandled = true;
    focusByPerson(MF3);
    m_leaveHandled = false;
    resultGrid().editor().setCurrentCell(1, 1);
}

// Needs a bill shown. A bill without a recorded identity counts as standing, and so does a check
// that fails, because stands starts as true. A false answer therefore means that m_bill->shown is
// set, which takeUpAgain relies on.
bool FRMGN::shownBillStands()
{
    bool stands = true;
    if (m_bill->shown)
        guarded(context().messages, [&] { stands = shown_bill::standsAsShown(database(), *m_bill->shown); });
    return stands;
}

// Brings the window up to date with a bill changed in the database since it was shown. It finds
// what the bill is now, looks it up under its present reference and date by the same number, and
// then renews either the whole window or, over unsaved typing, only what changed. Called only
// after shownBillStands has said no.
void FRMGN::takeUpAgain()
{
    namespace gr = general_report;
    Context &c = context();
    bill_taken_up::Outcome outcome;
    gr::BillLookup lookup;
    if (!guarded(c.messages, [&] {
            outcome = bill_taken_up::of(database(), *m_bill->shown);
            if (outcome.kind == bill_taken_up::Outcome::Kind::TakenUp)
                lookup = gr::findBill(database(), testName(), outcome.now->reference, outcome.now->date, m_bill->number);
        }))
        return;
    // The earlier check and this read are separate, so the bill may match again by now; then
    // nothing needs renewing.
    if (outcome.kind == bill_taken_up::Outcome::Kind::StandsAsShown)
        return;
    if (lookup.kind != gr::BillLookup::Kind::Found) {
        // Gone, or no longer billed for this test: the report typed stays on screen, and a save is refused.
        qCInfo(lcGeneralReport) << "general report: bill" << m_bill->number << "not found again for" << testName();
        c.messages.inform(report_list_search::BillNotFound);
        return;
    }
    const ShownBill before = *m_bill;
    ShownBill found = shownBillOf(lookup, outcome.now->reference);
    // A fresh lookup does not bring the saved report's day, so it is carried over from the bill as
    // it was shown.
    found.savedDay = before.savedDay;
    // The boxes must name the bill where it now is, or the next leaving of the reference box would
    // look for it in its old place. A date that still fits is kept.
    if (outcome.moved) {
        TXTREF->setText(found.reference);
        if (const std::optional<QDate> day = date_box::dateIn(TXTRDT); !day || !found.days().holds(*day))
            TXTRDT->setText(dates::toDisplay(found.day));
    }
    // A reload would replace the typed lines with the saved ones, so with unsaved typing only the
    // bill and its changed header fields are renewed. Otherwise the bill is loaded in full, and
    // the changes go in after that because the saved report may hold the older name or age.
    if (holdsUnsavedReport()) {
        // The report saved under the key stays the one typed over: a save over another desk's asks first.
        m_bill = found;
        takeBillChanges(before.patient, found.patient);
    } else {
        loadPatient(found);
        takeBillChanges(before.patient, found.patient); // over the saved report's header
    }
    if (const QString told = outcome.message(); !told.isEmpty())
        c.messages.inform(told);
}

// Writes only fields whose value on the bill differs between the two readings. If the age went
// from 34 to 35 and the name is the same, the age box becomes 35 and a name corrected by hand
// stays. A value the bill no longer has leaves its box alone.
void FRMGN::takeBillChanges(const general_report::BilledPatient &before, const general_report::BilledPatient &now)
{
    using P = general_report::BilledPatient;
    if (before.doctor != now.doctor && now.doctor)
        doctorPicker().show(*now.doctor);
    const std::pair<std::optional<QString> P::*, QLineEdit *> boxes[] = {
        {&P::name, txtname}, {&P::age, txtage}, {&P::ageSex, txtyfm}};
    for (const auto &[field, box] : boxes)
        if (before.*field != now.*field && now.*field)
            box->setText(*(now.*field));
}

// Run before printing and previewing; false stops both. A date refused for its year is explained
// and gets the focus back, and a date outside the shown bill's days is refused with a message.
// With no bill shown there is nothing to compare with, so it passes.
bool FRMGN::reportDayIsTheBills()
{
    const date_box::Reading reading = date_box::read(TXTRDT);
    if (reading.farYear) {
        context().messages.inform(reading.refusal);
        focusByPerson(TXTRDT);
        return false;
    }
    const std::optional<QDate> day = reading.date;
    if (!m_bill || !day || m_bill->days().holds(*day))
        return true; // a date that is none is refused by the save itself
    qCInfo(lcGeneralReport) << "general report not saved: its date is before the day of bill" << m_bill->number;
    context().messages.inform(report_days::NotTheBillsDay);
    return false;
}

// The saved report over the bill's header and the test's lines; a line the
// report does not name keeps what it shows, and every line its code.
void FRMGN::showSaved(const general_report::SavedReport &saved)
{
    // A field the report does not hold leaves in its box what the bill or the template put there.
    const std::pair<const std::optional<QString> &, QLineEdit *> boxes[] = {
        {saved.title, txtmr}, {saved.name, txtname}, {saved.age, txtage}, {saved.specimen, TXTSPECI}};
    for (const auto &[text, target] : boxes)
        if (text)
            target->setText(*text);
    // Written without a test, unlike its neighbours: the report gives this as a plain text, so an
    // empty one empties the box.
    txtyfm->setText(saved.ageSex);
    if (saved.doctor)
        doctorPicker().show(*saved.doctor);
    if (saved.investigation)
        TXTINV->setText(*saved.investigation);
    doctorTyping().CUR_DR_NAME = saved.listedDoctor;
    // Report lines count from 1 like the grid's, and a lower number has no line to go to. The grid
    // is extended first when a report has more lines than the template; only description and value
    // are written.
    for (const general_report::SavedReport::Line &line : saved.lines) {
        if (line.row < 1)
            continue;
        resultGrid().ensureLines(line.row);
        resultGrid().setText(line.row, ReportLineGrid::Description, line.description);
        resultGrid().setText(line.row, ReportLineGrid::Value, line.value);
    }
    // What has just been loaded is the new starting point, so it does not count as unsaved typing
    // when another bill is called up.
    markReportSaved();
}

// The findings heading.
QStringList FRMGN::reportBesideTheGrid() const
{
    return {Text1->text()};
}

// Copies the window into one value that printing, preview, GLCH and the carried lines work from;
// nothing on screen changes. Without a bill shown, shownBill and owner keep their defaults.
general_report::Screen FRMGN::screen() const
{
    general_report::Screen screen;
    QString date = TXTRDT->displayText();
    screen.reportDate = date.remove(QLatin1Char(' '));
    screen.reference = TXTREF->text();
    screen.title = txtmr->text();
    screen.name = txtname->text();
    screen.age = txtage->text();
    screen.ageSex = txtyfm->text();
    screen.specimen = TXTSPECI->text();
    screen.receivingDate = txtcdt->text();
    screen.investigation = TXTINV->text();
    screen.doctor = TXTDR->text();
    screen.heading = Text1->text();
    screen.testName = testName();
    screen.listedDoctor = doctorTyping().CUR_DR_NAME;
    screen.referencesPerDay = context().settings.D_REF_DT >= 1;
    screen.held = m_saving.held;
    if (m_bill) {
        screen.shownBill = m_bill->shown;
        screen.owner = m_bill->owner();
    }
    // Grid columns count from 1 and the cells of a line from 0, so column 2 comes from
    // cells.at(1). The result is indexed by grid column again.
    for (const QStringList &cells : lineGrid().lines()) {
        general_report::GridLine line;
        for (int column = ReportLineGrid::Description; column <= ReportLineGrid::Flag; ++column)
            line[size_t(column)] = cells.at(column - 1);
        screen.lines << line;
    }
    return screen;
}

// Runs after a print or preview. The header texts are written back in any case, but the report
// counts as saved, and the lines as this bill's, only if m_saving says it was stored; otherwise
// the typing stays unsaved.
void FRMGN::showStored(const general_report::Screen &screen)
{
    showBlanks(screen);
    if (!m_saving.stored)
        return;
    markReportSaved();
    if (m_bill) {
        // The day is taken from the date that was stored, so from now on the bill's saved day is
        // that of this report.
        m_bill->savedDay = dates::parseDayMonthYear(screen.reportDate);
        m_carried.belongTo(linesOwner());
    }
}

// Names the patient as the box does, which may differ from the bill's name after a correction or a
// saved report. Call it only with a bill shown.
report_owner::Owner FRMGN::linesOwner() const
{
    report_owner::Owner owner = m_bill->owner();
    owner.name = txtname->text();
    return owner;
}

// A box that already has the text is not touched, since setText would move its cursor to the end.
void FRMGN::showBlanks(const general_report::Screen &screen)
{
    const std::pair<QLineEdit *, QString> boxes[] = {{txtmr, screen.title},
                                                     {txtyfm, screen.ageSex},
                                                     {TXTSPECI, screen.specimen},
                                                     {TXTINV, screen.investigation},
                                                     {txtcdt, screen.receivingDate}};
    for (const auto &[target, text] : boxes)
        if (target->text() != text)
            target->setText(text);
}

// The cell still open for typing is closed into the grid first, or its text would be missing from
// the copy that screen() takes. The date is checked before that copy is made, so a refused date
// prints nothing.
void FRMGN::Command1_Click()
{
    lineGrid().takeOpenCell();
    if (!reportDayIsTheBills())
        return;
    general_report::Screen shown = screen();
    general_report::printReport(context(), this, shown, m_saving);
    showStored(shown);
    focusByPerson(Command3);
}

void FRMGN::Command6_Click()
{
    lineGrid().takeOpenCell();
    if (!reportDayIsTheBills())
        return;
    general_report::Screen shown = screen();
    general_report::previewReport(context(), this, shown, m_saving);
    showStored(shown);
    // The focus goes to the print button when the preview leaves PREVIEW_FLAG at -1, and otherwise
    // to Command3, as after printing.
    focusByPerson(context().session.PREVIEW_FLAG == -1 ? Command1 : Command3);
}

// Clears the window for the next patient. The lines are emptied before markReportSaved, so the
// empty grid is the saved state and not an unsaved change. Dropping m_bill and the held report
// keeps the next save from being tied to the last patient. Date, specimen, investigation and
// heading are not touched here.
void FRMGN::Command3_Click()
{
    Session &s = context().session;
    NE();
    markReportSaved(); // the next patient's lines, empty
    m_carried.clear();
    m_saving.held.reset();
    m_bill.reset();
    // The session's carriers are cleared along with the boxes, so the last patient is not handed
    // on through them.
    for (QString *carrier : {&s.CUR_NAME, &s.CUR_REF_NO, &s.CUR_AGE, &s.CUR_DOCTOR})
        carrier->clear();
    for (QLineEdit *emptied : {txtname, TXTREF, txtage})
        emptied->clear();
    doctorTyping() = DoctorTyping{};
    doctorPicker().show(QString());
    markHeaderShown();
    TXTREF->setCursorPosition(0);
    focusByPerson(TXTREF);
}

// Only description and value are emptied; the other columns, the flag among them, keep what the
// template gave, so GLCH still finds its lines for the next patient.
void FRMGN::NE()
{
    for (int row = 1; row <= resultGrid().lineCount(); ++row)
        for (int column : {ReportLineGrid::Description, ReportLineGrid::Value})
            resultGrid().setText(row, column, QString());
}

// The calculation runs on a copy of the lines, and only values that came out different are written
// back. The copy counts from 0 and the grid from 1, so lines.at(0) belongs to row 1.
void FRMGN::GLCH()
{
    QList<general_report::GridLine> lines = screen().lines;
    general_report::GLCH(lines);
    for (int row = 1; row <= lines.size(); ++row)
        if (resultGrid().text(row, ReportLineGrid::Value) != lines.at(row - 1)[ReportLineGrid::Value])
            resultGrid().setText(row, ReportLineGrid::Value, lines.at(row - 1)[ReportLineGrid::Value]);
}

void FRMGN::ES_CALL2()
{
    askToQuit();
}

// The way out when the bill does not have this test: with m_goesHome lowered, quitting skips the
// return to the main screen. The flag is raised again afterwards so that a later QUIT goes home as
// usual.
void FRMGN::closeOnly()
{
    m_goesHome = false;
    quitForm();
    m_goesHome = true;
}
