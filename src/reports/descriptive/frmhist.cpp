// The histopathology report window as a whole: its controls, its opening
// from the test's template and leaving it.
#include "reports/descriptive/frmhist.h"

#include "common/dates.h"
#include "common/patient_names.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "data/settings.h"
#include "output/layouts/report_layout.h"
#include "output/layouts/report_rows.h"
#include "reports/descriptive/histopathology_layout.h"
#include "reports/saved/report_bill.h"
#include "reports/shared/bill_taken_up.h"
#include "reports/shared/report_choices.h"
#include "reports/shared/report_list_search.h"
#include "reports/shared/report_windows.h"
#include "reports/shared/whose_bill.h"
#include "reports/shared/report_template.h"
#include "ui/guarded.h"
#include "ui/message_service.h"
#include "ui/twips.h"

#include <QLoggingCategory>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// The rules the base window is built with. The dateTaken callback is not among them: it needs the
// window itself, so the constructor adds it.
ReportEntryWindow::Design histopathologyDesign()
{
    ReportEntryWindow::Design design;
    design.grid = ReportEntryWindow::lineGrid(19, {500, 1000, 6000, 1500, 600, 1500, 1000});
    design.header.subject = ReportHeader::Rules::Subject::TestName;
    design.header.referenceWord = QStringLiteral("HISTOPATH");
    design.header.caretToStart = true;
    design.header.keepsCarriers = true;
    design.header.overtype = ReportHeader::Rules::OvertypeName | ReportHeader::Rules::OvertypeInvestigation;
    design.header.typedLimit = 250;
    design.doctor.f12Blanks = true;
    design.doctor.quickAdd = ReportDoctorPicker::Rules::QuickAdd::FromList;
    design.doctor.keepsDoctorName = true;
    design.lines.enter = ReportLineGrid::Rules::EnterRule::SkipHeadings;
    design.firstDoctorEntry = QStringLiteral(" SELF");
    design.investigationOpensDoctors = true;
    design.data = ReportEntryWindow::Design::Data::Main;
    design.specimenFor = &report_template::histopathologySpecimen;
    return design;
}

void caption(QWidget *parent, const char *name, const QString &text, int left, int top, int width, int height)
{
    placed<QLabel>(parent, QString::fromLatin1(name), left, top, width, height, text);
}

QLineEdit *box(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    return placed<QLineEdit>(parent, QString::fromLatin1(name), left, top, width, height);
}

} // namespace

Q_LOGGING_CATEGORY(lcHistopathology, "pathlab.reports.histopathology")

FRMHIST::FRMHIST(Context &context) : ReportEntryWindow(context, QStringLiteral("FRMHIST"), histopathologyDesign())
{
    // The callback captures this, which does not exist yet when histopathologyDesign runs.
    design().header.dateTaken = [this] { takeUpNamedBill(); };
    placeTwips(MF3, 240, 5880, 14172, 1812);
    placeHeader();
    buildBlocks();
    placeButtons();
    startEditing(txtage);
    setHome([this] { leaveToMainScreen(); });
    connect(Command2, &QPushButton::clicked, this, &FRMHIST::Command2_Click);
    connect(Command6, &QPushButton::clicked, this, &FRMHIST::Command6_Click);
    connect(Command1, &QPushButton::clicked, this, &FRMHIST::Command1_Click);
    // The loop links each control to the one before it, so everything listed must exist by now.
    // The calls above create txtage, Command6 and the blocks, and have to stay ahead of this.
    const QList<QWidget *> tabOrder{TXTREF,   TXTSPECI, TXTINV, TXTDR,  Command6, Command1, Command2,
                                    Command3, Command5, Command4, Text1, Block1, Text5,    Block2,
                                    Text3,    Block3,   MF3,      txtage, txtname,  TXTRDT};
    for (qsizetype k = 1; k < tabOrder.size(); ++k)
        QWidget::setTabOrder(tabOrder.at(k - 1), tabOrder.at(k));
}

