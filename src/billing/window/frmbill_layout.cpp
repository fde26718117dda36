// The billing window's controls and where they stand, in twips.
#include "billing/window/frmbill.h"

#include "billing/window/bill_controls.h"
#include "ui/twips.h"
#include "ui/named.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace bill_controls;

namespace {

const QColor HintYellow(255, 255, 0);
const QColor HintBlue(128, 128, 255);
const QColor GridFixedGreen(192, 255, 192);

// Makes a caption in yellow on blue. A plain QLabel lets its parent's background show through, so
// setAutoFillBackground() is what makes the blue in the palette visible; without it the yellow
// text would stand on the window's own colour.
QLabel *hint(QWidget *parent, const char *name, const QString &text, int left, int top, int width)
{
    QLabel *label = caption(parent, name, text, left, top, width);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, HintYellow);
    colours.setColor(QPalette::Window, HintBlue);
    label->setPalette(colours);
    label->setAutoFillBackground(true);
    return label;
}

} // namespace

// Creates the controls at the places of the billing layout first, then moves them for the
// saved-bill windows. The order matters: buildButtons() raises lists and boxes that buildHeader()
// and buildGridArea() create, and arrangeSavedBill() finds controls by name, so they have to exist
// by then.
void FRMBILL::buildControls()
{
    buildHeader();
    buildGridArea();
    buildTotals();
    buildButtons();
    if (!billingFields())
        arrangeSavedBill();
}

namespace {

// One row of the tables below: a control's object name and its rectangle in twips, 1440 to the
// inch. At 96 dots per inch a height of 375 twips is 25 pixels.
struct Place
{
    // Must match the object name given at creation, which is not the member's name in every case:
    // lbl_ts_gp is named "Label22" outside new bills.
    const char *name;
    int left, top, width, height;
};

// Where the saved-bill windows have their controls: the header rows at the
// top, the grid with the test heads beside it, the buttons at the bottom
// left and the totals to their right.
constexpr Place SavedBillPlaces[] = {
    {"LBL_DT", 120, 240, 800, 315},       {"TXTRDT", 960, 240, 1335, 375},     {"Label2", 2880, 240, 900, 315},
    {"TXTREF", 3840, 240, 1215, 375},     {"Label1", 5640, 240, 900, 315},     {"txtkot", 6600, 240, 1095, 375},
    {"Label3", 7920, 240, 1150, 315},     {"TXTSAMP", 9120, 240, 2415, 375},   {"LBL_EXFL", 120, 840, 480, 315},
    {"TXTUHID", 600, 840, 660, 375},      {"txtmr", 1320, 840, 1095, 375},     {"Label4", 2520, 840, 900, 315},
    {"txtname", 3480, 840, 4335, 375},    {"Label5", 7920, 840, 1100, 315},    {"txtage", 9120, 840, 615, 375},
    {"txtyfm", 9720, 840, 1815, 375},     {"SAMPLIST", 11640, 840, 2415, 1200}, {"List4", 1320, 1215, 1095, 1600},
    {"List2", 9120, 1215, 855, 1100},     {"List3", 9960, 1215, 855, 600},     {"Label6", 1200, 1560, 1300, 315},
    {"TXTINV", 2580, 1560, 6855, 375},    {"Label7", 9480, 1560, 1000, 315},   {"MF2", 240, 2160, 10935, 5655},
    {"DLIST", 2580, 1935, 6855, 4260},    {"List1", 4440, 2880, 7000, 3060},   {"Frame1", 8400, 8400, 2415, 795},
    {"Frame2", 14160, 240, 1700, 795},    {"Command6", 120, 8400, 1815, 495},  {"Command3", 2040, 8400, 1215, 495},
    {"Command2", 3360, 8400, 975, 495},   {"Label13", 5160, 8280, 1100, 315},  {"LBLTOT", 6360, 8280, 1335, 420},
    {"LBLDIS_C", 4440, 8880, 700, 315},   {"txtdisp", 5160, 8880, 975, 420},   {"lbldisamt", 6360, 8880, 1335, 315},
    {"Label15", 5160, 9360, 1100, 315},   {"LBLDISTOT", 6360, 9360, 1335, 315}, {"LBL_PAID", 5000, 9765, 1300, 315},
    {"txtpay", 6300, 9765, 1395, 420},    {"Label16", 5000, 10245, 1300, 315}, {"lbldue", 6360, 10245, 1335, 315},
    {"Label17", 4200, 10680, 2100, 315},  {"lblrefund", 6360, 10680, 1335, 315},
    {"LBL_AMT_REFUNDED", 7800, 9765, 5400, 315},
};

// The delete window's differences: the captions of name and age moved up
// to their boxes, the sample-source list dropping under its box, the grid
// lower.
constexpr Place BillDeletePlaces[] = {
    {"Label4", 2640, 840, 780, 315},
    {"Label5", 8160, 840, 900, 315},
    {"SAMPLIST", 9120, 840, 2415, 1200},
    {"MF2", 240, 2520, 10935, 5655},
};

// The cancel window's header: number, date and name, then the sample
// source and the doctor, the doctor list under its box.
constexpr Place BillByNumberPlaces[] = {
    {"Label1", 120, 240, 900, 315},    {"txtkot", 1080, 240, 1095, 375},  {"LBL_DT", 2400, 240, 800, 315},
    {"TXTRDT", 3240, 240, 1335, 375},  {"Label4", 4800, 240, 700, 315},   {"txtname", 5520, 240, 4335, 375},
    {"Label3", 120, 840, 1150, 315},   {"TXTSAMP", 1320, 840, 2415, 375}, {"Label6", 3960, 840, 1200, 315},
    {"TXTINV", 5160, 840, 4695, 375},  {"DLIST", 5160, 1215, 4695, 4260},
};

// The search goes by object name through the window's children at any depth. A name that matches
// nothing is skipped without a word, so a misspelt row shows only as a control left at its first
// place.
void place(QWidget *window, const Place &place)
{
    if (auto *control = window->findChild<QWidget *>(QString::fromLatin1(place.name)))
        placeTwips(control, place.left, place.top, place.width, place.height);
}

} // namespace

