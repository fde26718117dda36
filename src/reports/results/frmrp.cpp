// The report window as a whole: its controls, its opening, leaving it, the
// Escape question and the NOTES button.
#include "reports/results/frmrp.h"

#include "common/dates.h"
#include "data/database.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "data/settings.h"
#include "masters/lists/signature_blocks.h"
#include "masters/lists/specimen_list.h"
#include "reports/shared/report_windows.h"
#include "ui/date_box.h"
#include "ui/grid_cell_editor.h"
#include "ui/grid_find.h"
#include "ui/guarded.h"
#include "ui/message_service.h"
#include "ui/quick_date_box.h"
#include "ui/twips.h"
#include "ui/window_directory.h"
#include "ui/window_frames.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableWidget>

namespace {

const QColor WindowBlue(128, 128, 255);
const QColor FixedGreen(0, 255, 0);
const QColor ButtonOrange(255, 192, 128);
const QColor HintRed(255, 0, 0);

ResultGrid::Config resultGridConfig()
{
    ResultGrid::Config config;
    config.lines = 239;
    config.columns = result_rows::Columns;
    config.headings = {QStringLiteral("DESCRIPTION"), QStringLiteral("METHOD"), QStringLiteral("VALUE"),
                       QStringLiteral("NORMAL VALUE")};
    config.widths = {500, 4000, -1, 5800, 1500, 600, 1500};
    config.editable = {result_rows::Value};
    config.valueColumn = result_rows::Value;
    return config;
}

// Positions and sizes are in twips here and in the helpers that follow. The colour goes through
// the palette, so the caption keeps the rest of its look.
QLabel *label(QWidget *parent, const char *name, const QString &text, int left, int top, int width,
              const QColor &colour = Qt::black)
{
    auto *caption = placed<QLabel>(parent, QString::fromLatin1(name), left, top, width, 315, text);
    QPalette palette = caption->palette();
    palette.setColor(QPalette::WindowText, colour);
    caption->setPalette(palette);
    return caption;
}

QLineEdit *box(QWidget *parent, const char *name, int left, int top, int width)
{
    return placed<QLineEdit>(parent, QString::fromLatin1(name), left, top, width, 375);
}

// Starts hidden because a pick list lies over other controls and is shown only while it is being
// used. RLIST is built without this helper, since it stays in view inside its frame.
QListWidget *list(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    auto *control = placed<QListWidget>(parent, QString::fromLatin1(name), left, top, width, height);
    control->hide();
    return control;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, int left, int top, int width)
{
    return placed<QPushButton>(parent, QString::fromLatin1(name), left, top, width, 495, text);
}

void paintFixedCells(QTableWidget *grid)
{
    const QString style = QStringLiteral("QHeaderView::section { background-color: rgb(0, 255, 0); }");
    grid->horizontalHeader()->setStyleSheet(style);
    grid->verticalHeader()->setStyleSheet(style);
}

} // namespace