// The controls given to placeTwips exist already and are put in place here, while txtage and TXTRP
// are created here by box.
void FRMHIST::placeHeader()
{
    caption(this, "Label1", QStringLiteral("Ref No."), 360, 0, 852, 372);
    placeTwips(TXTREF, 1320, 0, 1812, 492);
    caption(this, "Label2", QStringLiteral("Rece On."), 3360, 0, 975, 375);
    placeTwips(TXTRDT, 4560, 0, 1212, 492);
    caption(this, "Label3", QStringLiteral("Name"), 6120, 0, 735, 255);
    placeTwips(txtname, 7080, 0, 3615, 492);
    caption(this, "Label15", QStringLiteral("Age/Serx"), 10920, 0, 1095, 255);
    txtage = box(this, "txtage", 12120, 0, 1215, 375);
    caption(this, "Label4", QStringLiteral("Specimen"), 360, 600, 1212, 372);
    placeTwips(TXTSPECI, 2280, 600, 6012, 492);
    caption(this, "Label5", QStringLiteral("Investigation"), 360, 1200, 1572, 372);
    placeTwips(TXTINV, 2280, 1200, 6012, 372);
    caption(this, "Label6", QStringLiteral("TO"), 360, 1680, 972, 372);
    placeTwips(TXTDR, 2280, 1680, 6012, 420);
    caption(this, "Label7", QStringLiteral("F3 ADD DOCTOR"), 8400, 1800, 2652, 372);
    placeTwips(DLIST, 7320, 120, 3255, 4260);
    // Never shown: it keeps the text startReport returns, which putOut later passes to titleFor
    // for the title of the print.
    TXTRP = box(this, "TXTRP", 0, 9120, 5535, 375);
    TXTRP->hide();
    placeTwips(TXTRDTW, 120, 9840, 1215, 375);
}

// Each block is a heading box with a text box right under it: Text1 ends at 2160 + 288 = 2448,
// where Block1 starts. Block3 ends at 4932 + 920 = 5852, just above the grid at 5880, so a taller
// block means moving what lies below it.
void FRMHIST::buildBlocks()
{
    Text1 = box(this, "Text1", 240, 2160, 5655, 288);
    Block1 = placed<QPlainTextEdit>(this, QStringLiteral("Block1"), 240, 2448, 14172, 800);
    Text5 = box(this, "Text5", 240, 3275, 3732, 420);
    Block2 = placed<QPlainTextEdit>(this, QStringLiteral("Block2"), 240, 3695, 14172, 850);
    Text3 = box(this, "Text3", 240, 4560, 5292, 372);
    Block3 = placed<QPlainTextEdit>(this, QStringLiteral("Block3"), 240, 4932, 14172, 920);
    // Tab moves on to the next control instead of putting a tab character into the text.
    for (QPlainTextEdit *block : {Block1, Block2, Block3})
        block->setTabChangesFocus(true);
}

void FRMHIST::placeButtons()
{
    Command6 = placed<QPushButton>(this, QStringLiteral("Command6"), 120, 8160, 1815, 495, QStringLiteral("PRINT PREVIEW"));
    placeTwips(Command1, 2040, 8160, 1215, 495);
    placeTwips(Command2, 3360, 8160, 975, 495);
    placeTwips(Command3, 4440, 8160, 975, 495);
    placeTwips(Command5, 5520, 8160, 1095, 495);
    placeTwips(Command4, 6720, 8160, 1095, 495);
    caption(this, "Label11", QStringLiteral("PRESS F12 FOR BLANK  IN DOCTOR NAME"), 9120, 7800, 5175, 375);
    caption(this, "Label8", QStringLiteral("PRESS F7 DELETE DATE"), 9000, 8160, 2535, 375);
    caption(this, "Label9", QStringLiteral("PRESS F10 TO GO IN PRINT MODE"), 9000, 8520, 4695, 375);
    caption(this, "Label10", QStringLiteral("PRESS F11 TO MOVE ONE WINDOW TO ANOTHER"), 9000, 8760, 5415, 375);
}