// Lays the tables over one another, the common one first, so a later row wins. In the cancel
// window txtkot goes to 6600 with the common table and then to 1080 with its own; controls missing
// from the second table keep their common place.
void FRMBILL::arrangeSavedBill()
{
    for (const Place &at : SavedBillPlaces)
        place(this, at);
    if (byNumber())
        for (const Place &at : BillByNumberPlaces)
            place(this, at);
    // The grid drops from 2160 to 2520 here and keeps its height of 5655, so it ends at 8175,
    // still above the total at 8280 and the buttons at 8400.
    if (m_design.action == Design::Action::Delete)
        for (const Place &at : BillDeletePlaces)
            place(this, at);
    // These replace the texts buildHeader() gave the same labels. Unlike place(), the loop uses
    // the result of the search unchecked, so each name listed must belong to a QLabel that already
    // exists.
    const std::pair<const char *, QString> captions[] = {{"Label1", QStringLiteral("BILL NO.")},
                                                         {"Label2", m_design.referenceCaption},
                                                         {"Label3", QStringLiteral("Sample From")}};
    for (const auto &[name, text] : captions)
        findChild<QLabel *>(QString::fromLatin1(name))->setText(text);
    // The button stays the same object under another caption; code that handles Command6 has to go
    // by m_design.action, not by the text, to know what a press means.
    if (m_design.action == Design::Action::Delete)
        Command6->setText(QStringLiteral("DELETE"));
    if (m_design.action == Design::Action::Cancel)
        Command3->setText(QStringLiteral("CANCEL"));
    // Label19 and List5 are created here and not in the build methods. showBillByNumberFields()
    // hides both through unchecked lookups and showSavedBillFields() shows List5, so this method
    // has to run before either.
    caption(this, "Label19", QStringLiteral("F3 TO ADD"), 11640, 240, 1000);
    // The limit also cuts text set by code: a doctor's name longer than 250 characters is
    // shortened when showLoaded() puts it in the box.
    TXTINV->setMaxLength(250);
    List5 = list(this, "List5", 11400, 2160, 3195, 3960);
    for (QLineEdit *right : {LBLTOT, txtdisp, txtpay})
        right->setAlignment(Qt::AlignRight);
    // setAlignment() replaces a label's whole alignment, so the vertical centring is named again
    // beside AlignRight; with AlignRight alone the figure would move to the top of its frame.
    for (QLabel *amount : {lbldisamt, LBLDISTOT, lbldue, lblrefund}) {
        amount->setFrameShape(QFrame::Box);
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // List5, created last, would otherwise lie over its older siblings. List1 reaches from 4440 to
    // 11440 and List5 begins at 11400, so List1's right edge would be covered. Each raise() puts
    // its control on top of those before it, which leaves TEXT2 uppermost.
    for (QWidget *above : std::initializer_list<QWidget *>{SAMPLIST, List4, List2, List3, DLIST, List1, TEXT2})
        above->raise();
}

// Fits the visible fields and captions to a saved bill. The controls are hidden, not removed,
// because other methods still use them: showLoaded() fills txtmob and TXTMDT, and billScreen()
// reads TXTCOL_CH and TXTINVD.
void FRMBILL::showSavedBillFields()
{
    for (const char *name : {"txtmob", "LBL_MOB", "TXTMDT", "LBL_MED_DT", "TXTCOL_CH", "LBLCOL_CH", "Label14",
                             "TXT_SALES_PER", "Label18", "TXTGP", "TXTINVD", "Label8", "TEXTA", "CMDUT", "Command4",
                             "LBL_TOT_AMT_PAID", "Label9", "Label10"})
        findChild<QWidget *>(QString::fromLatin1(name))->hide();
    // Hidden through its member because its object name depends on the kind of window, so it
    // cannot stand in the list of names above.
    lbl_ts_gp->hide();
    for (QWidget *shown : std::initializer_list<QWidget *>{TXTUHID, LBL_EXFL, List5, SAMPLIST, Frame2})
        shown->show();
    // Overrides the show() just made: the box and its caption stay visible only where the design
    // has uhid set.
    TXTUHID->setVisible(m_design.uhid);
    LBL_EXFL->setVisible(m_design.uhid);
    Command3->setVisible(m_design.action != Design::Action::Delete);
    LBL_DT->setText(QStringLiteral("DATE"));
    LBL_PAID->setText(QStringLiteral("Amount Paid"));
    LBLDIS_C->setText(QStringLiteral("Disc."));
    lblrefpp->setText(QStringLiteral("Age/Serx"));
}

// Takes away further fields for the window that works by bill number. It hides SAMPLIST, List5 and
// Frame2, which showSavedBillFields() shows, so where both run this one has to come second. The
// hidden boxes still receive their values from showLoaded().
void FRMBILL::showBillByNumberFields()
{
    for (const char *name : {"TXTREF", "Label2", "txtmr", "List4", "txtage", "txtyfm", "Label5", "List2", "List3",
                             "SAMPLIST", "List5", "Frame2", "Label19", "Label7"})
        findChild<QWidget *>(QString::fromLatin1(name))->hide();
}

void FRMBILL::buildHeader()
{
    caption(this, "Label1", QStringLiteral("Bill No"), 120, 240, 900);
    txtkot = box(this, "txtkot", 1080, 240, 1095);
    LBL_DT = caption(this, "LBL_DT", QStringLiteral("App. Date"), 2280, 240, 1100);
    TXTRDT = dateBox(this, "TXTRDT", QStringLiteral("BILL DATE"), 3360, 240);
    // Shares its corner, 3360 by 240, with TXTRDT and is raised last in buildButtons(), so it
    // covers the date box whenever it is visible.
    TXTRDTW = box(this, "TXTRDTW", 3360, 240, 1335);
    LBL_MED_DT = caption(this, "LBL_MED_DT", QStringLiteral("Med Date"), 4800, 240, 1000);
    TXTMDT = dateBox(this, "TXTMDT", QStringLiteral("MEDICAL DATE"), 5760, 240);
    caption(this, "Label2", QStringLiteral("Ref No."), 7200, 240, 800);
    TXTREF = box(this, "TXTREF", 8040, 240, 1215);
    LBL_MOB = caption(this, "LBL_MOB", QStringLiteral("Perposal No."), 9360, 240, 1300);
    // SEND_Click() takes the number it sends the message to from this box.
    txtmob = box(this, "txtmob", 10680, 240, 1935);

    caption(this, "Label3", QStringLiteral("Patient Type"), 120, 840, 1200);
    TXTSAMP = box(this, "TXTSAMP", 1320, 840, 1455);
    caption(this, "Label4", QStringLiteral("Name"), 2880, 840, 600);
    txtmr = box(this, "txtmr", 3480, 840, 855);
    txtname = box(this, "txtname", 4440, 840, 3495);
    caption(this, "Label5", QStringLiteral("Age/Serx"), 8040, 840, 900);
    txtage = box(this, "txtage", 8940, 840, 615);
    txtyfm = box(this, "txtyfm", 9660, 840, 1095);
    LBL_EXFL = caption(this, "LBL_EXFL", QStringLiteral("UHID"), 10860, 840, 1000);
    TXTUHID = box(this, "TXTUHID", 11880, 840, 1935);

    caption(this, "Label6", QStringLiteral("Doctor Name"), 120, 1440, 1200);
    TXTINV = box(this, "TXTINV", 1320, 1440, 5295);
    caption(this, "Label7", QStringLiteral("F3 TO ADD"), 6720, 1440, 1100);
    TEXTA = box(this, "TEXTA", 14400, 1440, 1215);
    lbl_ts_gp = caption(this, newBills() ? "lbl_ts_gp" : "Label22", QStringLiteral("Test Group"), 120,
                        1920, 1200);
    TXTGP = box(this, "TXTGP", 1320, 1920, 3495);
    caption(this, "Label8", QStringLiteral("Investigation"), 120, 2520, 1200);
    TXTINVD = box(this, "TXTINVD", 1320, 2520, 9615);

    Frame1 = named(new QGroupBox(QStringLiteral("PASSWORD"), this), "Frame1");
    placeTwips(Frame1, 4440, 1320, 2415, 795);
    // The position counts from the corner of Frame1, not of the window: 120, 300 inside a frame at
    // 4440, 1320 is 4560, 1620 on the window. When arrangeSavedBill() moves the frame, the box
    // goes with it.
    TXTPASS = box(Frame1, "TXTPASS", 120, 300, 2175);
    TXTPASS->setEchoMode(QLineEdit::Password);
    Frame2 = named(new QGroupBox(QStringLiteral("Previous Ref"), this), "Frame2");
    placeTwips(Frame2, 13920, 2040, 2000, 795);
    lblrefpp = caption(Frame2, "lblrefpp", QString(), 120, 360, 1700);

    // The lists open under their boxes, the doctor and group lists over the grid area.
    SAMPLIST = list(this, "SAMPLIST", 1320, 1215, 1455, 900);
    // A list's top is its box's top plus the box height of 375: 840 gives 1215, the doctor's 1440
    // gives 1815 and the group's 1920 gives 2295. Moving a box means moving its list too.
    List4 = list(this, "List4", 3480, 1215, 1215, 1600);
    List2 = list(this, "List2", 8940, 1215, 1095, 1100);
    List3 = list(this, "List3", 9660, 1215, 855, 600);
    DLIST = list(this, "DLIST", 1320, 1815, 5295, 3000);
    List6 = list(this, "List6", 1320, 2295, 3495, 2600);
}

void FRMBILL::buildGridArea()
{
    MF2 = named(new QTableWidget(this), "MF2");
    // This place lasts only where billingFields() holds; in the other windows arrangeSavedBill()
    // moves the grid to the left edge at 240.
    placeTwips(MF2, newBills() ? 960 : 1440, 3240, 10935, 3855);
    // The rule reaches the row and the column headers alike, as both are QHeaderView children of
    // the table; name() turns the colour into "#c0ffc0".
    MF2->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: %1; }").arg(GridFixedGreen.name()));
    TEXT2 = box(this, "TEXT2", 960, 3240, 7000, 288);
    List1 = list(this, "List1", 960, 3600, 7000, 2400);
    txts = box(this, "txts", 960, 3240, 1000, 288);
    hint(this, "Label9", QStringLiteral("PRESS F2 TO QUIT FROM SELECTION OF ITEM"), 960, 7140, 4800);
    hint(this, "Label10", QStringLiteral("FOR DELETE A SELECTED ITEM  FIRST HIGH LIGHT  ITEM AND PRESS F7"), 5880, 7140,
         6000);
    // The explicit hide() matters: Qt shows child widgets along with their window unless they were
    // hidden by a call.
    hint(this, "Label11", QStringLiteral("PRESS F10 TO GO FOR SAVE "), 960, 7500, 3000)->hide();
    hint(this, "Label12", QStringLiteral("PRESS F9 TO DELETE A LINE"), 4080, 7500, 3000)->hide();
}