FRMRP::FRMRP(Context &context) : FormBase(context, QStringLiteral("FRMRP")), m_results(this, resultGridConfig())
{
    setWindowTitle(QStringLiteral("REPORT"));
    paintWindowBack(this, WindowBlue);
    // The grid and its editing box are made by m_results, not by the build methods. They are
    // fetched first because buildGrids() places MF3 and load() hides TEXT2.
    MF3 = m_results.grid();
    TEXT2 = m_results.box();
    buildHeader();
    buildLists();
    buildGrids();
    buildLowerArea();
    txtage->setProperty("noFocusPaint", true); // red also while it is typed in
    List6->setProperty("noFocusPaint", true); // the entry a search selected stays selected
    setUpPickers();
    installConventions();
    setUpDoctorPicker();
    m_results.start();
    setUpGridKeys();
    setUpResultEntry();
    new GridFind(txts, &m_results.editor(), result_rows::Description, context.session);
    new QuickDateBox(TXTRDTW, txtcdt, txtcdt, context.messages);
    setPlacement({1, 1, 12000, 24000});
    setQuitButton(Command4, QuitAnswers::ClickAndFocus);
    setF10Target(Command1);
    setHome([this] { goHome(); });

    Session &s = context.session;
    setEnterNext(txtname, txtage);
    setEnterNext(txtage, txtyfm);
    setEnterNext(TXTCARD, TXTDR);
    setArrowTargets(TXTRDT, TXTREF, txtname);
    setArrowTargets(txtmr, TXTRDT, nullptr);
    setArrowTargets(txtname, txtmr, TXTSPECI);
    setArrowTargets(txtage, txtname, nullptr);
    setArrowTargets(txtyfm, txtage, nullptr);
    setArrowTargets(TXTINV, TXTSPECI, TXTDR);
    setArrowTargets(TXTDR, TXTINV, nullptr);
    // textChanged fires for text set by code as well as for typing, so the session's patient
    // fields follow these boxes however they are filled. Code that sets one of these boxes changes
    // the session too.
    connect(TXTREF, &QLineEdit::textChanged, this, [&s](const QString &text) { s.CUR_REF_NO = text; });
    connect(txtmr, &QLineEdit::textChanged, this, [&s](const QString &text) { s.CUR_TITLE = text; });
    connect(txtname, &QLineEdit::textChanged, this, [&s](const QString &text) { s.CUR_NAME = text; });
    connect(txtage, &QLineEdit::textChanged, this, [this, &s](const QString &text) {
        paintBackground(txtage, FocusRed);
        s.CUR_AGE = text;
    });
    connect(txtyfm, &QLineEdit::textChanged, this, [&s](const QString &text) { s.CUR_AGE_SEX = text; });
    // textEdited fires for the person's typing only. Filling the age boxes in load() or from a
    // bill therefore does not count as a correction of the patient.
    connect(txtyfm, &QLineEdit::textEdited, this, [this] { patientCorrected(); });
    connect(txtage, &QLineEdit::textEdited, this, [this] { patientCorrected(); });
    // Marks the date as the person's own choice for the bill now loaded. With no bill loaded there
    // is nothing to mark, and the dates load() sets do not pass through here.
    connect(TXTRDT, &QLineEdit::textEdited, this, [this] {
        if (m_loaded)
            m_loaded->dayTyped = true;
    });
    connect(Command3, &QPushButton::clicked, this, &FRMRP::Command3_Click);
    connect(Command5, &QPushButton::clicked, this, &FRMRP::Command5_Click);
    connect(CMDNT, &QPushButton::clicked, this, &FRMRP::CMDNT_Click);
    setUpOutput();
}

void FRMRP::buildHeader()
{
    label(this, "Label2", QStringLiteral("Date"), 120, 180, 600);
    TXTRDT = placed<MaskedDateBox>(this, QStringLiteral("TXTRDT"), 720, 120, 1335, 375);
    date_box::setName(TXTRDT, QStringLiteral("REPORT DATE"));
    label(this, "Label1", QStringLiteral("REF NO"), 2160, 180, 720);
    TXTREF = box(this, "TXTREF", 2880, 120, 1215);
    label(this, "Label6", QStringLiteral("TO"), 4200, 180, 360);
    TXTDR = box(this, "TXTDR", 4560, 120, 3735);
    label(this, "Label7", QStringLiteral("F3 ADD DOCTOR"), 8400, 180, 1500);
    txtmr = box(this, "txtmr", 120, 600, 960);
    label(this, "Label3", QStringLiteral("Name"), 1200, 660, 600);
    txtname = box(this, "txtname", 1800, 600, 4815);
    label(this, "Label15", QStringLiteral("Age/Serx"), 120, 1140, 960);
    txtage = box(this, "txtage", 1080, 1080, 735);
    txtyfm = box(this, "txtyfm", 1920, 1080, 1095);
    label(this, "Label4", QStringLiteral("Specimen"), 3120, 1140, 960);
    TXTSPECI = box(this, "TXTSPECI", 4080, 1080, 2535);
    label(this, "Label16", QStringLiteral("Reporting Date"), 120, 1620, 1440);
    txtcdt = box(this, "txtcdt", 1560, 1560, 1335);
    date_box::setName(txtcdt, QStringLiteral("REPORTING DATE"));
    // Has the same place and size as txtcdt. load() hides this box and shows txtcdt, so the two do
    // not cover each other when the window opens.
    TXTRDTW = box(this, "TXTRDTW", 1560, 1560, 1335);
    LBL_EXFL = label(this, "LBL_EXFL", QStringLiteral("UHID NO"), 3120, 1620, 960);
    TXTCARD = box(this, "TXTCARD", 4080, 1560, 2535);
    label(this, "Label5", QStringLiteral("Investigation"), 120, 2100, 1440);
    TXTINV = box(this, "TXTINV", 1560, 2040, 6735);
    // Qt cuts text set by code at this length too, not only what is typed.
    TXTINV->setMaxLength(250);
    P_FILE = box(this, "P_FILE", 16800, 120, 2000);
    // Holds only until readMasters() finds a row in RPTSS, whose path then replaces it. The box is
    // never seen; it just carries the path.
    P_FILE->setText(QStringLiteral("d:\\sl2.text"));
    P_FILE->hide();
    for (QLineEdit *header : {TXTRDT, TXTREF, TXTDR, txtmr, txtname, txtage, txtyfm, TXTSPECI, txtcdt, TXTCARD, TXTINV})
        paintBackground(header, White);
}

