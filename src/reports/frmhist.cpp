// The histopathology report window as a whole: its controls, its opening
// from the test's template, NEXT, CHANGE and leaving it.
#include "reports/frmhist.h"

#include "common/dates.h"
#include "data/database.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "reports/histopathology_template.h"
#include "reports/report_windows.h"
#include "ui/guarded.h"
#include "ui/twips.h"
#include "ui/window_directory.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableWidget>

namespace {

// The starting size only: fillFromTemplate() asks for more lines when a template is longer.
constexpr int GridLines = 19;
constexpr int GridColumns = 6;

// Columns count from 1, so the editable column and the value column, both 2, are VALUE and must
// change together. load() reads the first three headings by index, so there may not be fewer.
ResultGrid::Config gridConfig()
{
    ResultGrid::Config config;
    config.lines = GridLines;
    config.columns = GridColumns;
    config.headings = {QStringLiteral("DESCRIPTION"), QStringLiteral("VALUE"), QStringLiteral("NORMAL VALUE")};
    config.widths = {500, 1000, 6000, 1500, 600, 1500, 1000};
    config.editable = {2};
    config.valueColumn = 2;
    return config;
}

void caption(QWidget *parent, const char *name, const QString &text, int left, int top, int width, int height)
{
    placed<QLabel>(parent, QString::fromLatin1(name), left, top, width, height, text);
}

QLineEdit *box(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    return placed<QLineEdit>(parent, QString::fromLatin1(name), left, top, width, height);
}

// The buttons share one row, so only left and width vary. PRINT PREVIEW ends at 120 + 1815 = 1935
// and PRINT starts at 2040, leaving a gap of 105.
QPushButton *button(QWidget *parent, const char *name, const QString &text, int left, int width)
{
    return placed<QPushButton>(parent, QString::fromLatin1(name), left, 8160, width, 495, text);
}

} // namespace

// The build functions must run before the button, signal and tab-order calls below them, because
// they set the pointers those calls use.
FRMHIST::FRMHIST(Context &context) : FormBase(context, QStringLiteral("FRMHIST")), m_results(this, gridConfig())
{
    setWindowTitle(QStringLiteral("REPORT"));
    MF3 = m_results.grid();
    TEXT2 = m_results.box();
    // A twip is 1/1440 inch. The grid starts at 5880, just under Block3, which ends at 4932 + 920
    // = 5852, and ends at 7692, above the button row at 8160.
    placeTwips(MF3, 240, 5880, 14172, 1812);
    buildHeader();
    buildBlocks();
    buildButtons();
    installConventions();
    m_results.start();
    setPlacement({1, 1, 12000, 16000});
    setQuitButton(Command4, QuitAnswers::ClickAndFocus);
    setSaveButton(Command2);
    setHome([this] { goHome(); });
    connect(Command3, &QPushButton::clicked, this, &FRMHIST::Command3_Click);
    connect(Command5, &QPushButton::clicked, this, &FRMHIST::Command5_Click);
    setUpHeaderMoves();
    // Each call places one widget after the one before it, so the pairs have to be set in list
    // order: first TXTSPECI after TXTREF, then TXTINV after TXTSPECI. Tab passes over buttons that
    // are disabled.
    const QList<QWidget *> tabOrder{TXTREF,   TXTSPECI, TXTINV, TXTDR,  Command6, Command1, Command2,
                                    Command3, Command5, Command4, Text1, Block1, Text5,    Block2,
                                    Text3,    Block3,   MF3,      txtage, txtname,  TXTRDT};
    for (qsizetype k = 1; k < tabOrder.size(); ++k)
        QWidget::setTabOrder(tabOrder.at(k - 1), tabOrder.at(k));
}