// Fills the window for a new opening in layers: the patient handed over and the standard headings,
// then startReport, and the saved report last, so that what was saved overwrites the defaults.
void FRMHIST::loadReport()
{
    Session &s = context().session;
    // CUR_DR_NAME is saved with the report, so a name left from the last patient has to go.
    doctorTyping() = DoctorTyping{};
    // Only the report list hands a patient over; opened otherwise the window
    // starts with no patient, not with the last one another window left.
    const std::optional<report_windows::HandedPatient> patient = report_windows::handedPatient(s);
    TXTREF->setText(patient ? patient->reference : QString());
    txtname->setText(patient ? patient->name : QString());
    txtage->setText(patient ? patient->ageWithSex() : QString());
    Text1->setText(QStringLiteral("SHORT HISTORY & CLINICAL FINDINGS"));
    Text5->setText(QStringLiteral("GROSS APPEARANCE"));
    Text3->setText(QStringLiteral("MICROSCOPIC APPEARANCE & DIGONOSIS"));
    for (QPlainTextEdit *block : {Block1, Block2, Block3})
        block->clear();
    TXTRP->setText(startReport());
    doctorPicker().show(patient ? patient->doctor : QString());
    // m_held is the saved report a save writes over, m_bill the bill shown and m_savedDay the day
    // of the report saved on it. They are emptied together, since one left from the last patient
    // would point a save at the wrong report.
    m_held.reset();
    m_bill.reset();
    m_savedDay.reset();
    // A kept report is opened by its own number and leaves m_bill unset; a later save then finds
    // it through m_held.
    if (patient && patient->keptReport) {
        TXTRDT->setText(dates::toDisplay(patient->bill->date));
        showKeptReport(*patient->keptReport);
    } else if (patient && patient->bill) {
        TXTRDT->setText(dates::toDisplay(patient->bill->date));
        // Read before showSavedReport, which takes the owner from m_bill. If the read fails m_bill
        // stays empty, and the owner is put together from the header and the bill handed over.
        guarded(context().messages,
                [&] { m_bill = shown_bill::stored(database(), patient->bill->number, shown_bill::View::Tests); });
        showSavedReport(*patient->bill);
    }
    // Comes after the boxes are filled, so that the report as just shown counts as the saved
    // state.
    markReportSaved();
    TXTREF->setFocus(Qt::OtherFocusReason);
}

// The bill is read again only while the session still hands over the number the window holds. With
// another patient handed over since, the window stays as it is.
void FRMHIST::shownAgain()
{
    const std::optional<report_windows::HandedPatient> patient = report_windows::handedPatient(context().session);
    if (m_bill && patient && patient->bill && patient->bill->number == m_bill->number)
        takeUpBill();
}

// Called by the header through dateTaken. As long as typedIn cannot make out a reference and a
// date, nothing is looked up.
void FRMHIST::takeUpNamedBill()
{
    const std::optional<histopathology_save::Typed> typed = histopathology_save::typedIn(TXTREF->text(), TXTRDT->text());
    if (!typed)
        return;
    // The boxes still name the bill shown, so it is enough to refresh it; no search for an owner
    // is made.
    if (m_bill && report_bill::referenceNumber(m_bill->reference) == typed->reference
        && daysOfTheBill().holds(typed->date)) {
        takeUpBill();
        return;
    }
    std::optional<whose_bill::Named> named;
    if (!guarded(context().messages, [&] { named = whose_bill::namedBill(database(), typedReport(*typed)); }))
        return;
    // The bill shown, named where another desk has moved it since.
    if (m_bill && named && named->choice.owner.billNumber == m_bill->number)
        takeUpBill();
    else if (named)
        showWhoseBill(*named);
}

