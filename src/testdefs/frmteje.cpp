/*
 * Builds the test editor, fills it for one test, lets the person edit its boxes and line grid, and
 * gathers everything into one definition to store. The test name travels in session.PICK_TEXT:
 * openFor() sets it, load() reads and clears it. Keys of boxes and lists come through
 * keyPressOn(), those of the grid through the actions set in the constructor. tgn is shared by the
 * group search, the group box and the copying of lines. m_origins must follow the grid's rows,
 * since SAVE() hands it over beside them.
 */
#include "testdefs/frmteje.h"

#include "common/dates.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "testdefs/frmnt.h"
#include "testdefs/line_source.h"
#include "testdefs/old_data_source.h"
#include "testdefs/test_definition_reads.h"
#include "testdefs/test_definition_save.h"
#include "ui/amount_boxes.h"
#include "ui/twips.h"
#include "ui/grid_cell_editor.h"
#include "ui/guarded.h"
#include "ui/message_service.h"
#include "ui/type_ahead_picker.h"
#include "ui/window_directory.h"
#include "ui/window_frames.h"
#include "ui/named.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTime>

namespace {

using report_lines::Lines;

const QColor WindowBlue(128, 128, 255);
const QColor Pink(255, 128, 255);
const QColor HintRed(255, 0, 0);
const QColor NotesOrange(255, 192, 128);

QLineEdit *textBox(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    auto *box = named(new QLineEdit(parent), name);
    placeTwips(box, left, top, width, height);
    return box;
}

QLabel *label(QWidget *parent, const char *name, const QString &text, int left, int top, int width, bool bold = true)
{
    auto *caption = named(new QLabel(text, parent), name);
    caption->setFont(fontOf(parent, 8.25, bold));
    placeTwips(caption, left, top, width, 255);
    return caption;
}

QListWidget *pickList(QWidget *parent, const char *name, int left, int top, int width, int height, bool pink)
{
    auto *list = named(new QListWidget(parent), name);
    list->setFont(fontOf(parent, 9.75, true));
    if (pink) {
        QPalette colours = list->palette();
        colours.setColor(QPalette::Base, Pink);
        list->setPalette(colours);
    }
    placeTwips(list, left, top, width, height);
    return list;
}

QRadioButton *option(QWidget *frame, const char *name, const QString &caption, int left, int top, int width)
{
    auto *button = named(new QRadioButton(caption, frame), name);
    placeTwips(button, left, top, width, 255);
    return button;
}

void uncheck(QRadioButton *button)
{
    // Qt does not let the checked button of an exclusive group be unchecked by itself. Exclusivity
    // is lifted for the one call and then put back, which leaves the frame with no choice made.
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(true);
}

bool isEnter(const QKeyEvent *event)
{
    // Qt reports the main Enter key as Key_Return and the one on the number pad as Key_Enter; both
    // must count.
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

FRMTEJE::FRMTEJE(Context &context) : FormBase(context, QStringLiteral("FRMTEJE"))
{
    setWindowTitle(QStringLiteral("UTILITY"));
    setAutoFillBackground(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, WindowBlue);
    setPalette(back);
    // The controls must exist before the rest of the constructor, which hands their pointers to
    // the amount boxes, the searches and the grid editor.
    buildControls();

    installConventions();
    m_amounts = new AmountBoxes(context.messages, this);
    m_amounts->watch(txtpr, QStringLiteral("RATE (GEN)"));
    m_amounts->watch(TXTPR_CG, QStringLiteral("RATE (CGS)"));
    m_amounts->watch(TXTPR_LAB, QStringLiteral("RATE (LAB)"));
    setEnterNext(TCODE, TESTDT);
    setEnterNext(TESTDT, TXTTY);
    setEnterNext(txtpr, TXTPR_CG);
    setEnterNext(TXTPR_CG, TXTPR_LAB);
    setEnterNext(TXTPR_LAB, TXTLINE);
    setEnterNext(TXTLINE, txtrpty);
    setPlacement({1, 1, 10000, 20500});

    TypeAheadPicker::Options copySearch;
    copySearch.refusal = TypeAheadPicker::Options::Refusal::DropLastCharacter;
    // Down in the search box is answered by searchBoxDown() through keyPressOn(), so the picker
    // leaves that key alone.
    copySearch.handlesDown = false;
    m_copySearch = new TypeAheadPicker(TXTF, List2, context.session, copySearch); // owned by the box

    TypeAheadPicker::Options groupSearch = copySearch;
    groupSearch.firstSearched = 0;
    // The search works on tgn and tgnx themselves. What is typed in the group box is thus what
    // groupEntered() looks up and what eventFilter() puts back in the box.
    groupSearch.buffer = &tgn;
    groupSearch.accepted = &tgnx;
    m_groupSearch = new TypeAheadPicker(Txt_u_gp, list_u_gp, context.session, groupSearch);

    GridCellEditor::Config grid;
    grid.lines = Lines;
    grid.columns = report_lines::Columns;
    grid.firstRow = 1;
    grid.firstColumn = report_lines::Method;
    grid.numberColumns = {report_lines::PriceGeneral, report_lines::PriceCgs, report_lines::PriceLab};
    m_grid = new GridCellEditor(MF3, TEXT2, grid);
    m_grid->setHeadings(report_lines::headings());
    m_grid->numberLines();
    m_grid->setColumnWidths(report_lines::columnWidths());
    // The grid asks this before it acts on a key, so the test type has to be settled before lines
    // are edited.
    m_grid->setKeyGuard([this] { return testTypeIsSet(); });
    m_grid->setKeyAction(Qt::Key_F10, [this] { saveQuestion(); });
    m_grid->setKeyAction(Qt::Key_F2, [this] { saveQuestion(); });
    m_grid->setKeyAction(Qt::Key_F9, [this] { ROWDEL(); });
    m_grid->setKeyAction(Qt::Key_F5, [this] { rowins(); });
    m_grid->setKeyAction(Qt::Key_F6, [this] { m_grid->clearCell(m_grid->currentRow(), m_grid->currentColumn()); });

    connect(Option2, &QRadioButton::clicked, List1, &QWidget::show);
    // clicked comes from the person alone. The setChecked() calls in resetControls() do not emit
    // it, so clearing the window starts no reading of names.
    connect(Option3, &QRadioButton::clicked, this, &FRMTEJE::listOldNames);
    connect(Option4, &QRadioButton::clicked, this, &FRMTEJE::listCurrentNames);
    connect(CMDNT, &QPushButton::clicked, this, &FRMTEJE::openNotes);
}

void FRMTEJE::buildControls()
{
    // In tab order.
    Label5 = label(this, "Label5", QStringLiteral("T CODE"), 120, 240, 1100);
    TCODE = textBox(this, "TCODE", 1320, 240, 1095, 375);
    TEXT2 = textBox(this, "TEXT2", 2040, 2760, 1932, 288);
    Label1 = label(this, "Label1", QStringLiteral("TEST NAME"), 2640, 240, 1150);
    TESTDT = textBox(this, "TESTDT", 3840, 240, 3732, 492);
    Label6 = label(this, "Label6", QStringLiteral("TEST TYPE"), 7680, 240, 1250);
    TXTTY = textBox(this, "TXTTY", 9000, 240, 1095, 375);
    List1 = pickList(this, "List1", 9000, 720, 1095, 540, true);
    Label7 = label(this, "Label7", QStringLiteral("RATE (GEN)"), 10440, 240, 1150);
    txtpr = textBox(this, "txtpr", 11640, 240, 1095, 375);
    Label11 = label(this, "Label11", QStringLiteral("RATE (CGS)"), 10440, 720, 1150);
    TXTPR_CG = textBox(this, "TXTPR_CG", 11640, 720, 1095, 375);
    Label12 = label(this, "Label12", QStringLiteral("RATE (LAB)"), 10440, 1200, 1150);
    TXTPR_LAB = textBox(this, "TXTPR_LAB", 11640, 1200, 1095, 375);
    Label9 = label(this, "Label9", QStringLiteral("LINES"), 12960, 240, 1150, false);
    TXTLINE = textBox(this, "TXTLINE", 14160, 240, 1095, 375);
    Label13 = label(this, "Label13", QStringLiteral("Report Type"), 12960, 720, 1150);
    txtrpty = textBox(this, "txtrpty", 14160, 720, 1695, 492);
    rptlist = pickList(this, "rptlist", 14160, 1275, 1695, 2220, false);
    Label14 = label(this, "Label14", QStringLiteral("Test Done In"), 16080, 720, 1500);
    txt_test_place = textBox(this, "txt_test_place", 17640, 720, 1695, 492);
    List3 = pickList(this, "List3", 17640, 1320, 1695, 2220, false);
    Label10 = label(this, "Label10", QStringLiteral("Under Group"), 120, 1080, 1150, false);
    Txt_u_gp = textBox(this, "Txt_u_gp", 1320, 1080, 3495, 375);
    list_u_gp = pickList(this, "list_u_gp", 1320, 1560, 3495, 3900, true);
    TXT_GP_CODE = textBox(this, "TXT_GP_CODE", 5040, 1080, 1095, 375);

    Label2 = label(this, "Label2", QStringLiteral("PRESS F9 TO DELETE A LINE"), 120, 840, 2800);
    Label3 = label(this, "Label3", QStringLiteral("PRESS F5 to INSERT A LINE"), 3000, 840, 2800);
    Label4 = label(this, "Label4", QStringLiteral("PRESS F10 TO SAVE"), 5880, 840, 2200);
    for (QLabel *hint : {Label2, Label3, Label4}) {
        QPalette colours = hint->palette();
        colours.setColor(QPalette::WindowText, HintRed);
        colours.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
        hint->setPalette(colours);
        hint->setAutoFillBackground(true);
    }

    Label8 = label(this, "Label8", QStringLiteral("COPY FROM"), 10320, 1800, 1150, false);
    TXTF = textBox(this, "TXTF", 11520, 1800, 3495, 375);
    List2 = pickList(this, "List2", 11520, 2280, 3495, 3900, true);

    MF3 = named(new QTableWidget(this), "MF3");
    placeTwips(MF3, 120, 2280, 18615, 5775);
    TXTTEST_HD = textBox(this, "TXTTEST_HD", 600, 7320, 8415, 495);

    CMDNT = named(new QPushButton(QStringLiteral("NOTES"), this), "CMDNT");
    placeTwips(CMDNT, 5040, 1680, 1575, 495);
    paintBackground(CMDNT, NotesOrange);

    Frame2 = named(new QGroupBox(QStringLiteral("COPY FROM DATA BASE"), this), "Frame2");
    placeTwips(Frame2, 6840, 1320, 3375, 855);
    Option3 = option(Frame2, "Option3", QStringLiteral("OLD  DATA"), 120, 360, 1300);
    Option4 = option(Frame2, "Option4", QStringLiteral("CURRENT DATA"), 1440, 360, 1800);

    Frame1 = named(new QGroupBox(QStringLiteral("ADD"), this), "Frame1");
    placeTwips(Frame1, 3360, 8040, 4815, 735);
    Option1 = option(Frame1, "Option1", QStringLiteral("DIRECT"), 480, 240, 1400);
    Option2 = option(Frame1, "Option2", QStringLiteral("FROM EXISTING TEST"), 1920, 240, 2800);

    // Never shown: they take no part in the editor's work.
    Command1 = named(new QPushButton(QStringLiteral("DEL"), this), "Command1");
    placeTwips(Command1, 9600, 8040, 1215, 495);
    Command2 = named(new QPushButton(QStringLiteral("TR"), this), "Command2");
    placeTwips(Command2, 12360, 8040, 1215, 495);
    Command3 = named(new QPushButton(QStringLiteral("DEL"), this), "Command3");
    placeTwips(Command3, 14520, 8160, 1215, 495);
    for (QPushButton *hidden : {Command1, Command2, Command3})
        hidden->hide();

    for (QWidget *plain : {TESTDT, txtrpty, txt_test_place, TEXT2})
        plain->setFont(fontOf(this, 9.75, false));
    // Controls over the grid.
    for (QWidget *above : std::initializer_list<QWidget *>{List1, rptlist, List3, list_u_gp, List2, TEXT2, TXTTEST_HD})
        above->raise();
    // Controls that keep their own colours: the group code and heading boxes,
    // the NOTES button, the option buttons, and the lists whose selection the
    // window sets itself before giving them the focus.
    for (QWidget *own : std::initializer_list<QWidget *>{TXT_GP_CODE, TXTTEST_HD, CMDNT, Option1, Option2, Option3,
                                                          Option4, rptlist, List3, list_u_gp, List2})
        own->setProperty("noFocusPaint", true);
}

void FRMTEJE::openFor(const QString &testName)
{
    // The name is set before open(), because load() takes it from the session and not from an
    // argument.
    context().session.PICK_TEXT = testName;
    open();
}

void FRMTEJE::resetControls()
{
    // The values read from the test are cleared along with the boxes. Without this a name that
    // finds no test would be saved with the code, access key and default value of the test shown
    // before.
    TSL.reset();
    TAKEY.clear();
    TDV.clear();
    tpv.clear();
    m_groupSearch->startOver(); // tgn, tgnx and the group list's last match
    for (QLineEdit *box : {TCODE, TESTDT, TXTTY, txtpr, TXTPR_CG, TXTPR_LAB, TXTLINE, txtrpty, txt_test_place,
                           Txt_u_gp, TXT_GP_CODE, TXTTEST_HD}) {
        box->clear();
        paintBackground(box, White);
    }
    for (QListWidget *list : {List1, rptlist, List3, list_u_gp, List2}) {
        list->clear();
        list->hide();
    }
    Option1->setChecked(true);
    // With neither source chosen, copyLines() reads the current data; only a checked Option3 turns
    // it to the old data.
    uncheck(Option3);
    uncheck(Option4);
    m_grid->clearLines();
    m_origins.clear();
    m_grid->startOver();
    m_notes.set({});
    context().session.TEJE_NUM = 1;
}

void FRMTEJE::load()
{
    Context &c = context();
    resetControls();
    // Copied out first, since the session's text is cleared further down while the name is still
    // needed for the reads.
    const QString name = c.session.PICK_TEXT;
    TESTDT->setText(name);
    List1->addItems({QStringLiteral("Single"), QStringLiteral("Multi")});
    rptlist->addItems({QStringLiteral("Value Based"), QStringLiteral("Descriptive")});
    List3->addItems({QStringLiteral("IN SIDE"), QStringLiteral("OUTSIDE")});
    guarded(c.messages, [&] { loadTest(name); });
    c.session.PICK_TEXT.clear(); // the hand-over is taken
    m_copySearch->startOver();
    TCODE->setFocus(Qt::OtherFocusReason);
}

void FRMTEJE::loadTest(const QString &name)
{
    namespace reads = test_definition_reads;
    Database &db = context().databases.main();
    DatabaseLineSource lines(db);
    List2->addItems(lines.billableNames());

    // The order of the reads matters: the name gives the code, the code put into TCODE then finds
    // the rates and, at the end, the notes. A name not found leaves TSL empty and so skips both.
    if (const auto test = reads::testName(db, name)) {
        TSL = test->code;
        TAKEY = test->accessKey;
        TDV = test->defaultValue;
        tpv = test->printValue;
        tgn = test->group;
        TXTTY->setText(test->type);
    }
    TCODE->setText(TSL ? QString::number(*TSL) : QString());
    TXTTEST_HD->setText(tpv);

    if (!TCODE->text().trimmed().isEmpty()) {
        if (const auto rates = reads::rates(db, TCODE->text())) {
            txtpr->setText(rates->general);
            TXTLINE->setText(rates->lines);
            TXTPR_CG->setText(rates->cgs);
            TXTPR_LAB->setText(rates->lab);
            txtrpty->setText(rates->reportType);
            txt_test_place->setText(rates->place);
        }
    }

    list_u_gp->addItems(reads::groupNames(db));

    QList<report_lines::StoredLine> stored = lines.linesOfTest(name);
    // The first stored line has the last word: its type, group and report type replace those just
    // taken from the test and its rates. A test without lines keeps the earlier values.
    if (!stored.isEmpty()) {
        const report_lines::StoredLine &first = stored.first();
        TXTTY->setText(first.testType);
        tgn = first.group;
        TXT_GP_CODE->setText(first.groupCode);
        txtrpty->setText(first.reportType);
    }
    // Set only here, when tgn has its final value from either the test or its first line.
    Txt_u_gp->setText(tgn);
    // The list is cut before it is shown, so that the grid, m_origins and TEJE_NUM all count the
    // same lines.
    if (stored.size() > Lines) {
        stored = stored.mid(0, Lines);
        context().messages.inform(
            QStringLiteral("THIS TEST HAS MORE THAN %1 LINES: ONLY THE FIRST %1 ARE SHOWN").arg(Lines));
    }
    showLines(stored, 1);
    QList<QString> descriptions;
    for (const report_lines::StoredLine &line : std::as_const(stored))
        descriptions << line.cells[report_lines::Description];
    // Remembers the description each row had when loaded, so that the save can be given it beside
    // what the row holds by then.
    m_origins.loaded(1, descriptions);
    // The number of the next free line: 12 stored lines give 13, and none gives 1, as after a
    // reset.
    context().session.TEJE_NUM = qint32(stored.size()) + 1;
    if (!TCODE->text().isEmpty())
        m_notes.set(reads::notes(db, TCODE->text()));
}

void FRMTEJE::showLines(const QList<report_lines::StoredLine> &lines, int firstLine)
{
    for (int i = 0; i < lines.size(); ++i)
        for (int column = 1; column <= report_lines::Columns; ++column)
            m_grid->setText(firstLine + i, column, lines[i].cells[size_t(column)]);
}

bool FRMTEJE::keyPressOn(QWidget *control, QKeyEvent *event)
{
    // Returning true ends the key here; false lets the control have it as well. The boxes are
    // dealt with first, and what remains at the end is Enter in one of the lists.
    const int key = event->key();
    const bool enter = isEnter(event);
    if (control == TXTTY) {
        if (enter) {
            typeEntered();
            return true;
        }
        // A modifier pressed alone, such as Shift, has no text and leaves the list closed. Tab
        // does have text, so the next line excludes it by name; otherwise leaving the box with Tab
        // would open the list.
        const bool typesCharacter = !event->text().isEmpty() || key == Qt::Key_Backspace || key == Qt::Key_Escape;
        if (typesCharacter && key != Qt::Key_Tab && key != Qt::Key_Backtab)
            openPickList(List1); // the character still goes into the box
        return false;
    }
    if (control == txtrpty && enter) {
        // Enter in an empty box offers the choices, and in a filled one moves on. After a pick the
        // focus is back in the box, so a second Enter goes to the next field.
        if (txtrpty->text().isEmpty())
            openPickList(rptlist);
        else
            focusByPerson(txt_test_place);
        return true;
    }
    if (control == txt_test_place && enter) {
        if (txt_test_place->text().isEmpty())
            openPickList(List3);
        else
            focusByPerson(Txt_u_gp);
        return true;
    }
    if (control == Txt_u_gp && (enter || key == Qt::Key_Up || key == Qt::Key_Down)) {
        if (enter)
            groupEntered(true);
        else
            groupArrow(key);
        return true;
    }
    if (control == TXTF) {
        if (enter) {
            copyLines(true);
            return true;
        }
        // Typing brings up the name list beside the search, while Tab only passes through the box
        // without opening it.
        if (key != Qt::Key_Tab && key != Qt::Key_Backtab)
            List2->show();
        if (key == Qt::Key_Down) {
            searchBoxDown();
            return true;
        }
        return false;
    }
    if (!enter)
        return false;
    if (control == List1)
        pickFromList(List1, TXTTY);
    else if (control == rptlist)
        pickFromList(rptlist, txtrpty);
    else if (control == List3)
        pickFromList(List3, txt_test_place);
    else if (control == list_u_gp)
        groupEntered(false);
    else if (control == List2)
        copyLines(false);
    else
        return false;
    return true;
}

bool FRMTEJE::eventFilter(QObject *watched, QEvent *event)
{
    // The base class handles the event first, so its own work on focus is done before the text and
    // cursor are set here. Its answer is returned unchanged.
    const bool handled = FormBase::eventFilter(watched, event);
    if (watched == Txt_u_gp && event->type() == QEvent::FocusIn) {
        Txt_u_gp->setText(tgn);
        Txt_u_gp->setCursorPosition(int(tgn.size()));
    }
    return handled;
}

void FRMTEJE::openPickList(QListWidget *list)
{
    // The first entry is selected beforehand, so Enter pressed at once picks it: "Single" in the
    // type list.
    list->setCurrentRow(0);
    list->show();
    list->raise();
    focusByPerson(list);
}

void FRMTEJE::pickFromList(QListWidget *list, QLineEdit *box)
{
    // With no entry selected the box is emptied rather than left with its former text.
    box->setText(list->currentItem() ? list->currentItem()->text() : QString());
    list->hide();
    focusByPerson(box);
}

void FRMTEJE::typeEntered()
{
    const QString type = TXTTY->text().trimmed();
    // The comparison minds letter case. "Single" leads to the rate boxes and "Multi" straight to
    // the first grid cell; with other text the focus stays where it is.
    if (type == QLatin1String("Single")) {
        focusByPerson(txtpr);
    } else if (type == QLatin1String("Multi")) {
        m_grid->takeFocus();
        m_grid->setCurrentCell(1, 1);
    }
}

void FRMTEJE::toGridAt(int line, int column)
{
    m_grid->setCurrentCell(line, column);
    m_grid->takeFocus();
}

// Enter on the group box or its list: the selected group, else the typed
// text, is looked up in TMGP and handed to the group and group code boxes.
void FRMTEJE::groupEntered(bool fromBox)
{
    Context &c = context();
    if (fromBox) {
        paintBackground(Txt_u_gp, White);
        // For an empty box the first group becomes the selected one, and the lookup below then
        // tries that group first.
        if (Txt_u_gp->text().trimmed().isEmpty()) {
            list_u_gp->show();
            list_u_gp->setCurrentRow(0);
        }
    }
    const QString selected = list_u_gp->currentItem() ? list_u_gp->currentItem()->text() : QString();
    std::optional<test_definition_reads::Group> found;
    const bool read = guarded(c.messages, [&] {
        Database &db = c.databases.main();
        // The list's selection goes before the typed text; tgn is tried only when the selection
        // finds no group.
        found = test_definition_reads::group(db, selected);
        if (!found)
            found = test_definition_reads::group(db, tgn);
    });
    // After a failed read the boxes and the list stay as they are, so the person can press Enter
    // again.
    if (!read)
        return;
    if (found) {
        tgn = found->name;
        Txt_u_gp->setText(tgn);
        TXT_GP_CODE->setText(found->code);
        list_u_gp->addItem(tgn);
    } else if (!fromBox) {
        return; // the list stays open for another choice
    }
    list_u_gp->hide();
    toGridAt(1, 1);
}

void FRMTEJE::groupArrow(int key)
{
    // The arrows start from the search's last match, not from the list's own selection. With the
    // match at row 5, Up selects row 4 and Down row 6; rows 0 and 1 both go up to row 0, and Down
    // on the last row leaves the selection alone.
    const int last = m_groupSearch->lastMatch();
    if (key == Qt::Key_Up) {
        list_u_gp->setCurrentRow(last <= 1 ? 0 : last - 1);
    } else {
        list_u_gp->show();
        if (last + 1 < list_u_gp->count())
            list_u_gp->setCurrentRow(last + 1);
    }
    focusByPerson(list_u_gp);
}

void FRMTEJE::searchBoxDown()
{
    const int next = m_copySearch->lastMatch() + 1;
    // Past the last name the selection stays as it was, but the focus still moves to the list.
    if (next < List2->count())
        List2->setCurrentRow(next);
    focusByPerson(List2);
}

void FRMTEJE::listCurrentNames()
{
    Context &c = context();
    guarded(c.messages, [&] { List2->addItems(DatabaseLineSource(c.databases.main()).billableNames()); });
}

void FRMTEJE::listOldNames()
{
    Context &c = context();
    // Cleared before the old data is opened: if that fails, the list is empty and does not offer
    // current names as old ones.
    List2->clear();
    guarded(c.messages, [&] { List2->addItems(old_data::open(c.databases)->billableNames()); });
}

// Enter on the search box or the name list: the lines of the picked name,
// from the old data when "OLD  DATA" is chosen, are added after the last line
// in use, and the test takes over the first line's type and group.
void FRMTEJE::copyLines(bool fromBox)
{
    Context &c = context();
    // Enter in an empty search box means that nothing is to be copied, even if a name is still
    // selected in the list.
    if (fromBox && TXTF->text().isEmpty()) {
        List2->hide();
        toGridAt(1, 1);
        return;
    }
    const QString picked = List2->currentItem() ? List2->currentItem()->text() : QString();
    QList<report_lines::StoredLine> lines;
    // The lines are read in full before the grid is touched, so a failed read leaves the test as
    // it was.
    const bool read = guarded(c.messages, [&] {
        if (Option3->isChecked())
            lines = old_data::open(c.databases)->linesFor(picked);
        else
            lines = DatabaseLineSource(c.databases.main()).linesFor(picked);
    });
    if (!read)
        return;
    const int firstFree = m_grid->lastFilledLine() + 1;
    if (lines.isEmpty()) {
        List2->hide();
        toGridAt(fromBox ? qMin(firstFree, int(Lines)) : 1, 1);
        return;
    }
    // The last line filled would be firstFree + size - 1. With the first free line two below
    // Lines, three lines just fit and four are refused. The copy is all or nothing, and the name
    // list stays open for another choice.
    if (firstFree + lines.size() - 1 > Lines) {
        c.messages.inform(QStringLiteral("THE GRID HAS ROOM FOR %1 MORE LINES: THE %2 LINES ARE NOT COPIED")
                              .arg(Lines - firstFree + 1)
                              .arg(lines.size()));
        return;
    }
    const report_lines::StoredLine &first = lines.first();
    TXTTY->setText(first.testType);
    tgn = first.group;
    Txt_u_gp->setText(tgn);
    TXT_GP_CODE->setText(first.groupCode);
    showLines(lines, firstFree);
    // m_origins is told of the same rows that showLines() just filled, so that copied lines are
    // not taken for lines loaded with this test.
    m_origins.filledFromElsewhere(firstFree, int(lines.size()));
    c.session.TEJE_NUM = qint32(firstFree + lines.size());
    List2->hide();
    toGridAt(1, 1);
}

bool FRMTEJE::testTypeIsSet()
{
    // Trimmed and compared as in typeEntered(), so a type that Enter accepts is accepted by the
    // grid too.
    const QString type = TXTTY->text().trimmed();
    if (type == QLatin1String("Single") || type == QLatin1String("Multi"))
        return true;
    context().messages.inform(QStringLiteral("Test Type Must be Single or Multi"));
    focusByPerson(TXTTY);
    return false;
}

void FRMTEJE::saveQuestion()
{
    Context &c = context();
    // The checks come before the question, so that the person is not asked to save what would then
    // be turned back.
    if (txt_test_place->text().isEmpty()) {
        c.messages.inform(QStringLiteral("TEST DONE IN IS FIELD IS EMPTY"));
        focusByPerson(txt_test_place);
        return;
    }
    if (!m_amounts->allTaken())
        return;
    if (c.messages.ask(QStringLiteral("SAVE TEST"))) {
        // EX() closes the editor only after a save that succeeded. After a refusal or a failure it
        // stays open with everything typed still in it.
        if (SAVE())
            EX();
        return;
    }
    // Answering No leaves the editor without storing the changes and goes to another window than a
    // save does.
    quitForm();
    c.windows.show(QStringLiteral("FRMUT"));
}

void FRMTEJE::ROWDEL()
{
    // The line is kept from before the deletion, so that the grid and m_origins drop the same one
    // and the cursor can return to it.
    const int line = m_grid->currentRow();
    m_grid->deleteLine(line);
    m_origins.deleted(line);
    m_grid->setCurrentCell(line, report_lines::Description);
}

void FRMTEJE::rowins()
{
    const int line = m_grid->currentRow();
    // m_origins is changed only after the grid has accepted the insertion. If it moved on a
    // refusal, the loaded descriptions would stand beside the wrong rows at the next save.
    if (!m_grid->insertLine(line)) {
        context().messages.inform(
            QStringLiteral("THE LAST LINE OF THE GRID IS IN USE: DELETE A LINE BEFORE INSERTING ONE"));
        return;
    }
    m_origins.inserted(line);
    m_grid->setCurrentCell(line, report_lines::GroupCode);
}

bool FRMTEJE::SAVE()
{
    namespace save = test_definition_save;
    Context &c = context();
    save::Definition definition;
    save::Header &h = definition.header;
    h.name = TESTDT->text();
    h.code = TCODE->text();
    h.type = TXTTY->text();
    h.rateGeneral = txtpr->text();
    h.rateCgs = TXTPR_CG->text();
    h.rateLab = TXTPR_LAB->text();
    h.lines = TXTLINE->text();
    h.heading = TXTTEST_HD->text();
    h.group = Txt_u_gp->text();
    h.groupCode = TXT_GP_CODE->text();
    h.reportType = txtrpty->text();
    h.place = txt_test_place->text();
    // These three have no box that is read back: they are passed on as loadTest() found them, or
    // empty for a test not found.
    h.accessKey = TAKEY;
    h.defaultValue = TDV;
    h.printValue = tpv;
    // The code as loaded goes along with the one now in the box, so the save can see both. It is
    // empty when no test was found under the name.
    h.loadedCode = TSL;
    // Every grid row is handed over, blank ones included, so a line's place in the list stays its
    // row number less one. Column 0 is taken too, which keeps cell numbers equal to column
    // numbers.
    for (int row = 1; row <= Lines; ++row) {
        report_lines::Line line;
        for (int column = 0; column <= report_lines::Columns; ++column)
            line[size_t(column)] = m_grid->text(row, column);
        definition.lines << line;
    }
    definition.loadedDescriptions = m_origins.all();
    definition.notes = m_notes.lines();
    const save::Stamp stamp{c.session.ADM_USER, c.session.ADM_TYPE, dates::timeText(QTime::currentTime())};

    // Two things can go wrong: the call itself, which guarded() reports by false, and a refusal,
    // which comes back as an outcome with its own message. Both return false, and that keeps the
    // editor open.
    save::Outcome outcome = save::Outcome::Saved;
    if (!guarded(c.messages, [&] { outcome = save::save(c.databases.main(), definition, stamp); }))
        return false;
    if (outcome != save::Outcome::Saved) {
        c.messages.inform(save::message(outcome));
        return false;
    }
    return true;
}

void FRMTEJE::EX()
{
    quitForm();
    context().windows.show(QStringLiteral("FRMI"));
}

void FRMTEJE::openNotes()
{
    // Runs later, when the notes window hands back, so the editor's state is looked at then and
    // not now.
    m_notes.open([this] {
        if (!isVisible())
            return; // the editor was left while the notes stayed open
        // The window is brought forward before the grid is given the focus, since focus set in an
        // inactive window does not receive the keys.
        window_frames::activate(this);
        toGridAt(1, report_lines::Method);
    });
}