void FRMBILL::buildTotals()
{
    // The left edges of three columns. A caption 2300 wide ends at 9140, just before the boxes at
    // 9240, and a box 1335 wide ends at 10575, before the figures at 10680. Rows follow every 480
    // twips from 7800.
    constexpr int label = 6840, field = 9240, shown = 10680;
    caption(this, "Label13", QStringLiteral("TOTAL"), label, 7800, 2300);
    // Despite its prefix this is a line edit, so clearForLoad() resets it to "0" with the boxes,
    // while LBLDISTOT is a label and is emptied.
    LBLTOT = box(this, "LBLTOT", field, 7800, 1335);
    LBLDIS_C = caption(this, "LBLDIS_C", QStringLiteral("Disc. %"), label, 8280, 2300);
    txtdisp = box(this, "txtdisp", field, 8280, 1335);
    lbldisamt = caption(this, "lbldisamt", QString(), shown, 8280, 1335);
    caption(this, "Label14", QStringLiteral("Collection Charge"), label, 8760, 2300);
    TXTCOL_CH = box(this, "TXTCOL_CH", field, 8760, 1335);
    LBLCOL_CH = caption(this, "LBLCOL_CH", QString(), shown, 8760, 1335);
    caption(this, "Label15", QStringLiteral("TOTAL"), label, 9240, 2300);
    LBLDISTOT = caption(this, "LBLDISTOT", QString(), field, 9240, 1335);
    LBL_PAID = caption(this, "LBL_PAID", QStringLiteral("Amount Paid"), label, 9720, 2300);
    txtpay = box(this, "txtpay", field, 9720, 1335);
    caption(this, "Label16", QStringLiteral("Amount Due"), label, 10200, 2300);
    lbldue = caption(this, "lbldue", QString(), field, 10200, 1335);
    caption(this, "Label17", QStringLiteral("Amount to be Refund"), label, 10680, 2300);
    lblrefund = caption(this, "lblrefund", QString(), field, 10680, 1335);
    // clearForLoad() empties this label, so the text given here does not outlast the first load.
    LBL_TOT_AMT_PAID = caption(this, "LBL_TOT_AMT_PAID", QStringLiteral("TOTAL AMOUNT PAID"), label, 11160, 4000);
    LBL_AMT_REFUNDED = caption(this, "LBL_AMT_REFUNDED", QString(), shown, 9720, 5400);
}

