// The dues window's controls and where they stand, in twips.
#include "billing/dues/frmduecol.h"

#include "billing/window/bill_controls.h"
#include "ui/named.h"
#include "ui/twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

using namespace bill_controls;

namespace {

// A field for a figure the window works out: it starts empty, cannot be typed in, and is 1335
// twips wide, which makes 89 pixels at 96 dpi (15 twips to the pixel).
QLabel *framedLabel(QWidget *parent, const char *name, int left, int top)
{
    QLabel *label = caption(parent, name, QString(), left, top, 1335);
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

// Creates the controls first, then raises some and chains the tab order. Both later steps use the
// member pointers set here, so a new control has to be created above them.
void FRMDUECOL::buildControls()
{
    caption(this, "Label5", QStringLiteral("DATE"), 120, 240, 800);
    TXTRDT = dateBox(this, "TXTRDT", QStringLiteral("BILL DATE"), 960, 240);
    caption(this, "Label17", QStringLiteral("Ref No."), 2880, 240, 800);
    TXTREF = box(this, "TXTREF", 3720, 240, 1215, 492);
    caption(this, "Label4", QStringLiteral("BILL NO"), 6000, 240, 900);
    txtkot = box(this, "txtkot", 6960, 240, 1095, 492);
    caption(this, "Label16", QStringLiteral("Sample From"), 8040, 240, 1080);
    TXTSAMP = box(this, "TXTSAMP", 9120, 240, 2415, 492);
    caption(this, "Label19", QStringLiteral("F3 TO ADD"), 11640, 240, 1000);

    txtmr = box(this, "txtmr", 1320, 840, 1095, 495);
    caption(this, "Label6", QStringLiteral("Name"), 2520, 840, 900);
    txtname = box(this, "txtname", 3480, 840, 4335, 492);
    caption(this, "Label18", QStringLiteral("Age/Serx"), 7920, 840, 1100);
    txtage = box(this, "txtage", 9120, 840, 615, 492);
    txtyfm = box(this, "txtyfm", 9720, 840, 1815, 492);
    caption(this, "Label7", QStringLiteral("Doctor Name"), 1200, 1530, 1300);
    TXTINV = box(this, "TXTINV", 2580, 1530, 6855, 492);
    // A longer paste or setText is cut to its first 250 characters.
    TXTINV->setMaxLength(250);
    caption(this, "Label20", QStringLiteral("F3 TO ADD"), 9480, 1530, 1000);

    MF2 = named(new QTableWidget(this), "MF2");
    placeTwips(MF2, 240, 2160, 10935, 5655);
    TEXT2 = box(this, "TEXT2", 9720, 10320, 1095);
    txts = box(this, "txts", 8760, 8400, 2535);
    TXTRDTW = box(this, "TXTRDTW", 8760, 9000, 1215);

    Frame1 = named(new QGroupBox(this), "Frame1");
    placeTwips(Frame1, 9840, 6480, 3255, 735);
    // Label8 is a child of Frame1, so its position counts from the frame's corner: 9840 + 120 puts
    // it at 9960 in the window.
    caption(Frame1, "Label8", QStringLiteral("PASSWORD"), 120, 240, 1200);
    // TXTPASS is a child of the window, not of Frame1. Hiding or moving the frame leaves it
    // untouched, so the two have to be shown and hidden separately.
    TXTPASS = box(this, "TXTPASS", 2520, 7800, 1815);
    TXTPASS->setEchoMode(QLineEdit::Password);
    Frame2 = named(new QGroupBox(QStringLiteral("Previous Ref"), this), "Frame2");
    placeTwips(Frame2, 11640, 960, 1455, 735);

    Command6 = button(this, "Command6", QStringLiteral("PRINT PREVIEW"), 120, 8400, 1815);
    Command3 = button(this, "Command3", QStringLiteral("PRINT"), 2040, 8400, 1215);
    Command2 = button(this, "Command2", QStringLiteral("QUIT"), 3360, 8400, 975);

    caption(this, "Label3", QStringLiteral("TOTAL"), 5160, 8280, 1100);
    LBLTOT = box(this, "LBLTOT", 6360, 8280, 1335, 420);
    caption(this, "Label13", QStringLiteral("Disc."), 4440, 8880, 700);
    txtdisp = box(this, "txtdisp", 5160, 8880, 975, 420);
    lbldisamt = framedLabel(this, "lbldisamt", 6360, 8880);
    caption(this, "Label15", QStringLiteral("TOTAL"), 5160, 9360, 1100);
    LBLDISTOT = framedLabel(this, "LBLDISTOT", 6360, 9360);
    caption(this, "Label9", QStringLiteral("Amount Paid"), 5000, 9765, 1300);
    // Starts 60 twips further left than the figures around it and is 60 wider, so the right edges
    // still meet at 7695: 6300 + 1395 here, 6360 + 1335 for LBLTOT.
    txtpay = box(this, "txtpay", 6300, 9765, 1395, 420);
    caption(this, "Label12", QStringLiteral("Amount Due"), 5000, 10245, 1300);
    lbldue = framedLabel(this, "lbldue", 6360, 10245);
    caption(this, "Label14", QStringLiteral("Amount to be Refund"), 4200, 10680, 2100);
    lblrefund = framedLabel(this, "lblrefund", 6360, 10680);
    LBL_TOT_AMT_PAID = caption(this, "LBL_TOT_AMT_PAID", QStringLiteral("TOTAL AMOUNT PAID"), 240, 9240, 3495);
    caption(this, "Label22", QStringLiteral("DUES COLLECTION DATE"), 240, 9720, 2900);
    TXTRDT1 = dateBox(this, "TXTRDT1", QStringLiteral("DUES COLLECTION DATE"), 3240, 9720);
    for (QLineEdit *right : {LBLTOT, txtdisp, txtpay})
        right->setAlignment(Qt::AlignRight);

    // The lists open under their boxes; the doctor and test lists over the grid.
    SAMPLIST = list(this, "SAMPLIST", 9120, 840, 2415, 2220);
    // Left and width repeat txtmr's 1320 and 1095, and the top of 1440 clears the box's lower edge
    // at 840 + 495 = 1335. Move the box and the list has to move with it.
    List4 = list(this, "List4", 1320, 1440, 1095, 2220);
    List2 = list(this, "List2", 9120, 1440, 855, 660);
    List3 = list(this, "List3", 9960, 1440, 855, 660);
    DLIST = list(this, "DLIST", 6000, 3000, 6855, 4260);
    List1 = list(this, "List1", 4440, 2880, 7215, 3060);
    List5 = list(this, "List5", 11790, 3180, 3195, 3960);
    // Each raise puts its control over all its siblings, so the last one raised ends on top.
    // Frame1 comes after DLIST because they overlap: DLIST reaches down to 3000 + 4260 = 7260 and
    // Frame1 begins at 6480. The list type is spelled out because the members have different
    // pointer types.
    for (QWidget *above : std::initializer_list<QWidget *>{TEXT2, txts, List1, DLIST, SAMPLIST, List4, List2, List3,
                                                           Frame1, TXTPASS})
        above->raise();

    const QList<QWidget *> order{TXTRDT,  TXTREF,  txtkot,   TXTSAMP, txtmr,   txtname, txtage,   List2,
                                 txtyfm,  List3,   TXTINV,   DLIST,   MF2,     List1,   LBLTOT,   SAMPLIST,
                                 List4,   Command2, TEXT2,   TXTRDTW, Command6, Command3, txts,   TXTPASS,
                                 txtpay,  txtdisp, List5,    TXTRDT1};
    // Each call places one control directly after another, so the pairs must run from front to
    // back. The loop starts at 1 because each step looks back one place; 28 controls give 27
    // links.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}