// Each list opens directly under its box: txtmr starts at 600 and is 375 high, so List1 starts at
// 975. List2 and List3 share one place under txtyfm, so only one of them should be open at a time.
// Moving a box in buildHeader() means moving its list here.
void FRMRP::buildLists()
{
    List1 = list(this, "List1", 120, 975, 1335, 1700);
    List2 = list(this, "List2", 1920, 1455, 1095, 900);
    List3 = list(this, "List3", 1920, 1455, 1095, 700);
    List6 = list(this, "List6", 4080, 1455, 2535, 1900);
    DLIST = list(this, "DLIST", 4560, 495, 3735, 2400);
}

void FRMRP::buildGrids()
{
    placeTwips(MF3, 0, 2520, 16455, 4215);
    paintFixedCells(MF3);
    // Covers part of MF3, from 8400 to 14415 across and from 2520 to 5535 down. It is created
    // later and so lies on top, and DayListGrid::list() raises it again.
    MF2 = placed<DayListGrid>(this, QStringLiteral("MF2"), 8400, 1320, 6015, 4215);
    txts = box(this, "txts", 6000, 2520, 3000);
    txts->hide();
}

// The first row starts at 6840, just under the result grid, which ends at 2520 + 4215 = 6735. A
// higher grid would run into these captions and buttons.
void FRMRP::buildLowerArea()
{
    label(this, "Label13", QStringLiteral("PRESS F11 TO GO PRINT PREVIEW"), 120, 6840, 3600, HintRed);
    label(this, "Label9", QStringLiteral("PRESS F10 TO GO PRINT MODE"), 3840, 6840, 3240, HintRed);
    label(this, "Label12", QStringLiteral("PRESS F8 TO ADD SENSITIVITY PATTERN"), 7200, 6840, 4200, HintRed);
    label(this, "Label11", QStringLiteral("PRESS F5 TO SEARCH"), 11520, 6840, 2400, HintRed);
    CMDNT = button(this, "CMDNT", QStringLiteral("NOTES"), 120, 7320, 1215);
    Command6 = button(this, "Command6", QStringLiteral("PRINT PREVIEW"), 1440, 7320, 1815);
    Command1 = button(this, "Command1", QStringLiteral("PRINT "), 3360, 7320, 1215);
    Command3 = button(this, "Command3", QStringLiteral("NEXT"), 4680, 7320, 1215);
    Command5 = button(this, "Command5", QStringLiteral("CHANGE"), 6000, 7320, 1215);
    Command4 = button(this, "Command4", QStringLiteral("&QUIT"), 7320, 7320, 1215);
    // Only the captioned buttons made so far are painted. CMDBILL, CMDUT and CMDEXTR follow
    // without caption or colour.
    for (QPushButton *coloured : {CMDNT, Command6, Command1, Command3, Command5, Command4})
        paintBackground(coloured, ButtonOrange);
    CMDBILL = button(this, "CMDBILL", QString(), 8640, 7320, 615);
    CMDUT = button(this, "CMDUT", QString(), 9360, 7320, 615);
    CMDEXTR = button(this, "CMDEXTR", QString(), 10080, 7320, 615);
    label(this, "Label19", QStringLiteral("BILL NO"), 120, 7980, 960);
    TXTBILL = box(this, "TXTBILL", 1080, 7920, 1335);
    label(this, "Label20", QStringLiteral("DUES"), 2520, 7980, 720);
    txtdue = box(this, "txtdue", 3240, 7920, 1335);
    label(this, "Label14", QStringLiteral("PRESS F6 TO DELETE NAME "), 120, 8400, 3000, HintRed);
    label(this, "Label17", QStringLiteral("F2 TO MOVE UPPER PORTION SPECIALLY "), 3240, 8400, 4200, HintRed);
    label(this, "Label8", QStringLiteral("PRESS F9 TO DELETE 3RD COLUMN"), 7560, 8400, 3600, HintRed);
    label(this, "Label10", QStringLiteral("F7 TO DELETE DATE"), 11280, 8400, 2400);

    label(this, "Label21", QStringLiteral("MOBILE NO"), 15000, 6780, 1200);
    txtmob = box(this, "txtmob", 16200, 6720, 2535);
    TXT_MSG = placed<QPlainTextEdit>(this, QStringLiteral("TXT_MSG"), 15000, 7200, 4935, 1215);
    SEND = button(this, "SEND", QStringLiteral("SEND SMS"), 15000, 8520, 1815);
    cmd_clear = button(this, "cmd_clear", QStringLiteral("CLEAR MESSAGE BOX"), 16920, 8520, 2415);

    // Children of the frame are placed relative to it. The list is 1000 less than the frame's
    // height of 6255, and the buttons stand 600 above its bottom, at 5655; placePrintChoice()
    // applies the same two distances, so a change here needs the same change there.
    Frame1 = placed<QGroupBox>(this, QStringLiteral("Frame1"), 15000, 240, 4935, 6255, QStringLiteral("CHOOSE TO PRINT"));
    RLIST = placed<QListWidget>(Frame1, QStringLiteral("RLIST"), 120, 360, 4695, 5255);
    CMDOK = button(Frame1, "CMDOK", QStringLiteral("OK"), 120, 5655, 1215);
    XMD_SEL = button(Frame1, "XMD_SEL", QStringLiteral("SELECT ALL"), 1440, 5655, 1575);
    CMD_R_C = button(Frame1, "CMD_R_C", QStringLiteral("DESCRIPTIVE"), 3120, 5655, 1695);
}

