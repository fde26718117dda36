// PRINT and PRINT PREVIEW: the date checked, the results saved into the
// report work table and the saved results, and the choice of tests opened.
#include "reports/results/frmrp.h"

#include "common/dates.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "data/settings.h"
#include "reports/saved/report_bill.h"
#include "reports/saved/report_days.h"
#include "reports/shared/report_windows.h"
#include "reports/saved/saved_results_write.h"
#include "ui/date_box.h"
#include "ui/guarded.h"
#include "ui/message_service.h"
#include "ui/new_typing.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTime>

// Saves the results on screen and then opens the choice of tests to print or preview. Both buttons
// run printCommand, which checks the window first and then writes the work table, its print groups
// (preview only) and the saved results, in that order. A step that returns false ends the chain,
// so the choice of tests opens only when each write went through. The loaded bill, m_loaded, is
// tested once in mayBeSaved, and the later steps dereference it without asking again.
Q_LOGGING_CATEGORY(lcReportSave, "pathlab.reports.save")

void FRMRP::setUpOutput()
{
    Frame1->hide();
    // Each entry keeps its own mark: reaching the list or moving in it marks nothing.
    RLIST->setSelectionMode(QAbstractItemView::MultiSelection);
    RLIST->setProperty("noFocusPaint", true);
    // Command1 is not in this list because outputKey already lets Enter print there: the key
    // carries a carriage return as its text, so it counts as typing.
    for (QPushButton *pressedByEnter : {Command6, CMDOK, XMD_SEL, CMD_R_C, SEND, cmd_clear, CMDBILL, CMDUT, CMDEXTR})
        pressedByEnter->setAutoDefault(true);
    connect(Command1, &QPushButton::clicked, this, &FRMRP::Command1_Click);
    connect(Command6, &QPushButton::clicked, this, &FRMRP::Command6_Click);
    connect(XMD_SEL, &QPushButton::clicked, this, &FRMRP::XMD_SEL_Click);
    connect(CMDOK, &QPushButton::clicked, this, &FRMRP::CMDOK_Click);
    connect(CMD_R_C, &QPushButton::clicked, this, &FRMRP::CMD_R_C_Click);
    connect(SEND, &QPushButton::clicked, this, &FRMRP::SEND_Click);
    connect(cmd_clear, &QPushButton::clicked, this, &FRMRP::cmd_clear_Click);
    connect(CMDBILL, &QPushButton::clicked, this, &FRMRP::CMDBILL_Click);
    connect(CMDEXTR, &QPushButton::clicked, this, &FRMRP::CMDEXTR_Click);
    connect(CMDUT, &QPushButton::clicked, this, &FRMRP::CMDUT_Click);
}

// Any key that types a character on PRINT prints, as a click does; Tab
// still moves on.
bool FRMRP::outputKey(QWidget *control, QKeyEvent *event)
{
    // Arrow, shift and function keys carry no text and pass through. Tab does carry one, so it has
    // to be ruled out by its key code.
    if (control != Command1 || event->text().isEmpty() || event->key() == Qt::Key_Tab
        || event->key() == Qt::Key_Backtab)
        return false;
    Command1_Click();
    return true;
}

void FRMRP::Command1_Click()
{
    printCommand(false);
}

void FRMRP::Command6_Click()
{
    printCommand(true);
}

void FRMRP::XMD_SEL_Click()
{
    // Turns every mark round: with entries 1 and 3 of three marked, only entry 2 is marked
    // afterwards, and a second press brings the first choice back.
    for (int row = 0; row < RLIST->count(); ++row) {
        QListWidgetItem *entry = RLIST->item(row);
        // NoUpdate moves the current entry without touching its mark; in multi-selection mode a
        // plain setCurrentItem could change the mark before the next line flips it.
        RLIST->setCurrentItem(entry, QItemSelectionModel::NoUpdate);
        entry->setSelected(!entry->isSelected());
    }
}

// The checks come before anything is written: a date, a reference and a
// name, and the bill on screen named by the reference box.
bool FRMRP::mayBeSaved()
{
    MessageService &messages = context().messages;
    // This has to come first: the day in the box is dereferenced further down, and again in savep,
    // on the strength of this check.
    if (!date_box::take(messages, TXTRDT)) {
        focusByPerson(TXTRDT);
        selectForNewTyping(TXTRDT);
        return false;
    }
    if (TXTREF->text().trimmed().isEmpty()) {
        messages.inform(QStringLiteral("REFERENCE NO AND DATE  IS MUST FOR SAVE DATA"));
        return false;
    }
    if (txtname->text().trimmed().isEmpty()) {
        messages.inform(QStringLiteral("NAME IS NOT MENTIONED "));
        return false;
    }
    // The reference box can be edited after a bill is loaded. With bill 120 loaded and 121 typed,
    // the work table would be headed 121 while the saved results went to 120, so the two must
    // agree.
    const std::optional<qint64> reference = report_bill::referenceNumber(TXTREF->text());
    if (!m_loaded || !reference || *reference != m_loaded->referenceNumber) {
        messages.inform(QStringLiteral("NO BILL OF THIS REF NO IS LOADED. ENTER THE DATE AND THE REF NO OF A BILL FIRST"));
        focusByPerson(TXTREF);
        return false;
    }
    // The report is the loaded bill's whatever day the box shows, but is never dated before the bill.
    if (!report_days::ofBill(m_loaded->date, m_loaded->reportDay).holds(*dayInDateBox())) {
        qCInfo(lcReportSave) << "laboratory report not saved: its date is before the day of bill" << m_loaded->billNumber;
        messages.inform(report_days::NotTheBillsDay);
        focusByPerson(TXTRDT);
        return false;
    }
    return true;
}