void FRMHIST::buildHeader()
{
    caption(this, "Label1", QStringLiteral("Ref No."), 360, 0, 852, 372);
    TXTREF = box(this, "TXTREF", 1320, 0, 1812, 492);
    caption(this, "Label2", QStringLiteral("Rece On."), 3360, 0, 975, 375);
    TXTRDT = box(this, "TXTRDT", 4560, 0, 1212, 492);
    caption(this, "Label3", QStringLiteral("Name"), 6120, 0, 735, 255);
    txtname = box(this, "txtname", 7080, 0, 3615, 492);
    caption(this, "Label15", QStringLiteral("Age/Serx"), 10920, 0, 1095, 255);
    txtage = box(this, "txtage", 12120, 0, 1215, 375);
    caption(this, "Label4", QStringLiteral("Specimen"), 360, 600, 1212, 372);
    TXTSPECI = box(this, "TXTSPECI", 2280, 600, 6012, 492);
    caption(this, "Label5", QStringLiteral("Investigation"), 360, 1200, 1572, 372);
    TXTINV = box(this, "TXTINV", 2280, 1200, 6012, 372);
    caption(this, "Label6", QStringLiteral("TO"), 360, 1680, 972, 372);
    TXTDR = box(this, "TXTDR", 2280, 1680, 6012, 420);
    caption(this, "Label7", QStringLiteral("F3 ADD DOCTOR"), 8400, 1800, 2652, 372);
    // Covers 7320 to 10575 across and 120 to 4380 down, which overlaps the name box and the text
    // blocks; load() hides it so that they can be reached.
    DLIST = placed<QListWidget>(this, QStringLiteral("DLIST"), 7320, 120, 3255, 4260);
    // Holds the report title that fillFromTemplate() reads, without showing it to the person.
    TXTRP = box(this, "TXTRP", 0, 9120, 5535, 375);
    TXTRP->hide();
    TXTRDTW = box(this, "TXTRDTW", 120, 9840, 1215, 375);
}

// Enter, Up and Down along the header, and the header values the other windows read.
void FRMHIST::setUpHeaderMoves()
{
    setEnterNext(txtname, txtage);
    setEnterNext(txtage, TXTSPECI);
    setEnterNext(TXTSPECI, TXTINV);
    // The Up target comes first, then the Down target. Down from the name passes over the age box,
    // which Enter does visit.
    setArrowTargets(txtname, TXTRDT, TXTSPECI);
    setArrowTargets(TXTSPECI, txtname, TXTINV);
    setArrowTargets(TXTINV, TXTSPECI, TXTDR);
    setArrowTargets(TXTDR, TXTINV, nullptr);
    // The limit also cuts text set by the program: an investigation of 300 characters from a
    // template would keep its first 250.
    for (QLineEdit *limited : {TXTINV, TXTDR})
        limited->setMaxLength(250);
    Session &s = context().session;
    connect(TXTREF, &QLineEdit::textChanged, this, [&s](const QString &text) { s.CUR_REF_NO = text; });
    connect(txtname, &QLineEdit::textChanged, this, [&s](const QString &text) { s.CUR_NAME = text; });
    connect(txtage, &QLineEdit::textChanged, this, [&s](const QString &text) { s.CUR_AGE = text; });
}

void FRMHIST::buildBlocks()
{
    // Each heading box sits directly on its block: 2160 + 288 = 2448, 3275 + 420 = 3695 and 4560 +
    // 372 = 4932. Changing a heading's top or height means moving its block too.
    Text1 = box(this, "Text1", 240, 2160, 5655, 288);
    Block1 = placed<QPlainTextEdit>(this, QStringLiteral("Block1"), 240, 2448, 14172, 800);
    Text5 = box(this, "Text5", 240, 3275, 3732, 420);
    Block2 = placed<QPlainTextEdit>(this, QStringLiteral("Block2"), 240, 3695, 14172, 850);
    Text3 = box(this, "Text3", 240, 4560, 5292, 372);
    Block3 = placed<QPlainTextEdit>(this, QStringLiteral("Block3"), 240, 4932, 14172, 920);
    // A plain text edit otherwise takes Tab as a character, and the tab order would stop at the
    // first block.
    for (QPlainTextEdit *block : {Block1, Block2, Block3})
        block->setTabChangesFocus(true);
}

void FRMHIST::buildButtons()
{
    Command6 = button(this, "Command6", QStringLiteral("PRINT PREVIEW"), 120, 1815);
    Command1 = button(this, "Command1", QStringLiteral("PRINT"), 2040, 1215);
    Command2 = button(this, "Command2", QStringLiteral("SAVE"), 3360, 975);
    Command3 = button(this, "Command3", QStringLiteral("NEXT"), 4440, 975);
    Command5 = button(this, "Command5", QStringLiteral("CHANGE"), 5520, 1095);
    // The ampersand makes Alt+Q press this button.
    Command4 = button(this, "Command4", QStringLiteral("&QUIT"), 6720, 1095);
    // The report is not saved or printed from here yet: these stay disabled
    // so that nobody takes a press for a saved or printed report.
    for (QPushButton *notYet : {Command6, Command1, Command2})
        notYet->setEnabled(false);
    caption(this, "Label11", QStringLiteral("PRESS F12 FOR BLANK  IN DOCTOR NAME"), 9120, 7800, 5175, 375);
    caption(this, "Label8", QStringLiteral("PRESS F7 DELETE DATE"), 9000, 8160, 2535, 375);
    caption(this, "Label9", QStringLiteral("PRESS F10 TO GO IN PRINT MODE"), 9000, 8520, 4695, 375);
    caption(this, "Label10", QStringLiteral("PRESS F11 TO MOVE ONE WINDOW TO ANOTHER"), 9000, 8760, 5415, 375);
}

