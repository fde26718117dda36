// The blood-picture report window: its controls, its opening from the
// test's template, the next report, saving and printing.
#include "reports/descriptive/frmrpbr.h"

#include "data/database_roles.h"
#include "data/session.h"
#include "output/layouts/report_layout.h"
#include "output/layouts/report_rows.h"
#include "reports/descriptive/blood_picture_layout.h"
#include "reports/descriptive/blood_picture_save.h"
#include "reports/shared/report_template.h"
#include "ui/guarded.h"
#include "ui/message_service.h"
#include "ui/twips.h"
#include "ui/window_directory.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTableWidget>

Q_LOGGING_CATEGORY(lcBloodPicture, "pathlab.reports.bloodpicture")

namespace {

// Passed to the base constructor, so it has to be complete before this window's own constructor
// body runs; that is why it is a free function needing no window.
ReportEntryWindow::Design bloodPictureDesign()
{
    ReportEntryWindow::Design design;
    design.grid = ReportEntryWindow::lineGrid(399, {500, 4000, 7000, 1500, 600, 1500, 1000});
    design.header.subject = ReportHeader::Rules::Subject::Specimen;
    design.header.referenceWord = QStringLiteral("HISTROPATH");
    design.doctor.quickAdd = ReportDoctorPicker::Rules::QuickAdd::FromBox;
    design.lines.enter = ReportLineGrid::Rules::EnterRule::JumpLines;
    design.data = ReportEntryWindow::Design::Data::Program;
    design.specimenFor = &report_template::bloodPictureSpecimen;
    return design;
}

// The fixed height of 375 stays close to the 372 of the entry boxes, so a caption given the same
// top as its box lines up with it.
void caption(QWidget *parent, const char *name, const QString &text, int left, int top, int width)
{
    placed<QLabel>(parent, QString::fromLatin1(name), left, top, width, 375, text);
}

} // namespace

// The controls are placed before the tab order is set. A click ignores what SAVE returns;
// Command1_Click is the caller that acts on it.
FRMRPBR::FRMRPBR(Context &context) : ReportEntryWindow(context, QStringLiteral("FRMRPBR"), bloodPictureDesign())
{
    // Changing a copy of the current font replaces only the family; size and weight stay as they
    // were.
    QFont font = this->font();
    font.setFamily(QStringLiteral("MS Sans Serif"));
    setFont(font);
    placeControls();
    startEditing(nullptr);
    // Calls context() through this because the constructor's parameter of the same name hides the
    // method, and the lambda captures only this.
    setHome([this] { this->context().windows.show(QStringLiteral("FRMI")); });
    connect(Command2, &QPushButton::clicked, this, &FRMRPBR::SAVE);
    connect(Command1, &QPushButton::clicked, this, &FRMRPBR::Command1_Click);
    const QList<QWidget *> tabOrder{TXTREF, TXTRDT, txtname, TXTSPECI, TXTINV, TXTDR, MF3,
                                    Command2, Command3, Command1, Command5, Command4};
    // Each call links one neighbouring pair, so k starts at 1: twelve controls take eleven calls.
    // The buttons follow their left-to-right order on screen, not their numbers.
    for (qsizetype k = 1; k < tabOrder.size(); ++k)
        QWidget::setTabOrder(tabOrder.at(k - 1), tabOrder.at(k));
}

void FRMRPBR::placeControls()
{
    caption(this, "Label1", QStringLiteral("Ref No."), 360, 0, 852);
    placeTwips(TXTREF, 1320, 0, 1812, 372);
    caption(this, "Label2", QStringLiteral("Received On."), 3360, 0, 1200);
    placeTwips(TXTRDT, 4680, 0, 1332, 372);
    // Shares the exact rectangle of TXTRDT, so the two must be moved or resized together.
    placeTwips(TXTRDTW, 4680, 0, 1332, 372);
    caption(this, "Label3", QStringLiteral("Name"), 6240, 0, 735);
    placeTwips(txtname, 7080, 0, 4815, 372);
    caption(this, "Label4", QStringLiteral("Specimen"), 360, 480, 1212);
    placeTwips(TXTSPECI, 2280, 480, 6012, 372);
    caption(this, "Label5", QStringLiteral("Investigation"), 360, 960, 1572);
    placeTwips(TXTINV, 2280, 960, 6012, 372);
    caption(this, "Label6", QStringLiteral("TO"), 360, 1440, 972);
    placeTwips(TXTDR, 2280, 1440, 6012, 372);
    caption(this, "Label7", QStringLiteral("F3 ADD DOCTOR"), 8400, 1440, 2652);
    // While visible, the list reaches from the top down to 4260, over part of the name box, the
    // Label7 caption and the upper part of the grid, which starts at 1920.
    placeTwips(DLIST, 8400, 0, 3855, 4260);
    placeTwips(MF3, 240, 1920, 15200, 7680);
    const std::pair<QPushButton *, int> buttons[] = {
        {Command2, 240}, {Command3, 1440}, {Command1, 2640}, {Command5, 3840}, {Command4, 5040}};
    // Lefts step by 1200 and each button is 1095 wide, leaving a gap of 105; a wider button needs
    // a wider step.
    for (const auto &[button, left] : buttons)
        placeTwips(button, left, 9840, 1095, 495);
    caption(this, "Label8", QStringLiteral("PRESS F9 TO DELETE A LINE"), 6600, 9720, 4000);
    caption(this, "Label9", QStringLiteral("PRESS F10 TO GO PRINT MODE"), 6600, 10080, 4000);
    caption(this, "Label10", QStringLiteral("F7 TO DELETE DATE"), 10800, 9720, 3000);
}