// Has to come after the other build methods, because it ends by raising controls they created. The
// raising order is the stacking order: the cell boxes and lists first, the password frame over
// them, TXTRDTW on top.
void FRMBILL::buildButtons()
{
    Command6 = button(this, "Command6", QStringLiteral("PRINT PREVIEW"), 120, 7920, 1695);
    Command3 = button(this, "Command3", QStringLiteral("PRINT"), 1920, 7920, 1215);
    Command2 = button(this, "Command2", QStringLiteral("QUIT"), 3240, 7920, 1215);
    CMDDEL = button(this, "CMDDEL", QStringLiteral("CANCEL"), 4560, 7920, 1215);
    CMDUT = button(this, "CMDUT", QStringLiteral("UTILITY"), 14640, 240, 1335, 855);
    Command4 = button(this, "Command4", QStringLiteral("REPORT"), 16080, 240, 1335, 855);
    // Without a focus policy a click on these leaves the focus in the box being typed in, so no
    // lost-focus work such as the reference check starts, and Tab passes them by.
    for (QPushButton *picture : {CMDUT, Command4})
        picture->setFocusPolicy(Qt::NoFocus);
    caption(this, "Label18", QStringLiteral("SALES PERSON/PARTY"), 120, 8640, 2500);
    TXT_SALES_PER = box(this, "TXT_SALES_PER", 120, 8940, 4215);

    // The person may edit this text freely. messageFollowsTests() finds its own part again by
    // character position and compares it before replacing anything.
    TXT_MSG = named(new QPlainTextEdit(this), "TXT_MSG");
    placeTwips(TXT_MSG, 12000, 7800, 5500, 1995);
    cmd_clear = button(this, "cmd_clear", QStringLiteral("CLEAR MESSAGE BOX"), 12000, 9960, 2295);
    SEND = button(this, "SEND", QStringLiteral("SEND SMS"), 14400, 9960, 1695);

    // Over the grid and the boxes beneath them.
    for (QWidget *above : std::initializer_list<QWidget *>{TEXT2, txts, List1, DLIST, List6, SAMPLIST, List4, List2,
                                                           List3, Frame1, TXTRDTW})
        above->raise();
}