// Part of the print frame's place and size comes from the settings, in twips.
void FRMRP::placePrintChoice()
{
    const Settings &settings = context().settings;
    // A negative setting counts as 0, since a widget cannot have a negative height. A setting of
    // 5000 gives a list 4000 high with the buttons at 4400; at 1000 or less the list has no height
    // left.
    const int height = qMax(0, int(settings.D_H_CHW));
    placeTwips(Frame1, settings.D_LEFT_CHW, settings.D_TOP_CHW, 4935, height);
    placeTwips(RLIST, 120, 360, 4695, qMax(0, height - 1000));
    // Only the vertical position depends on the setting. x() is already in pixels and is passed
    // back as it is, while the new y has to be converted from twips.
    for (QPushButton *choice : {CMDOK, XMD_SEL, CMD_R_C})
        choice->move(choice->x(), FormBase::twipsToPixels(height - 600, logicalDpiY()));
}

void FRMRP::load()
{
    // Shown again while open (the report list's next line): what is typed
    // on it is given up only when the person says so.
    if (isVisible() && !mayGiveUpResults())
        return;
    // From here on the window is rebuilt from the session. The order matters: patient fields
    // first, then everything of an earlier bill cleared, then the day list and the masters, and
    // the handed-over bill last.
    Context &c = context();
    Session &s = c.session;
    const QString today = dates::toDisplay(QDate::currentDate());
    TXTRDT->setText(today);
    txtcdt->setText(today);
    // Each of these calls writes the same text back into the session through the links made in the
    // constructor. Clearing a box before it is filled would therefore wipe the value that was
    // handed over.
    TXTREF->setText(s.CUR_REF_NO);
    txtname->setText(s.CUR_NAME);
    txtage->setText(s.CUR_AGE);
    txtmr->setText(s.CUR_TITLE);
    txtyfm->setText(s.CUR_AGE_SEX);
    // The doctor handed over with the patient now; nothing of the doctor typed before.
    m_doctorTyping = DoctorTyping{};
    m_doctor->show(s.CUR_DOCTOR);
    m_testName = s.PICK_TEXT; // the test chosen for the window, handed over now
    s.OVERTYPE = true;
    List1->clear();
    List1->addItems({QStringLiteral(" "), QStringLiteral("Mr. "), QStringLiteral("Mrs. "), QStringLiteral("Miss "),
                     QStringLiteral("Mohd. "), QStringLiteral("Baby "), QStringLiteral("Master ")});
    List2->clear();
    List2->addItems({QStringLiteral(" "), QStringLiteral("Yrs."), QStringLiteral("Months")});
    List3->clear();
    List3->addItems({QStringLiteral("/M"), QStringLiteral("/F")});
    // Today's date stays in the report date only when SESSION_START is -1; otherwise the box opens
    // empty. The reporting date in txtcdt keeps today either way. This has to be settled before
    // datamf2() runs.
    if (s.SESSION_START != -1)
        TXTRDT->clear();
    TXTSPECI->clear();
    // Nothing of a bill loaded before the window was left stays on it.
    for (QLineEdit *bill : {TXTINV, TXTCARD, TXTBILL, txtdue, txtmob})
        bill->clear();
    TXT_MSG->setPlainText(QStringLiteral("TYPE YOUR MESSAGE"));
    RLIST->clear();
    T_DUE_AMT_BL = 0;
    CTM.clear();
    txtname->setEnabled(true);
    m_specimenListUsed = false;
    // Until another bill is loaded, a date typed in TXTRDT is not recorded as the person's choice.
    m_loaded.reset();
    // GRID_TEXT is counted from 1 and the headings from 0, so entry 1 gets DESCRIPTION and entry 4
    // gets NORMAL VALUE.
    for (int k = 1; k <= 4; ++k)
        s.GRID_TEXT[size_t(k)] = m_results.config().headings.at(k - 1);
    m_results.setUp();
    TXTBILL->setEnabled(true);
    // The window can be loaded again after use, so a list or editing box left open the last time
    // is put away here.
    for (QWidget *hidden : std::initializer_list<QWidget *>{List1, List2, List3, List6, DLIST, TEXT2, txts, TXTRDTW})
        hidden->hide();
    txtcdt->show();
    // The first entry stays empty so that the remarks themselves are counted from 1.
    s.BP_REMARK = {QString(), QStringLiteral("Normocytic and normochromic . No immature cell seen"),
                   QStringLiteral("TLC within normal limit. No immature cell seen"), QStringLiteral("Adequate in no."),
                   QStringLiteral("None found")};
    s.GRID_COL = result_rows::Value;
    datamf2();
    readMasters();
    CMDEXTR->setVisible(c.settings.EXPL > 0);
    LBL_EXFL->setText(c.settings.D_OTH_FLD_RPT > 0 ? c.settings.D_EXF : QStringLiteral("UHID NO"));
    placePrintChoice();
    TXTRDT->setFocus(Qt::OtherFocusReason);
    // Has to come last: whatever it puts in the boxes or the grid would be wiped by the clearing
    // done earlier in this method.
    openHandedBill();
}

