// The reference box and the load of a bill; starting over with NEXT and CHANGE.
#include "reports/results/frmrp.h"

#include "common/dates.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "data/settings.h"
#include "reports/results/save_choice.h"
#include "reports/saved/report_definitions.h"
#include "reports/shared/report_list_search.h"
#include "reports/shared/report_windows.h"
#include "ui/grid_cell_editor.h"
#include "ui/guarded.h"
#include "ui/message_service.h"
#include "ui/overtype.h"
#include "ui/window_directory.h"

#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <algorithm>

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
// up the results typed on screen for the tests still on it, and brings in
// what changed in it; a cancelled or vanished bill is no longer taken as
// loaded. Results typed and not saved are given up only when the person
// says so. With `billNumber`, a bill of another number is not shown.
void FRMRP::loadBill(const QDate &day, const QString &reference, std::optional<qint64> billNumber)
{
    Context &c = context();
    if (!report_bill::referenceNumber(reference))
        return;
    // The bill on screen: its reference, and its day or the date box as the
    // window left it (its report's day).
    const bool again = m_loaded && (m_loaded->date == day || !m_loaded->dayTyped)
                       && m_loaded->reference == reference.trimmed();
    if (again && loadedBillStands())
        return;
    if (again) {
        // What the last PRINT saved of the bill as it was is put out no more.
        Frame1->hide();
        m_savedWork.reset();
    }
    if (!again && !mayGiveUpResults()) {
        TXTREF->setText(m_loaded->reference);
        TXTRDT->setText(dates::toDisplay(m_loaded->shownDay()));
        return;
    }
    MF2->hide();
    report_load::Outcome outcome;
    std::optional<saved_results::SaveKey> save;
    const auto choose = [&](qint64 number, const saved_results::Saved &saved) {
        const qsizetype chosen = chooseSave(number, saved);
        save = saved.saves.at(chosen);
        return chosen;
    };
    if (!guarded(c.messages, [&] { outcome = report_load::load(c.databases.main(), day, reference, choose); }))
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
        if (bill.header.billNumber == m_loaded->billNumber && m_results.hasUnsavedChanges()) {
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
                          report_bill::shownBill(bill, reference),
                          bill,
                          outcome.report.filled.header.reportDate};
    m_loaded->save = save;
}

qsizetype FRMRP::chooseSave(qint64 billNumber, const saved_results::Saved &saved)
{
    if (m_loaded && m_loaded->billNumber == billNumber && m_loaded->save)
        if (const qsizetype shown = saved.saves.indexOf(*m_loaded->save); shown >= 0)
            return shown;
    const int chosen = context().messages.choose(save_choice::question(), save_choice::options(saved));
    return chosen < 0 || chosen >= saved.saves.size() ? 0 : chosen;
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
    const report_bill::Bill &now = report.bill;
    if (!report_bill::sameTests(now.lines, m_loaded->bill.lines))
        takeUpTests(report.filled);
    takeBillChanges(m_loaded->bill.header, now.header);
    T_DUE_AMT_BL = now.header.dues;
    txtdue->setText(QString::number(T_DUE_AMT_BL));
    CTM = now.header.time;
    showChoices(report.filled.choices);
    // The saved report stays the one the results were typed over: a save
    // over another desk's asks first.
    m_loaded->testName = report.filled.lastTestName;
    m_loaded->shown = report_bill::shownBill(now, m_loaded->reference);
    m_loaded->bill = now;
}

namespace {

// A result row of the grid, by its test, its line and its kind of row.
template <typename Cell>
QString resultRowKey(const Cell &cell)
{
    using namespace result_rows;
    return QStringList{cell(TestCode), cell(LineCode), cell(RowCode)}.join(QLatin1Char('\x1f'));
}

} // namespace

void FRMRP::takeUpTests(const result_rows::Filled &filled)
{
    using namespace result_rows;
    struct Held
    {
        int row = 0;
        QString key;
        std::array<QString, Columns + 1> cells;
        bool marked = false;
        bool typed = false;
        bool taken = false;
    };
    QList<Held> held;
    for (int row = 1; row <= m_results.lineCount(); ++row) {
        if (m_results.text(row, TestCode).trimmed().isEmpty())
            continue;
        Held line{row, resultRowKey([&](int column) { return m_results.text(row, column); }), {},
                  m_results.isMarked(row, Value), m_results.rowChanged(row), false};
        for (int column = 1; column <= Columns; ++column)
            line.cells[size_t(column)] = m_results.text(row, column);
        held << line;
    }
    const QHash<int, QString> calculated = m_calculated;
    fillGrid(filled.rows);
    m_results.markSaved(); // the tests as stored; what is typed over them is not
    for (int row = 1; row <= filled.rows.size(); ++row) {
        const Row &now = filled.rows.at(row - 1);
        if (now.cells[TestCode].trimmed().isEmpty())
            continue;
        const QString key = resultRowKey([&](int column) { return now.cells[size_t(column)]; });
        const auto kept = std::find_if(held.begin(), held.end(), [&](const Held &h) { return !h.taken && h.key == key; });
        if (kept == held.end())
            continue;
        kept->taken = true;
        for (int column = 1; column <= Columns; ++column)
            m_results.setText(row, column, kept->cells[size_t(column)]);
        m_results.setMarked(row, Value, kept->marked);
        if (calculated.contains(kept->row))
            m_calculated.insert(row, calculated.value(kept->row));
    }
    QStringList leftOut;
    for (const Held &line : held) {
        if (line.taken || !line.typed)
            continue;
        const QString code = line.cells[TestCode];
        const auto billed = std::find_if(m_loaded->bill.lines.cbegin(), m_loaded->bill.lines.cend(),
                                         [&](const report_bill::Line &b) { return b.testCode == code; });
        const QString test = billed != m_loaded->bill.lines.cend() ? billed->item.trimmed() : code.trimmed();
        if (!leftOut.contains(test))
            leftOut << test;
    }
    if (!leftOut.isEmpty())
        context().messages.inform(QStringLiteral("THE BILL NO LONGER HAS %1: THE RESULTS TYPED FOR IT ARE LEFT OUT.")
                                      .arg(leftOut.join(QStringLiteral(", "))));
}

