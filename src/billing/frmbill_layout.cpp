// The billing window's controls and where they stand, in twips.
#include "billing/frmbill.h"

#include "billing/bill_controls.h"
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

// Yellow text on a blue ground, set through the label's own palette so that other captions keep
// their colours.
QLabel *hint(QWidget *parent, const char *name, const QString &text, int left, int top, int width)
{
    QLabel *label = caption(parent, name, text, left, top, width);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, HintYellow);
    colours.setColor(QPalette::Window, HintBlue);
    label->setPalette(colours);
    // A label does not paint its Window colour by itself; without this line the blue would not
    // show.
    label->setAutoFillBackground(true);
    return label;
}

} // namespace

// The order matters: buildButtons comes last because it raises controls that buildHeader and
// buildGridArea create, and their pointers must be set by then.
void FRMBILL::buildControls()
{
    buildHeader();
    buildGridArea();
    buildTotals();
    buildButtons();
}

void FRMBILL::buildHeader()
{
    caption(this, "Label1", QStringLiteral("Bill No"), 120, 240, 900);
    txtkot = box(this, "txtkot", 1080, 240, 1095);
    LBL_DT = caption(this, "LBL_DT", QStringLiteral("App. Date"), 2280, 240, 1100);
    TXTRDT = dateBox(this, "TXTRDT", 3360, 240);
    // Shares its place with TXTRDT and is raised over it in buildButtons, so while it is visible
    // it covers the left part of the date box.
    TXTRDTW = box(this, "TXTRDTW", 3360, 240, 1335);
    LBL_MED_DT = caption(this, "LBL_MED_DT", QStringLiteral("Med Date"), 4800, 240, 1000);
    TXTMDT = dateBox(this, "TXTMDT", 5760, 240);
    caption(this, "Label2", QStringLiteral("Ref No."), 7200, 240, 800);
    TXTREF = box(this, "TXTREF", 8040, 240, 1215);
    LBL_MOB = caption(this, "LBL_MOB", QStringLiteral("Perposal No."), 9360, 240, 1300);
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
    // The member is the same in both modes, but the name given to the label differs. Code that
    // looks the label up by name has to allow for both; code that uses lbl_ts_gp does not.
    lbl_ts_gp = caption(this, m_mode == Mode::NewBill ? "lbl_ts_gp" : "Label22", QStringLiteral("Test Group"), 120,
                        1920, 1200);
    TXTGP = box(this, "TXTGP", 1320, 1920, 3495);
    caption(this, "Label8", QStringLiteral("Investigation"), 120, 2520, 1200);
    TXTINVD = box(this, "TXTINVD", 1320, 2520, 9615);

    Frame1 = named(new QGroupBox(QStringLiteral("PASSWORD"), this), "Frame1");
    placeTwips(Frame1, 4440, 1320, 2415, 795);
    // A child of Frame1, so it shows, hides and rises with the frame. Its position counts from the
    // frame's corner: 4440 + 120 and 1320 + 300 put it at 4560, 1620 in the window.
    TXTPASS = box(Frame1, "TXTPASS", 120, 300, 2175);
    TXTPASS->setEchoMode(QLineEdit::Password);
    Frame2 = named(new QGroupBox(QStringLiteral("Previous Ref"), this), "Frame2");
    placeTwips(Frame2, 13920, 2040, 2000, 795);
    lblrefpp = caption(Frame2, "lblrefpp", QString(), 120, 360, 1700);

    // The lists open under their boxes, the doctor and group lists over the grid area.
    SAMPLIST = list(this, "SAMPLIST", 1320, 1215, 1455, 900);
    // Each list here takes the left edge of its box and opens 375 twips below the box's top: txtmr
    // at 840 gives 1215, TXTINV at 1440 gives 1815, TXTGP at 1920 gives 2295. Moving a box means
    // moving its list by the same amount.
    List4 = list(this, "List4", 3480, 1215, 1215, 1600);
    List2 = list(this, "List2", 8940, 1215, 1095, 1100);
    List3 = list(this, "List3", 9660, 1215, 855, 600);
    DLIST = list(this, "DLIST", 1320, 1815, 5295, 3000);
    List6 = list(this, "List6", 1320, 2295, 3495, 2600);
}