void FRMHIST::load()
{
    Session &s = context().session;
    s.FROM_MASTER = false;
    // Setting these boxes fires the textChanged connections, which write the same values back to
    // the session.
    TXTREF->setText(s.CUR_REF_NO);
    txtname->setText(s.CUR_NAME);
    txtage->setText(s.CUR_AGE);
    // Any SESSION_START other than -1 leaves the date empty, including the 0 that F7 in
    // ReportHeader stores.
    TXTRDT->setText(s.SESSION_START == -1 ? dates::toDisplay(QDate::currentDate()) : QString());
    TXTSPECI->setText(histopathology_template::defaultSpecimen(s.PICK_TEXT));
    TXTDR->clear();
    Text1->setText(QStringLiteral("SHORT HISTORY & CLINICAL FINDINGS"));
    Text5->setText(QStringLiteral("GROSS APPEARANCE"));
    Text3->setText(QStringLiteral("MICROSCOPIC APPEARANCE & DIGONOSIS"));
    for (QPlainTextEdit *block : {Block1, Block2, Block3})
        block->clear();
    // The session's slots count from 1 and the headings from 0: slot 1 takes DESCRIPTION and slot
    // 3 takes NORMAL VALUE.
    for (size_t k = 1; k <= 3; ++k)
        s.GRID_TEXT[k] = m_results.config().headings.at(int(k) - 1);
    // The grid is set up before fillFromTemplate() writes the template's lines into it.
    m_results.setUp();
    fillFromTemplate();
    fillDoctorList();
    s.CUR_DOCTOR_PREFIX.clear();
    s.WI_PICKED = false;
    // The list type is spelled out because the three pointers have different types, from which the
    // compiler could not deduce one.
    for (QWidget *hidden : std::initializer_list<QWidget *>{DLIST, TEXT2, TXTRDTW})
        hidden->hide();
    // Comes last because Qt moves the focus elsewhere when the widget holding it is hidden.
    TXTREF->setFocus(Qt::OtherFocusReason);
}

// The test's investigation text, report title and report lines.
void FRMHIST::fillFromTemplate()
{
    Context &c = context();
    // Emptied before the read, so that if it throws, the boxes do not keep the texts of the
    // previous test.
    TXTINV->clear();
    TXTRP->clear();
    guarded(c.messages, [&] {
        const auto found = histopathology_template::read(c.databases.main(), c.session.PICK_TEXT);
        TXTINV->setText(found.investigation);
        TXTRP->setText(found.title);
        m_results.ensureLines(int(found.lines.size()));
        for (int row = 0; row < found.lines.size(); ++row)
            for (int column = 0; column < GridColumns; ++column)
                m_results.setText(row + 1, column + 1, found.lines.at(row).at(column));
    });
    // Marked once the template's text is in the grid, so that this text belongs to the saved
    // state.
    m_results.markSaved();
}

// " SELF", then every doctor's name, right-trimmed, in name order.
void FRMHIST::fillDoctorList()
{
    Context &c = context();
    // Without this, loading the window again would list every doctor twice.
    DLIST->clear();
    // Added ahead of the query, so the entry is there even when reading the doctors fails.
    DLIST->addItem(QStringLiteral(" SELF"));
    guarded(c.messages, [&] {
        for (const QSqlRecord &row : c.databases.main().rows(QStringLiteral("SELECT DR_NAME FROM DNMK ORDER BY DR_NAME")))
        {
            QString name = row.value(0).toString();
            // Only blanks at the end go: "AB  " becomes "AB", while a leading blank stays, which
            // trimmed() would also remove.
            while (name.endsWith(QLatin1Char(' ')))
                name.chop(1);
            DLIST->addItem(name);
        }
    });
}

// Clears the name alone; the other boxes and the grid keep their contents. The session is cleared
// directly because textChanged does not fire when the box is already empty.
void FRMHIST::Command3_Click()
{
    context().session.CUR_NAME.clear();
    txtname->clear();
    txtname->setCursorPosition(0);
    txtname->setFocus(Qt::OtherFocusReason);
}

// Changes no data; it only takes the person back to the reference box.
void FRMHIST::Command5_Click()
{
    TXTREF->setFocus(Qt::OtherFocusReason);
}

// Handed to setHome() in the constructor; the report list is left before FRMI is shown.
void FRMHIST::goHome()
{
    report_windows::leaveReportList(context());
    context().windows.show(QStringLiteral("FRMI"));
}