void FRMRP::takeBillChanges(const report_bill::Header &before, const report_bill::Header &now)
{
    using H = report_bill::Header;
    const std::pair<QString H::*, QLineEdit *> boxes[] = {{&H::title, txtmr},        {&H::name, txtname},
                                                          {&H::age, txtage},          {&H::ageSex, txtyfm},
                                                          {&H::investigation, TXTINV}, {&H::card, TXTCARD},
                                                          {&H::mobile, txtmob}};
    // The message to the patient as the window made it follows a corrected name.
    const bool madeMessage = TXT_MSG->toPlainText() == report_bill::patientMessage(txtname->text(), TXTREF->text());
    for (const auto &[field, box] : boxes)
        if (before.*field != now.*field)
            box->setText(now.*field);
    if (madeMessage)
        TXT_MSG->setPlainText(report_bill::patientMessage(txtname->text(), TXTREF->text()));
    if (before.doctor != now.doctor)
        m_doctor->show(now.doctor);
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
           || context().messages.askUnforeseen(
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
    m_doctor->show(h.doctor);
    TXTINV->setText(h.investigation);
    TXTCARD->setText(h.card);
    txtmob->setText(h.mobile);
    TXTBILL->setText(QString::number(h.billNumber));
    txtdue->setText(QString::number(T_DUE_AMT_BL));
    TXTBILL->setEnabled(false);
    showRows(report.filled);
    TXT_MSG->setPlainText(report_bill::patientMessage(txtname->text(), TXTREF->text()));
    takePatient();
    m_kept = {};
    m_notes.set(report.notes);
    m_testName = report.filled.lastTestName;
    s.PICK_TEXT = m_testName;
    m_doctorTyping.CUR_DOCTOR_PREFIX.clear();
    txtname->setEnabled(context().settings.D_NM_ED >= 1);
    m_results.markSaved();
    tellLineChanges(report.filled);
}

void FRMRP::tellLineChanges(const result_rows::Filled &filled)
{
    MessageService &messages = context().messages;
    if (!filled.lineless.isEmpty())
        messages.inform(QStringLiteral("THE TEST NO LONGER HAS A LINE FOR %1, BILLED ON THIS BILL: PUT THE LINE BACK "
                                       "IN THE TEST EDITOR TO REPORT IT.")
                            .arg(filled.lineless.join(QStringLiteral(", "))));
    if (!filled.apart.isEmpty())
        messages.note(QStringLiteral("RESULTS SAVED ON LINES NO LONGER FOUND IN THE TEST ARE SHOWN APART, AS SAVED: %1")
                          .arg(filled.apart.join(QStringLiteral(", "))));
    if (filled.renamed.isEmpty())
        return;
    QStringList renamed;
    for (const result_rows::Renamed &line : filled.renamed)
        renamed << QStringLiteral("%1 AS %2").arg(line.was, line.now);
    messages.note(QStringLiteral("LINES RENAMED IN THE TEST EDITOR ARE SHOWN UNDER THEIR NEW NAMES: %1")
                      .arg(renamed.join(QStringLiteral(", "))));
}

void FRMRP::fillGrid(const QList<result_rows::Row> &rows)
{
    FCLEAN();
    m_results.ensureLines(int(rows.size()));
    for (int row = 1; row <= rows.size(); ++row) {
        const result_rows::Row &cells = rows.at(row - 1);
        for (int column = 1; column <= result_rows::Columns; ++column)
            m_results.setText(row, column, cells.cells[size_t(column)]);
        m_results.setMarked(row, result_rows::Value, cells.marked);
    }
}

void FRMRP::showRows(const result_rows::Filled &filled)
{
    Session &s = context().session;
    fillGrid(filled.rows);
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
    // A name corrected on the report, where the name box takes one, stays the report's.
    if (saved.name && context().settings.D_NM_ED >= 1)
        txtname->setText(*saved.name);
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

// Every result cell emptied and every out-of-range mark taken away: nothing
// of the previous bill stays on a row the next one leaves unwritten.
void FRMRP::FCLEAN()
{
    m_results.clear();
    m_calculated.clear();
}

// The blank report lines of the window's test, for a patient without a bill.
void FRMRP::NE()
{
    Context &c = context();
    QList<report_definitions::Line> lines;
    if (!guarded(c.messages, [&] {
            lines = report_definitions::linesOfTest(c.databases.main(), m_testName.trimmed());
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
    m_doctorTyping.CUR_DOCTOR_PREFIX.clear();
    m_doctorTyping.FROM_MASTER = false;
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