// Creates MF2 and TEXT2, which setUpGrid hands to the GridCellEditor, so this has to run before
// setUpGrid.
void FRMBILL::buildGridArea()
{
    MF2 = named(new QTableWidget(this), "MF2");
    placeTwips(MF2, m_mode == Mode::NewBill ? 960 : 1440, 3240, 10935, 3855);
    // The selector limits the colour to the header sections and leaves the cells to the colours
    // the grid code gives them. The colour's name goes in for %1: 192, 255, 192 becomes #c0ffc0.
    MF2->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: %1; }").arg(GridFixedGreen.name()));
    TEXT2 = box(this, "TEXT2", 960, 3240, 7000, 288);
    List1 = list(this, "List1", 960, 3600, 7000, 2400);
    txts = box(this, "txts", 960, 3240, 1000, 288);
    // The F2 and F7 in these hints are the keys setUpGrid binds to leaveGrid and ROWDEL; change a
    // binding and its hint together.
    hint(this, "Label9", QStringLiteral("PRESS F2 TO QUIT FROM SELECTION OF ITEM"), 960, 7140, 4800);
    hint(this, "Label10", QStringLiteral("FOR DELETE A SELECTED ITEM  FIRST HIGH LIGHT  ITEM AND PRESS F7"), 5880, 7140,
         6000);
    // A child hidden explicitly stays hidden when the window is shown, so this hint and the next
    // take up no visible space.
    hint(this, "Label11", QStringLiteral("PRESS F10 TO GO FOR SAVE "), 960, 7500, 3000)->hide();
    hint(this, "Label12", QStringLiteral("PRESS F9 TO DELETE A LINE"), 4080, 7500, 3000)->hide();
}

void FRMBILL::buildTotals()
{
    // Three columns: captions, then the boxes and results, then the amounts worked out beside a
    // typed figure. A caption ends at 6840 + 2300 = 9140, just short of the field column; a field
    // ends at 9240 + 1335 = 10575, just short of the last. Rows are 480 twips apart, so a new row
    // means shifting those below it.
    constexpr int label = 6840, field = 9240, shown = 10680;
    caption(this, "Label13", QStringLiteral("TOTAL"), label, 7800, 2300);
    // An edit box rather than a caption, since a total may also be typed here; TOTCAL overwrites
    // the text whenever it sums the grid.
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
    LBL_TOT_AMT_PAID = caption(this, "LBL_TOT_AMT_PAID", QStringLiteral("TOTAL AMOUNT PAID"), label, 11160, 4000);
}

// Ends by raising the lists and floating boxes. Siblings created later lie over earlier ones, so
// without that the grid would cover the header's lists: DLIST runs from 1815 down to 4815, while
// MF2, created after it, begins at 3240.
void FRMBILL::buildButtons()
{
    Command6 = button(this, "Command6", QStringLiteral("PRINT PREVIEW"), 120, 7920, 1695);
    Command3 = button(this, "Command3", QStringLiteral("PRINT"), 1920, 7920, 1215);
    Command2 = button(this, "Command2", QStringLiteral("QUIT"), 3240, 7920, 1215);
    CMDDEL = button(this, "CMDDEL", QStringLiteral("CANCEL"), 4560, 7920, 1215);
    CMDUT = button(this, "CMDUT", QStringLiteral("UTILITY"), 14640, 240, 1335, 855);
    Command4 = button(this, "Command4", QStringLiteral("REPORT"), 16080, 240, 1335, 855);
    // Without a focus policy these two take no focus when clicked or tabbed past, so the box in
    // use keeps it and gets no focus-out event.
    for (QPushButton *picture : {CMDUT, Command4})
        picture->setFocusPolicy(Qt::NoFocus);
    caption(this, "Label18", QStringLiteral("SALES PERSON/PARTY"), 120, 8640, 2500);
    // In new bills, F2 on the grid comes here when D_LIC_MOD is 1 or more; leaveGrid paints the
    // box and moves the focus to it.
    TXT_SALES_PER = box(this, "TXT_SALES_PER", 120, 8940, 4215);

    TXT_MSG = named(new QPlainTextEdit(this), "TXT_MSG");
    placeTwips(TXT_MSG, 12000, 7800, 5500, 1995);
    cmd_clear = button(this, "cmd_clear", QStringLiteral("CLEAR MESSAGE BOX"), 12000, 9960, 2295);
    SEND = button(this, "SEND", QStringLiteral("SEND SMS"), 14400, 9960, 1695);

    // Over the grid and the boxes beneath them.
    for (QWidget *above : std::initializer_list<QWidget *>{TEXT2, txts, List1, DLIST, List6, SAMPLIST, List4, List2,
                                                           List3, Frame1, TXTRDTW})
        above->raise();
}