// Takes over a bill found by reference and date. If it is another patient's and a name is already
// typed, the person is told whose it is and the window keeps the bill it had; with the name box
// blank, the bill's patient is filled in.
void FRMHIST::showWhoseBill(const whose_bill::Named &named)
{
    const whose_bill::Choice &bill = named.choice;
    if (named.anotherPatients) {
        if (!txtname->text().trimmed().isEmpty()) {
            context().messages.inform(whose_bill::billOf(bill.owner));
            return;
        }
        txtname->setText(bill.owner.name);
        // An age already typed stays.
        if (bill.bill && txtage->text().trimmed().isEmpty())
            txtage->setText(report_windows::ageWithSex(bill.bill->age, bill.bill->ageSex));
    }
    // The window holds on to the bill whose patient it shows: a save stores
    // the report under it where it then stands, or is refused.
    if (bill.bill && (!m_bill || m_bill->number != bill.bill->number)) {
        // m_savedDay belongs to the report of the bill held before, so it goes with that bill. The
        // same bill named again keeps both.
        m_bill = bill.bill;
        m_savedDay.reset();
    }
}

report_owner::TypedReport FRMHIST::typedReport(const histopathology_save::Typed &typed) const
{
    // References that start again each day name a bill with its day.
    return {typed.reference, typed.date, txtname->text(), context().settings.D_REF_DT >= 1,
            QStringLiteral("PERH_DT"), {}};
}

// The bill shown counts as the owner only while the reference box still holds its reference; after
// another number is typed the callers go by what is typed. The date is not looked at here: savep
// checks it against the days of the bill.
std::optional<histopathology_save::Owner> FRMHIST::shownOwner() const
{
    if (!m_bill)
        return std::nullopt;
    const std::optional<histopathology_save::Owner> shown = report_owner::ofBill(*m_bill);
    if (!shown || report_bill::referenceNumber(TXTREF->text()) != shown->reference)
        return std::nullopt;
    return shown;
}

// Finds the saved report to print by trying the report held, then the bill shown, then the owner
// that the typed reference, date and name lead to. The result carries a number to print or a
// refusal to tell, or neither. Its last member, lookedUp, tells putOut that a search was made.
FRMHIST::Printed FRMHIST::reportToPrint()
{
    namespace save = histopathology_save;
    const QString name = txtname->text();
    const std::optional<qint64> reference = report_bill::referenceNumber(TXTREF->text());
    // Tried without an owner first: a report shown on no bill's line is found this way and needs
    // no search.
    if (const std::optional<held_reports::Held> held = held_reports::over(m_held, reference))
        return {held->number, {}, true};
    std::optional<save::Owner> owner = shownOwner();
    const std::optional<save::Typed> typed = save::typedIn(TXTREF->text(), TXTRDT->text());
    // True when the owner's report may be printed for the name in the box. An empty name box
    // raises no objection.
    bool patients = owner && (patient_names::key(name).isEmpty() || patient_names::same(owner->name, name));
    if (!patients) {
        if (!typed)
            return {};
        const report_owner::Typed named = report_owner::typedFor(database(), typedReport(*typed));
        // Another patient's bill is still taken as the owner, because a report on it may have been
        // saved for the name typed. Unless the name box is empty, patients is then false and the
        // name on the report is compared further down.
        owner = named.kind == report_owner::Typed::Kind::OtherPatientsBill ? *named.bill : named.withoutAsking();
        patients = named.kind == report_owner::Typed::Kind::PatientsBill || patient_names::key(name).isEmpty();
    }
    // Asked again now that the owner is known, so that a report held on this owner's bill is
    // printed without a choice.
    if (const std::optional<held_reports::Held> held = held_reports::over(m_held, reference, owner))
        return {held->number, {}, true};
    const QList<report_owner::Report> reports = report_owner::reportsOf(database(), save::Table, *owner);
    if (reports.isEmpty())
        return {std::nullopt, {}, true};
    // A single report is taken unasked; several are put to the person.
    const std::optional<report_owner::Report> report =
        reports.size() == 1 ? reports.first() : report_choices::choose(context().messages, report_choices::PrintWhich, reports);
    if (!report)
        return {}; // the person chose none
    // The report printed under a name typed is one saved for that name.
    if (patients || patient_names::same(report->name, name))
        return {report->number, {}, true};
    // typed is set whenever this is reached: patients is false here, so the branch above has run,
    // and it returns when typed is empty.
    return {std::nullopt,
            QStringLiteral("THE REPORT SAVED FOR REF NO %1 OF %2 IS OF %3. NOTHING IS PRINTED.")
                .arg(typed->reference)
                .arg(dates::toDisplay(typed->date), report->name.trimmed()),
            true};
}