// The print database's path, the specimens, the signature lines and the doctors.
void FRMRP::readMasters()
{
    Context &c = context();
    Session &s = c.session;
    // Emptied before the read, so loading the window again does not list the specimens twice, and
    // a failed read leaves no old ones behind.
    List6->clear();
    // A database failure is told to the person and ends the block at that point. What was read
    // before it stays, session lines not yet reached keep their earlier values, and the doctor
    // list is still filled afterwards.
    guarded(c.messages, [&] {
        Database &db = c.databases.main();
        if (const auto row = db.firstRow(QStringLiteral("SELECT D_PRINT_FL FROM RPTSS")))
            P_FILE->setText(row->value(0).toString());
        for (const auto &line : specimen_list::read(db))
            List6->addItem(line.value(0));
        const signature_blocks::Blocks blocks = signature_blocks::read(db);
        // The blocks count from 0 and the session's lines from 1, so the first block line goes to
        // DOCTOR1_LINE[1]. An empty line becomes one blank, as does an empty LAB_INCHARGE_LINE.
        for (size_t k = 0; k < 4; ++k)
            s.DOCTOR1_LINE[k + 1] = blocks.first[k].isEmpty() ? QStringLiteral(" ") : blocks.first[k];
        s.LAB_INCHARGE_LINE = blocks.second[0].isEmpty() ? QStringLiteral(" ") : blocks.second[0];
    });
    m_doctor->fillList(QStringLiteral(" "));
}