QList<report_work_save::GridLine> FRMRP::gridLines() const
{
    // Rows and columns count from 1, and a line is indexed by the same column numbers, so its slot
    // 0 is left unset here. SAVE and savep both read the grid this way.
    QList<report_work_save::GridLine> lines;
    for (int row = 1; row <= m_results.lineCount(); ++row) {
        report_work_save::GridLine line;
        for (int column = 1; column <= 13; ++column)
            line[size_t(column)] = m_results.text(row, column);
        lines.append(line);
    }
    return lines;
}

report_work_save::Header FRMRP::workHeader() const
{
    const Settings &settings = context().settings;
    const Session &session = context().session;
    report_work_save::Header h;
    h.specimen = TXTSPECI->text();
    h.title = txtmr->text();
    h.name = txtname->text();
    h.age = txtage->text();
    h.ageUnit = txtyfm->text();
    h.card = TXTCARD->text();
    h.collectionDate = TXTRDT->text();
    h.reference = TXTREF->text();
    h.reportingDate = txtcdt->text();
    h.investigation = TXTINV->text();
    h.doctor = TXTDR->text();
    h.mobile = txtmob->text();
    h.signatures = {session.DOCTOR1_LINE[1], session.DOCTOR1_LINE[2], session.DOCTOR1_LINE[3], session.LAB_INCHARGE_LINE};
    h.footers = {settings.D_FT_ST1, settings.D_FT_ST2, settings.D_FT_ST3};
    h.letterHead = {settings.D_COMP_NAME, settings.D_COMP_AD1, settings.D_COMP_AD2,
                    settings.D_COMP_AD3,  settings.D_COMP_AD4, settings.D_COMP_AD5};
    h.valueWithUnit = settings.D_VL_UN;
    h.cardRule = settings.D_UHID_MRJ;
    h.indent = settings.DTCU;
    return h;
}

// Saves the report work table (and, for the preview, the group print names
// and order) and the saved results; only when all of it is stored does the
// choice of tests open.
void FRMRP::printCommand(bool preview)
{
    takeOpenResult();
    // Cleared before the checks, so that a refused or failed press does not leave the work of an
    // earlier one standing as if it were current.
    m_savedWork.reset();
    if (!mayBeSaved())
        return;
    SavedWork work;
    // The order matters: GP_TR works on the table SAVE has written, and savep reads T_REF_P, which
    // SAVE sets. If savep fails, the work table has been written but m_savedWork stays empty.
    if (!SAVE(work) || (preview && !GP_TR()) || !savep())
        return;
    m_savedWork = work;
    m_results.markSaved();
    // Set on both paths, so a print that follows a preview does not inherit its -1.
    context().session.PREVIEW_FLAG = preview ? -1 : 0;
    Frame1->show();
    Frame1->raise();
    if (!RLIST->currentItem() && RLIST->count() > 0)
        RLIST->setCurrentRow(0, QItemSelectionModel::NoUpdate); // the space bar marks from the first entry
    focusByPerson(RLIST);
}

bool FRMRP::SAVE(SavedWork &work)
{
    Context &c = context();
    const report_work_save::Header header = workHeader();
    const report_work_save::Built built = report_work_save::build(header, gridLines());
    if (!guarded(c.messages, [&] { report_work_save::write(c.databases.main(), built); }))
        return false;
    // Reached only after the write succeeded. The header goes into the saved work as it was
    // written, whatever is typed in the boxes later.
    T_REF_P = m_loaded->referenceNumber;
    T_S_NAME = built.patientName;
    CB_AGE = built.patientAge;
    work = SavedWork{m_loaded->billNumber, built.reference, header};
    return true;
}

bool FRMRP::GP_TR()
{
    Context &c = context();
    return guarded(c.messages, [&] { report_work_save::applyGroups(c.databases.main()); });
}

bool FRMRP::savep()
{
    Context &c = context();
    saved_results_write::Report report;
    report.reference = T_REF_P;
    report.billNumber = m_loaded->billNumber;
    report.day = *dayInDateBox();
    report.name = txtname->text();
    report.specimen = TXTSPECI->text();
    report.investigation = TXTINV->text();
    report.doctor = TXTDR->text();
    report.age = txtage->text();
    report.title = txtmr->text();
    report.ageSex = txtyfm->text();
    report.card = TXTCARD->text();
    report.reportingDate = txtcdt->text();
    report.testName = m_loaded->testName; // not PICK_TEXT, which other windows change
    report.listedDoctor = m_doctorTyping.CUR_DR_NAME;
    report.user = c.session.ADM_USER;
    report.userType = c.session.ADM_TYPE;
    report.time = dates::timeText(QTime::currentTime());
    report.notes = m_notes.lines();
    report.shownBill = m_loaded->shown;
    const saved_results_write::Built saved = saved_results_write::build(report, gridLines());
    // The write is passed as a function of the expected version, so it can be tried against a
    // version other than the one noted at loading. An empty result means nothing was stored, and
    // m_loaded is then left unchanged.
    const std::optional<saved_versions::Version> stored = report_windows::storeAsking(
        c.messages,
        QStringLiteral("THE REPORT OF THIS BILL WAS SAVED ON ANOTHER DESK AFTER IT WAS LOADED HERE. REPLACE IT ?"),
        m_loaded->savedVersion, [&](const saved_versions::Version &expected) {
            return saved_results_write::replace(c.databases.main(), report, saved, expected);
        });
    if (!stored)
        return false;
    // The loaded bill takes over what is now stored. With the old version kept, the next print
    // from this window would take its own save for one made on another desk; reportDay also feeds
    // the date check in mayBeSaved.
    m_loaded->savedVersion = *stored;
    m_loaded->reportDay = report.day;
    m_loaded->dayTyped = false;
    return true;
}