// Goes by the day of the bill and the day of the report saved on it; with no bill held an invalid
// date is passed.
report_days::Days FRMHIST::daysOfTheBill() const
{
    return report_days::ofBill(m_bill ? m_bill->date : QDate(), m_savedDay);
}

// Compares the bill held with how it stands in the database now and carries over what has changed.
// Both callers make sure that m_bill is set, since it is read here without a test.
void FRMHIST::takeUpBill()
{
    Context &c = context();
    bill_taken_up::Outcome outcome;
    if (!guarded(c.messages, [&] { outcome = bill_taken_up::of(database(), *m_bill); }))
        return;
    if (outcome.kind == bill_taken_up::Outcome::Kind::StandsAsShown)
        return;
    if (outcome.kind == bill_taken_up::Outcome::Kind::TakenUp) {
        const shown_bill::Identity &now = *outcome.now;
        // A box is rewritten only when that field of the bill has changed, so a name the person
        // has typed over stays while the bill's own name is the same.
        if (now.reference != m_bill->reference)
            TXTREF->setText(now.reference);
        // The day in the box stays while it is one the bill allows at its new date. It gives way
        // to the bill's date when it cannot be read or is no longer allowed.
        if (const std::optional<QDate> day = dates::parseDayMonthYear(TXTRDT->text().trimmed());
            !day || !report_days::ofBill(now.date, m_savedDay).holds(*day))
            TXTRDT->setText(dates::toDisplay(now.date));
        if (now.name != m_bill->name)
            txtname->setText(now.name);
        if (now.age != m_bill->age || now.ageSex != m_bill->ageSex)
            txtage->setText(report_windows::ageWithSex(now.age, now.ageSex));
        // Has to follow the comparisons above, which need the old values.
        m_bill = now; // the report saved stays the one typed over: a save over another desk's asks first
    }
    if (const QString told = outcome.message(); !told.isEmpty())
        c.messages.inform(told);
}

// The report the bill's line opens (report_choices::openOnLine), whatever
// reference and day the bill has taken since, over the header (under the
// name on the bill), the blocks and the lines, with its own date; else,
// unless the person opened none of several, the word that none is saved.
void FRMHIST::showSavedReport(const report_list_search::Bill &bill)
{
    namespace save = histopathology_save;
    Context &c = context();
    // Without a stored bill the owner is put together from the reference box and the bill the list
    // handed over. If the reference cannot be read either, there is nothing to look for.
    std::optional<save::Owner> shown = m_bill ? report_owner::ofBill(*m_bill) : std::nullopt;
    if (const std::optional<qint64> reference = report_bill::referenceNumber(TXTREF->text()); !shown && reference)
        shown = save::Owner{*reference, bill.date, bill.number, txtname->text()};
    if (!shown)
        return;
    const save::Owner owner = *shown;
    std::optional<save::Saved> saved;
    // Both are filled inside the guard and used after it. noneChosen tells a person who opened
    // none of several reports from a bill that has none, where a message is due.
    bool claimed = false;
    bool noneChosen = false;
    if (!guarded(c.messages, [&] {
            const report_choices::Opened opened = report_choices::openOnLine(
                database(), c.messages, save::Table, {owner, m_bill.value_or(shown_bill::Identity{})});
            claimed = opened.taken;
            noneChosen = opened.noneChosen;
            if (!opened.report)
                return;
            // Read before the report: a report saved meanwhile is never taken for the one shown.
            m_held = held_reports::held(database(), save::Table, *opened.report, owner.billNumber);
            saved = save::load(database(), opened.report->number);
        }))
        return;
    // m_held may have been set before the load, so it is taken back when no report came of it;
    // otherwise a later save would aim at a report that is not on the screen.
    if (!saved) {
        m_held.reset();
        if (!noneChosen)
            c.messages.inform(QStringLiteral("NO REPORT IS SAVED FOR THIS REFERENCE NO"));
        return;
    }
    // From here on daysOfTheBill counts the day of the saved report along with the bill's.
    m_savedDay = saved->day;
    showSaved(*saved, whose_bill::nameShown(c.messages, saved->name, owner.name, claimed));
}

