// The reference box and the load of a bill; starting over with NEXT and CHANGE.
#include "reports/results/frmrp.h"

#include "common/dates.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "data/settings.h"
#include "reports/saved/report_definitions.h"
#include "reports/shared/report_list_search.h"
#include "reports/shared/report_windows.h"
#include "testdefs/frmnt.h"
#include "ui/grid_cell_editor.h"
#include "ui/guarded.h"
#include "ui/message_service.h"
#include "ui/overtype.h"
#include "ui/window_directory.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>

namespace {

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

// The histopathology specimen needs a reference before the focus moves on.
bool FRMRP::holdsHistopathologyWithoutReference() const
{
    return TXTSPECI->text() == QLatin1String("HISTROPATH") && TXTREF->text().isEmpty();
}

bool FRMRP::referenceKey(QKeyEvent *event)
{
    if (isEnter(event)) {
        if (holdsHistopathologyWithoutReference())
            return true;
        TXTREF_LostFocus();
        m_results.placeCursor(1);
        m_leaveHandled = true;
        focusByPerson(MF3);
        m_leaveHandled = false;
        return true;
    }
    if (event->key() == Qt::Key_Down) {
        if (!holdsHistopathologyWithoutReference())
            focusByPerson(TXTRDT);
        return true;
    }
    if (event->key() == Qt::Key_F1)
        return true;
    overtype::replaceNextCharacter(TXTREF, event, context().session.OVERTYPE);
    return false;
}

// Leaving the reference box loads the bill of the date and reference boxes.
void FRMRP::TXTREF_LostFocus()
{
    loadBill(dayInDateBox().value_or(QDate()), TXTREF->text(), std::nullopt);
}

// The bill the report list handed over, loaded at once: its day in the date
// box, its reference in the reference box, and the bill of that number only.
void FRMRP::openHandedBill()
{
    const std::optional<report_windows::HandedPatient> patient = report_windows::handedPatient(context().session);
    if (!patient || !patient->bill)
        return;
    TXTRDT->setText(dates::toDisplay(patient->bill->date));
    TXTREF->setText(patient->reference);
    loadBill(patient->bill->date, patient->reference, patient->bill->number);
    if (!m_loaded)
        return;
    m_results.placeCursor(1);
    MF3->setFocus(Qt::OtherFocusReason); // the window is shown after its load
}

// The bill `reference` names on `day`, unless it is on screen already and
// still stored as it was shown. Loaded again once it is not, the bill takes
// up the results typed on screen while its tests are the same, and brings
// in what changed in it; a cancelled or vanished bill is no longer taken as
// loaded. Results typed and not saved are given up only when the person
// says so. With `billNumber`, a bill of another number is not shown.
void FRMRP::loadBill(const QDate &day, const QString &reference, std::optional<qint64> billNumber)
{
    Context &c = context();
    if (!report_bill::referenceNumber(reference))
        return;
    const bool again = m_loaded && m_loaded->date == day && m_loaded->reference == reference.trimmed();
    if (again && loadedBillStands())
        return;
    if (again) {
        // What the last PRINT saved of the bill as it was is put out no more.
        Frame1->hide();
        m_savedWork.reset();
    }
    if (!again && !mayGiveUpResults()) {
        TXTREF->setText(m_loaded->reference);
        TXTRDT->setText(dates::toDisplay(m_loaded->date));
        return;
    }
    MF2->hide();
    report_load::Outcome outcome;
    if (!guarded(c.messages, [&] { outcome = report_load::load(c.databases.main(), day, reference); }))
        return;
    if (outcome.kind == report_load::Outcome::Kind::Cancelled)
        c.messages.inform(report_bill::cancelledMessage());
    if (outcome.kind != report_load::Outcome::Kind::Loaded) {
        if (again && outcome.kind == report_load::Outcome::Kind::NotFound)
            c.messages.inform(report_list_search::BillNotFound);
        if (again)
            m_loaded.reset(); // nothing is saved on a bill no longer stored
        return;
    }
    const report_bill::Bill &bill = outcome.report.bill;
    if (billNumber && bill.header.billNumber != *billNumber) {
        c.messages.inform(report_list_search::BillNotFound);
        return;
    }
    std::optional<report_bill::Header> shownBefore;
    if (again) {
        if (bill.header.billNumber == m_loaded->billNumber && report_bill::sameTests(bill.lines, m_loaded->bill.lines)
            && m_results.hasUnsavedChanges()) {
            takeUpAgain(outcome.report);
            return;
        }
        if (!mayGiveUpResults())
            return;
        shownBefore = m_loaded->bill.header;
    }
    showReport(outcome.report);
    if (shownBefore && shownBefore->billNumber == bill.header.billNumber)
        takeBillChanges(*shownBefore, bill.header); // over the saved report's header
    m_loaded = LoadedBill{day,
                          reference.trimmed(),
                          outcome.report.referenceNumber,
                          bill.header.billNumber,
                          outcome.report.filled.lastTestName,
                          outcome.report.savedVersion,
                          report_bill::shownBill(bill.header, reference),
                          bill};
}

bool FRMRP::loadedBillStands()
{
    Context &c = context();
    bool stands = true;
    guarded(c.messages, [&] { stands = shown_bill::standsAsShown(c.databases.main(), m_loaded->shown, false); });
    return stands;
}

void FRMRP::takeUpAgain(const report_load::Report &report)
{
    const report_bill::Header &now = report.bill.header;
    takeBillChanges(m_loaded->bill.header, now);
    T_DUE_AMT_BL = now.dues;
    txtdue->setText(QString::number(T_DUE_AMT_BL));
    CTM = now.time;
    showChoices(report.filled.choices);
    // The saved report stays the one the results were typed over: a save
    // over another desk's asks first.
    m_loaded->shown = report_bill::shownBill(now, m_loaded->reference);
    m_loaded->bill = report.bill;
}

void FRMRP::takeBillChanges(const report_bill::Header &before, const report_bill::Header &now)
{
    using H = report_bill::Header;
    const std::pair<QString H::*, QLineEdit *> boxes[] = {{&H::title, txtmr},        {&H::name, txtname},
                                                          {&H::age, txtage},          {&H::ageSex, txtyfm},
                                                          {&H::investigation, TXTINV}, {&H::card, TXTCARD},
                                                          {&H::mobile, txtmob}};
    for (const auto &[field, box] : boxes)
        if (before.*field != now.*field)
            box->setText(now.*field);
    if (before.doctor != now.doctor) {
        context().session.CUR_DOCTOR = now.doctor;
        showDoctor();
    }
    patientCorrected(); // the lines the new age's or sex's ranges judge otherwise
}

// The bill on screen loaded again as stored; the choice of tests closed.
void FRMRP::reloadBill()
{
    const LoadedBill shown = *m_loaded;
    Frame1->hide();
    m_savedWork.reset();
    m_loaded.reset();
    loadBill(shown.date, shown.reference, shown.billNumber);
}

bool FRMRP::mayGiveUpResults()
{
    return !m_loaded || !m_results.hasUnsavedChanges()
           || context().messages.askDefaultNo(
                  QStringLiteral("THE RESULTS ON SCREEN ARE NOT SAVED. LOAD ANOTHER BILL AND LEAVE THEM ?"));
}

void FRMRP::showReport(const report_load::Report &report)
{
    Session &s = context().session;
    const report_bill::Header &h = report.bill.header;
    T_DUE_AMT_BL = h.dues;
    CTM = h.time;
    TXTRDT->setText(dates::toDisplay(h.billDate));
    txtmr->setText(h.title);
    txtname->setText(h.name);
    txtage->setText(h.age);
    txtyfm->setText(h.ageSex);
    s.CUR_DOCTOR = h.doctor;
    showDoctor();
    TXTINV->setText(h.investigation);
    TXTCARD->setText(h.card);
    txtmob->setText(h.mobile);
    TXTBILL->setText(QString::number(h.billNumber));
    TXT_MSG->setPlainText(report_bill::patientMessage(txtname->text(), TXTREF->text()));
    txtdue->setText(QString::number(T_DUE_AMT_BL));
    TXTBILL->setEnabled(false);
    showRows(report.filled);
    takePatient();
    m_kept = {};
    s.NOTE_LINE = report.notes;
    showNotes();
    s.PICK_TEXT = report.filled.lastTestName;
    s.CUR_DOCTOR_PREFIX.clear();
    txtname->setEnabled(context().settings.D_NM_ED >= 1);
    m_results.markSaved();
}

void FRMRP::showRows(const result_rows::Filled &filled)
{
    Session &s = context().session;
    FCLEAN();
    m_results.ensureLines(int(filled.rows.size()));
    for (int row = 1; row <= filled.rows.size(); ++row) {
        const result_rows::Row &cells = filled.rows.at(row - 1);
        for (int column = 1; column <= result_rows::Columns; ++column)
            m_results.setText(row, column, cells.cells[size_t(column)]);
        m_results.setMarked(row, result_rows::Value, cells.marked);
    }
    showChoices(filled.choices);
    const saved_results::Header &saved = filled.header;
    if (saved.reportDate)
        TXTRDT->setText(dates::toDisplay(*saved.reportDate));
    if (saved.specimen)
        TXTSPECI->setText(*saved.specimen);
    if (saved.title)
        txtmr->setText(*saved.title);
    if (saved.age)
        txtage->setText(*saved.age);
    if (saved.ageSex)
        txtyfm->setText(*saved.ageSex);
    if (saved.card)
        TXTCARD->setText(*saved.card);
    m_specimenListUsed = false;
    m_results.placeCursor(1);
    s.GRID_COL = result_rows::Value;
}

void FRMRP::showChoices(const QList<result_rows::Choice> &choices)
{
    RLIST->clear();
    for (const result_rows::Choice &choice : choices) {
        auto *entry = new QListWidgetItem(choice.text, RLIST);
        entry->setData(Qt::UserRole, choice.testCode);
        entry->setData(Qt::UserRole + 1, choice.lineNumber);
    }
}

// The notes window, when it is open, shows the loaded notes.
void FRMRP::showNotes()
{
    const Session &s = context().session;
    if (auto *notes = qobject_cast<FRMNT *>(context().windows.existing(QStringLiteral("FRMNT"))))
        for (size_t k = 1; k <= 10; ++k)
            notes->TXTNT[k]->setText(s.NOTE_LINE[k]);
}

// Every result cell emptied and every out-of-range mark taken away: nothing
// of the previous bill stays on a row the next one leaves unwritten.
void FRMRP::FCLEAN()
{
    m_results.clear();
    m_calculated.clear();
}

// The blank report lines of the test PICK_TEXT names, for a patient without a bill.
void FRMRP::NE()
{
    Context &c = context();
    QList<report_definitions::Line> lines;
    if (!guarded(c.messages, [&] {
            lines = report_definitions::linesOfTest(c.databases.main(), c.session.PICK_TEXT.trimmed());
        }))
        return;
    if (!lines.isEmpty()) {
        FCLEAN();
        m_loaded.reset();
        m_results.ensureLines(int(lines.size()));
        for (int row = 1; row <= lines.size(); ++row) {
            const report_definitions::Line &line = lines.at(row - 1);
            QString unit = line.unit;
            while (unit.startsWith(QLatin1Char(' ')))
                unit.remove(0, 1);
            m_results.setText(row, result_rows::Description, line.description);
            m_results.setText(row, result_rows::Value, line.value);
            m_results.setText(row, result_rows::NormalRange, line.normalRange);
            m_results.setText(row, result_rows::ListKey, line.listKey);
            m_results.setText(row, result_rows::Unit, unit.isEmpty() ? QStringLiteral(" ") : unit);
            m_results.setText(row, result_rows::RowCode, line.rowCode);
        }
        m_results.markSaved();
    }
    m_doctor->fillList(QStringLiteral(" "));
    c.session.CUR_DOCTOR_PREFIX.clear();
    c.session.FROM_MASTER = false;
    DLIST->hide();
    TEXT2->hide();
}

void FRMRP::Command3_Click()
{
    NE();
    context().session.CUR_NAME.clear();
    txtname->clear();
    txtname->setCursorPosition(0);
    focusByPerson(txtname);
}

void FRMRP::Command5_Click()
{
    focusByPerson(TXTREF);
}