void FRMRPBR::loadReport()
{
    Session &s = context().session;
    // A new opening is a new report: no patient of the last one stays in the header.
    TXTREF->clear();
    txtname->clear();
    startReport();
    doctorTyping() = DoctorTyping{};
    doctorPicker().show(QString());
    // Session state, set afresh at each opening, so changes made to these remarks during an
    // earlier report do not carry over. The four texts stand at positions 1 to 4, after a blank at
    // 0.
    s.BP_REMARK = {QString(), QStringLiteral("Normocytic and normochromic . No immature cell seen"),
                   QStringLiteral("TLC within normal limit. No immature cell seen"), QStringLiteral("Adequate in no."),
                   QStringLiteral("None found")};
    s.GRID_COL = 3;
    TXTREF->setFocus(Qt::OtherFocusReason);
}

// The test's lines written again over the report's first lines (lines
// typed below them stay), and the doctor list read again; the header stays.
void FRMRPBR::NE()
{
    Context &c = context();
    c.messages.inform(testName());
    // The template is read completely before fillLines starts, so a read that throws leaves the
    // grid's lines as they were.
    guarded(c.messages, [&] { fillLines(report_template::read(database(), testName()).lines); });
    markReportSaved(); // the next report's lines, as the test gives them
    fillDoctorList();
    doctorTyping() = DoctorTyping{};
    doctorPicker().show(QString());
    DLIST->hide();
    TEXT2->hide();
}

void FRMRPBR::Command3_Click()
{
    // NE comes first, so the base class's step meets lines already refilled from the template and
    // marked as saved.
    NE();
    ReportEntryWindow::Command3_Click();
}

bool FRMRPBR::SAVE()
{
    // Must precede lines(): text still being typed in an open cell would otherwise be missing from
    // what is stored.
    lineGrid().takeOpenCell();
    QList<blood_picture_save::Line> lines;
    for (const QStringList &line : lineGrid().lines())
        lines << blood_picture_save::Line{line.at(ReportLineGrid::Description - 1), line.at(ReportLineGrid::Value - 1),
                                          line.at(ReportLineGrid::NormalValue - 1), line.at(ReportLineGrid::Unit - 1),
                                          line.at(ReportLineGrid::Flag - 1)};
    const QString specimen = TXTSPECI->text();
    // Only the specimen and the grid's lines are handed over for storing; the reference, name,
    // doctor and investigation are not. On failure the early return skips markReportSaved, so the
    // report does not pass for saved.
    if (!guarded(context().messages,
                 [&] { blood_picture_save::write(database(), specimen, blood_picture_save::rows(lines)); }))
        return false;
    markReportSaved();
    return true;
}

// PRINT always shows the report on screen; the person prints from there.
void FRMRPBR::Command1_Click()
{
    Context &c = context();
    Session &s = c.session;
    ReportRows rows;
    // The order matters: rows are read back only after a successful save, so the page shows the
    // lines as stored rather than as held by the grid.
    if (SAVE() && guarded(c.messages, [&] { rows = blood_picture_save::printRows(database()); })) {
        if (rows.count() > 0) {
            std::unique_ptr<ReportLayout> layout = blood_picture_layout::create();
            // The rows are moved into the layout, so their count is checked beforehand and they
            // must not be used afterwards.
            layout->bind(std::move(rows));
            blood_picture_layout::Page page;
            for (size_t k = 0; k < 4; ++k) {
                page.firstSignature[k] = s.DOCTOR1_LINE[k + 1];
                page.secondSignature[k] = s.DOCTOR2_LINE[k + 1];
            }
            // Unlike the rows, the header comes straight from the boxes on screen.
            page.reference = TXTREF->text();
            page.received = TXTRDT->text();
            page.doctor = TXTDR->text();
            page.name = txtname->text();
            page.specimen = TXTSPECI->text();
            page.investigation = TXTINV->text();
            page.printed = QDate::currentDate();
            blood_picture_layout::dress(*layout, page);
            putOut(*layout, true);
        } else {
            // Leaves a log entry only; no message is shown here.
            qCInfo(lcBloodPicture) << "blood-picture report not shown: it has no line to print";
        }
    }
    // Reached on every path, including a refused save and a report without rows.
    focusByPerson(Command2);
}