// Opens a report by its number alone. No bill stands behind it, so the report is held with bill
// number 0 and the name shown is the one it was saved under.
void FRMHIST::showKeptReport(qint64 number)
{
    namespace save = histopathology_save;
    Context &c = context();
    std::optional<save::Saved> saved;
    if (!guarded(c.messages, [&] {
            const std::optional<report_owner::Report> report =
                report_owner::reportNumbered(database(), save::Table, number);
            // A number that is no longer in the table leaves saved empty and ends in the message
            // below.
            if (!report)
                return;
            // Read before the report: a report saved meanwhile is never taken for the one shown.
            m_held = held_reports::held(database(), save::Table, *report, 0);
            saved = save::load(database(), number);
        }))
        return;
    if (!saved) {
        m_held.reset();
        c.messages.inform(QStringLiteral("NO REPORT IS SAVED FOR THIS REFERENCE NO"));
        return;
    }
    showSaved(*saved, saved->name);
}

// Puts a saved report over what loadReport has set up: the header boxes take the saved texts even
// when these are empty, while blocks and lines are replaced where something was saved for them.
void FRMHIST::showSaved(const histopathology_save::Saved &saved, const QString &name)
{
    TXTRDT->setText(dates::toDisplay(saved.day));
    const std::pair<QLineEdit *, QString> boxes[] = {{txtname, name},
                                                     {TXTSPECI, saved.specimen},
                                                     {TXTINV, saved.investigation},
                                                     {txtage, saved.age}};
    for (const auto &[box, text] : boxes)
        box->setText(text);
    doctorPicker().show(saved.doctor);
    // report() takes the doctor's name from here and not from the box, so it must be restored as
    // well, or the next save would lose it.
    doctorTyping().CUR_DR_NAME = saved.doctorName;
    // A report saved before its texts had places shows its header only; a
    // save over it asks first.
    if (!saved.placed)
        return;
    // The pairs stand in the order of saved.blocks and must match those in report(), or a text
    // would come back under another heading.
    const std::pair<QLineEdit *, QPlainTextEdit *> blocks[] = {{Text1, Block1}, {Text5, Block2}, {Text3, Block3}};
    for (size_t k = 0; k < 3; ++k)
        if (const std::optional<histopathology_save::Block> &block = saved.blocks.at(k)) {
            // A block with nothing saved keeps the standard heading and the empty text from
            // loadReport.
            blocks[k].first->setText(block->heading);
            blocks[k].second->setPlainText(block->text);
        }
    ResultGrid &grid = resultGrid();
    // Grid rows count from 1 and saved values from 0, so row 3 takes the value saved under 2.
    for (int row = 1; row <= grid.lineCount(); ++row) {
        const QString flag = grid.text(row, ReportLineGrid::Flag).trimmed();
        // A blank, "N" or "n" flag marks a line that takes a result. Without a saved value it is
        // set to one blank, which wipes the value the template brought; a line with another flag
        // keeps the template's text.
        const bool resultLine = flag.isEmpty() || flag == QLatin1String("N") || flag == QLatin1String("n");
        // A result line saved without a value was blank.
        if (saved.values.contains(row - 1) || resultLine)
            grid.setText(row, ReportLineGrid::Value, saved.values.value(row - 1, QStringLiteral(" ")));
    }
}