// Returns no answer: the caller tells the outcome by whether Command4 has the focus afterwards, as
// keyPressOn() does.
void FRMRP::ES_CALL2()
{
    m_leaving.askToQuit(*this, Command4, m_results.hasUnsavedChanges());
}

bool FRMRP::mayQuit()
{
    // Uses the same test for unsaved results as the Escape question, so both ways out judge the
    // window alike.
    return m_leaving.mayLeave(context().messages, m_results.hasUnsavedChanges());
}

// QUIT: with the report list and the utilities when the report list opened the window.
void FRMRP::goHome()
{
    // The list windows are closed and the flag reset before FRMI is shown, so FRMI is the last
    // window to come up.
    report_windows::leaveReportList(context());
    context().windows.show(QStringLiteral("FRMI"));
}

// Escape on a control not named here, such as TXTDR or txtcdt, raises no question and passes on to
// the other key handlers. A new box that should ask before leaving must be added to this list.
bool FRMRP::escapeAsks(QWidget *control) const
{
    const QList<QWidget *> asking{CMDOK, Command6, List1, List2,  List3,   MF2,     RLIST,  txtage,   TXTINV,
                                  txtmr, TXTRDT,   DLIST, TEXT2,  txtname, TXTREF, TXTSPECI, txtyfm};
    return asking.contains(control);
}

bool FRMRP::keyPressOn(QWidget *control, QKeyEvent *event)
{
    if (event->key() == Qt::Key_F11) {
        // F11 only moves the focus to the preview button; it does not press it.
        focusByPerson(Command6);
        return true;
    }
    if (event->key() == Qt::Key_Escape && escapeAsks(control)) {
        ES_CALL2();
        // The question is over by now. The focus on Command4 means the person chose to leave, and
        // opening a list then would take them back into the window.
        const bool staying = !Command4->hasFocus();
        // The title and age-unit boxes then open their lists, as any typed key does.
        if (staying && control == txtmr)
            openList(List1);
        else if (staying && control == txtyfm)
            openList(List2);
        return true;
    }
    // The first handler that returns true ends the chain, so outputKey() and dayListKey() see a
    // key before the handlers of the single boxes. When none takes it, false is returned. A key
    // claimed early on never reaches a later handler.
    return outputKey(control, event) || dayListKey(control, event) || (control == TXTREF && referenceKey(event)) || headerKey(control, event)
           || (control == TXTINV && investigationKey(event))
           || specimenKey(control, event);
}

bool FRMRP::eventFilter(QObject *watched, QEvent *event)
{
    // The result box gets its keys ahead of FormBase, whose general key handling could otherwise
    // use them up.
    if (watched == TEXT2 && event->type() == QEvent::KeyPress && resultBoxKey(static_cast<QKeyEvent *>(event)))
        return true;
    // The base class runs first and its answer is kept for the end, so the painting and the leave
    // handling here happen even when it has handled the event. The colours set here thus have the
    // last word for txtage.
    const bool handled = FormBase::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        if (watched == txtage)
            paintBackground(txtage, FocusRed);
    } else if (event->type() == QEvent::FocusOut) {
        if (watched == txtage)
            paintBackground(txtage, White);
        // Leaving a box is the person's own move inside the window, not a
        // message box or another window taking the focus, nor leaving by QUIT.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Tabbing from the date box to another box counts as leaving, while switching to another
        // program, opening a popup or clicking QUIT does not. A window already hidden is excluded
        // as well, so closing it starts no reading.
        const bool leaving = isVisible() && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
                             && QApplication::focusWidget() != Command4;
        // While m_leaveHandled is set, neither box acts on losing the focus, which keeps the same
        // move from being handled twice.
        if (leaving && !m_leaveHandled && watched == TXTRDT)
            datamf2();
        else if (leaving && !m_leaveHandled && watched == TXTREF)
            TXTREF_LostFocus();
    }
    return handled;
}

void FRMRP::CMDNT_Click()
{
    // The notes receive a callback that activates this window, so they need not know which window
    // opened them. It captures this window and must not be called after the window is gone.
    m_notes.open([this] { window_frames::activate(this); });
}