// Collects the window as it stands and checks nothing. savep calls it once for the check and again
// after it has filled a blank investigation, so the second copy is the one stored.
histopathology_save::Report FRMHIST::report() const
{
    histopathology_save::Report report;
    report.reference = TXTREF->text();
    report.date = TXTRDT->text();
    report.name = txtname->text();
    report.specimen = TXTSPECI->text();
    report.investigation = TXTINV->text();
    report.doctor = TXTDR->text();
    report.age = txtage->text();
    report.testName = testName();
    report.doctorName = doctorTyping().CUR_DR_NAME;
    report.shownBill = m_bill;
    const std::pair<QLineEdit *, QPlainTextEdit *> blocks[] = {{Text1, Block1}, {Text5, Block2}, {Text3, Block3}};
    for (size_t k = 0; k < 3; ++k)
        report.blocks[k] = {blocks[k].first->text(), blocks[k].second->toPlainText()};
    // The lists from lines() count from 0 while the column numbers count from 1, hence the - 1 on
    // each.
    for (const QStringList &line : lineGrid().lines())
        report.lines << histopathology_save::Line{line.at(ReportLineGrid::Description - 1),
                                                  line.at(ReportLineGrid::Value - 1),
                                                  line.at(ReportLineGrid::Flag - 1)};
    return report;
}

// Works in stages that can each end it with false: check what is typed, settle the owner, hold the
// date against the days of the bill, store. m_held and m_savedDay change only after the store has
// succeeded, so a refused save leaves the window on the report it had.
bool FRMHIST::savep()
{
    namespace save = histopathology_save;
    Context &c = context();
    // Takes the text of a cell still being edited into the grid; without this report() would miss
    // the last value typed.
    lineGrid().takeOpenCell();
    const QString refused = save::check(report());
    if (!refused.isEmpty()) {
        c.messages.inform(refused);
        return false;
    }
    // Dereferenced without a test: this relies on check having refused a reference or date that
    // typedIn cannot read.
    const save::Typed typed = *save::typedIn(TXTREF->text(), TXTRDT->text());
    held_reports::Target target;
    std::optional<shown_bill::Identity> bill;
    // A report shown on no bill's line is saved where it stands, with no bill looked for.
    if (!(target.held = held_reports::over(m_held, typed.reference))) {
        std::optional<whose_bill::Choice> choice;
        // While the reference box names the bill shown, that bill is the owner and no search is
        // made; mayStoreUnder then decides on the name typed. Otherwise the owner comes from
        // typedOwner, and a failed read or no choice ends the save.
        if (const std::optional<save::Owner> shown = shownOwner()) {
            if (!whose_bill::mayStoreUnder(c.messages, *shown, txtname->text()))
                return false;
            choice = whose_bill::Choice{*shown, m_bill};
        } else if (!guarded(c.messages, [&] {
                       choice = whose_bill::typedOwner(database(), c.messages, typedReport(typed));
                   })
                   || !choice) {
            return false;
        }
        const save::Owner owner = choice->owner;
        // m_savedDay belongs to the bill shown, so it counts for that bill alone. Another bill is
        // held to its own day, and an owner without a bill passes an invalid date.
        const bool ofTheBillShown = m_bill && owner.billNumber == m_bill->number;
        const report_days::Days days =
            ofTheBillShown ? daysOfTheBill() : report_days::ofBill(owner.hasBill() ? owner.day : QDate());
        if (!days.holds(typed.date)) {
            qCInfo(lcHistopathology) << "histopathology report not saved: its date is before the day of bill"
                                     << owner.billNumber;
            c.messages.inform(report_days::NotTheBillsDay);
            return false;
        }
        target.owner = owner;
        // The first look at m_held was made without an owner; now that one is settled, a report
        // held for it becomes the one written over.
        target.held = held_reports::over(m_held, typed.reference, owner);
        bill = choice->bill;
    }
    // A blank investigation is stored as one blank. It is set in the box before report() runs
    // again, so that the box and the stored report agree.
    if (TXTINV->text().trimmed().isEmpty())
        TXTINV->setText(QStringLiteral(" "));
    save::Report shown = report();
    // The typed reference may have led to another bill than the one shown, so the bill settled
    // above replaces it. It is empty when the held report was found without looking for a bill.
    shown.shownBill = bill;
    const QTime now = QTime::currentTime();
    // Building the time anew from its parts drops the milliseconds: 10:15:30.482 is stored as
    // 10:15:30.
    const save::Stamp stamp{c.session.ADM_USER, c.session.ADM_TYPE, QTime(now.hour(), now.minute(), now.second())};
    // The lambda writes to the target it is handed, not to the captured one, which lets
    // storeAsking settle where the report goes.
    const std::optional<held_reports::Held> stored = report_choices::storeAsking(
        c.messages, target,
        [&](const held_reports::Target &over) { return save::save(database(), over, shown, stamp); });
    if (!stored)
        return false;
    // The report just stored becomes the one held, so the next save writes over it.
    m_held = stored;
    // The report may have gone to another bill than the one shown, and then the saved day must not
    // move.
    if (m_bill && stored->standsOn == m_bill->number)
        m_savedDay = typed.date;
    markReportSaved();
    c.messages.noteSaved(QStringLiteral("HISTOPATHOLOGY REPORT OF REF NO ") + shown.reference.trimmed());
    return true;
}

// The headings and texts of the three blocks.
QStringList FRMHIST::reportBesideTheGrid() const
{
    QStringList texts;
    for (const auto &[heading, block] : {std::pair{Text1, Block1}, std::pair{Text5, Block2}, std::pair{Text3, Block3}})
        texts << heading->text() << block->toPlainText();
    return texts;
}

// The result of the save is not looked at: the focus moves on even when the save was refused.
void FRMHIST::Command2_Click()
{
    savep();
    focusByPerson(Command3);
}

// Lets go of the bill and the report held before the base class does its part, so that the next
// report typed is not taken for the last one.
void FRMHIST::Command3_Click()
{
    m_held.reset();
    m_bill.reset();
    m_savedDay.reset();
    ReportEntryWindow::Command3_Click();
}

void FRMHIST::Command6_Click()
{
    savep(); // whatever it says, the report as it stands is shown
    putOut(true);
}

// Unlike the preview this does not save first, so the lines printed are those of the last save.
void FRMHIST::Command1_Click()
{
    putOut(false);
}

// Puts out the stored lines under a header taken from the window's boxes as they stand. Changes to
// the lines that are not saved therefore do not show, while changes to the header do.
void FRMHIST::putOut(bool preview)
{
    Context &c = context();
    ReportRows rows;
    Printed printed;
    // A failed read is told by the guard, and a preview without a reference
    // and date by the save it ran; with nothing stored the person is told here.
    const bool failed = !guarded(c.messages, [&] {
        printed = reportToPrint();
        if (printed.number)
            rows = histopathology_save::storedRows(database(), *printed.number);
    });
    if (!failed && !printed.refusal.isEmpty()) {
        qCInfo(lcHistopathology) << "histopathology report not put out: the report saved is another patient's";
        c.messages.inform(printed.refusal);
    } else if (!failed && rows.count() == 0 && (printed.lookedUp || !preview)) {
        qCInfo(lcHistopathology) << "histopathology report not put out: nothing is saved under its reference and date";
        c.messages.inform(QStringLiteral("NO REPORT IS SAVED FOR THIS REFERENCE NO AND DATE. NOTHING IS PRINTED."));
    }
    // rows is filled only when a report number was found and read, so after a failure or a refusal
    // it is still empty and nothing is put out.
    if (rows.count() > 0) {
        std::unique_ptr<ReportLayout> layout = histopathology_layout::create();
        // The rows are moved into the layout, so they cannot be counted after this.
        layout->bind(std::move(rows));
        // The date handed over is that of the print, not the one in TXTRDT.
        histopathology_layout::dress(
            *layout, {TXTREF->text(), TXTDR->text(), txtname->text(), txtage->text(), TXTSPECI->text(),
                      TXTINV->text(),
                      histopathology_layout::titleFor(testName(), TXTRP->text(), TXTSPECI->text()),
                      QDate::currentDate()});
        ReportEntryWindow::putOut(*layout, preview);
    }
    // A preview leads on to Command1, which prints, and a print leads back to Command2, which
    // saves.
    focusByPerson(preview ? Command1 : Command2);
}
