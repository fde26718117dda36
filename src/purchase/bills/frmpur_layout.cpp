// The purchase window's controls and where they stand, in twips.
#include "purchase/bills/frmpur.h"

#include "purchase/bills/placed_controls.h"
#include "ui/date_box.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace {

// The builders below pass these colours to paintBackground and paintWindowBack, and box() also
// stores its colour on the control.
const QColor WindowBlue(128, 128, 255);
const QColor HeaderBoxBlue(192, 192, 255);
const QColor AmountBoxPeach(255, 224, 192);
const QColor ListPink(255, 192, 255);
const QColor ButtonYellow(255, 255, 192);
const QColor NetPurple(128, 0, 128);

// The control must already exist, since fontOf takes it, so the helpers place a control first and
// set its font afterwards.
QFont boldFont(const QWidget *control, double points)
{
    return fontOf(control, points, true);
}

// A text box in its design colour, which the window's opening gives it back.
QLineEdit *box(QWidget *parent, const char *name, const QRect &twips, double points, const QColor &back)
{
    auto *control = placed(new QLineEdit(parent), name, twips);
    control->setFont(boldFont(control, points));
    // The colour travels with its box because header, amount and white boxes differ; painting
    // alone would leave nothing to restore it from.
    control->setProperty(FRMPUR::DesignColour, back);
    paintBackground(control, back);
    return control;
}

// A caption label in bold 9.75 pt, its text in `textColour`.
QLabel *caption(QWidget *parent, const char *name, const QString &text, const QRect &twips,
                QPalette::ColorRole textColour)
{
    auto *label = placed(new QLabel(text, parent), name, twips);
    label->setFont(boldFont(label, 9.75));
    QPalette colours = label->palette();
    // The colour is copied from the parent's palette as it is now, so a later palette change in
    // the parent does not reach the caption.
    colours.setColor(QPalette::WindowText, parent->palette().color(textColour));
    label->setPalette(colours);
    return label;
}

// An amount label: bold 9.75 pt, right-aligned.
QLabel *amount(QWidget *parent, const char *name, const QRect &twips)
{
    auto *label = placed(new QLabel(parent), name, twips);
    label->setFont(boldFont(label, 9.75));
    // All four amount labels share left 8520 and width 1815, so right alignment makes their
    // figures end at one edge, 10335 twips.
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Leaves the font alone; a caller that wants another sets it afterwards, as List1's does.
QListWidget *list(QWidget *parent, const char *name, const QRect &twips)
{
    auto *control = placed(new QListWidget(parent), name, twips);
    paintBackground(control, ListPink);
    return control;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, const QRect &twips)
{
    auto *control = placed(new QPushButton(text, parent), name, twips);
    paintBackground(control, ButtonYellow);
    return control;
}

} // namespace

// The order of creation is also Qt's stacking order: siblings made later lie over earlier ones.
// List1 therefore covers part of the grid, while wlist and tlist, which reach below the grid's top
// at 1320, need raising to show in front of it.
void FRMPUR::buildControls()
{
    setWindowTitle(QStringLiteral("PURCHASE ENTRY SYSTEM"));
    paintWindowBack(this, WindowBlue);
    buildHeader();
    buildGridArea();
    buildTotals();
}

void FRMPUR::buildHeader()
{
    constexpr auto Tip = QPalette::ToolTipBase;
    Label1 = placed(new QLabel(QStringLiteral("BILL NO"), this), "Label1", {120, 0, 852, 372});
    txtkot = box(this, "txtkot", {1920, 0, 2055, 372}, 9.75, HeaderBoxBlue);
    Label2 = caption(this, "Label2", QStringLiteral("Date"), {5160, 0, 615, 375}, Tip);
    txtdt = box(this, "txtdt", {6120, 0, 1695, 372}, 9.75, HeaderBoxBlue);
    // SAVE reads this box through date_box::take, so the name is set once here.
    date_box::setName(txtdt, QStringLiteral("PURCHASE BILL DATE"));

    // The radio buttons are children of the frame: they hide with it, and their positions count
    // from its corner. Option2 at 1920 stands at 8160 + 1920 = 10080 in the window.
    Frame2 = placed(new QGroupBox(QStringLiteral("SELECTION TYPE"), this), "Frame2", {8160, 0, 3615, 1215});
    Option1 = placed(new QRadioButton(QStringLiteral("Barcode"), Frame2), "Option1", {240, 600, 1335, 255});
    Option2 = placed(new QRadioButton(QStringLiteral("Manual"), Frame2), "Option2", {1920, 600, 1335, 255});
    // The frame spans 8160 to 11775 across and 0 to 1215 down, where Label3 and TXTTBL also stand,
    // so the two sets cannot be shown together without overlapping.
    Frame2->hide();

    Label4 = caption(this, "Label4", QStringLiteral("Party Name"), {120, 600, 1335, 255}, Tip);
    txtname = box(this, "txtname", {1920, 600, 5895, 405}, 8.25, White);
    Label3 = caption(this, "Label3", QStringLiteral("Counter No"), {8520, 600, 1215, 255}, Tip);
    TXTTBL = box(this, "TXTTBL", {9960, 600, 975, 375}, 8.25, White);
    // Replaces the bold 8.25 pt font box() has just set with the window's own.
    TXTTBL->setFont(font());
    Label3->hide();
    // Hidden, yet PRT still reads its text for the printed bill.
    TXTTBL->hide();
    wlist = list(this, "wlist", {1560, 1080, 2655, 1815});
    tlist = list(this, "tlist", {9960, 1080, 975, 1815});
}

void FRMPUR::buildGridArea()
{
    MF2 = placed(new QTableWidget(this), "MF2", {240, 1320, 11055, 3975});
    MF2->setFont(boldFont(MF2, 9.75));
    // A style sheet on the table also applies to its child header views, so this one rule colours
    // both headers.
    MF2->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: rgb(0, 255, 0); }"));
    List1 = list(this, "List1", {8760, 1320, 2415, 3420});
    List1->setFont(boldFont(List1, 9.75));
    // Stands clear of the grid, whose right edge is at 240 + 11055 = 11295.
    TEXT2 = placed(new QLineEdit(this), "TEXT2", {12120, 2760, 1452, 372});
    TEXT2->setFont(fontOf(TEXT2, 9.75, false));
}

void FRMPUR::buildTotals()
{
    constexpr auto Light = QPalette::Light;
    Label5 = caption(this, "Label5", QStringLiteral("TOTAL"), {6120, 5400, 1335, 255}, Light);
    Label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LBLTOT = amount(this, "LBLTOT", {8520, 5280, 1815, 375});
    Label6 = caption(this, "Label6", QStringLiteral("Disc %"), {6720, 5760, 975, 255}, Light);
    // This box and TXTTXP are inputs to SUNCAL; the amount labels beside them only show its
    // results.
    txtdisp = box(this, "txtdisp", {7800, 5760, 612, 315}, 8.25, AmountBoxPeach);
    lbldisamt = amount(this, "lbldisamt", {8520, 5760, 1815, 375});
    txttot = box(this, "txttot", {2640, 5760, 1092, 360}, 9.75, AmountBoxPeach);
    Command6 = button(this, "Command6", QStringLiteral("TOTAL"), {120, 5880, 1092, 372});
    Label7 = caption(this, "Label7", QStringLiteral("GST %"), {6240, 6360, 1335, 255}, Light);
    TXTTXP = box(this, "TXTTXP", {7800, 6240, 612, 405}, 8.25, AmountBoxPeach);
    LBLSVAMT = amount(this, "LBLSVAMT", {8520, 6240, 1815, 375});

    // The buttons' positions count from this frame and are fixed, so hiding Command2 does not
    // shift the other two.
    Frame1 = placed(new QGroupBox(this), "Frame1", {0, 6360, 3375, 732});
    Command2 = button(Frame1, "Command2", QStringLiteral("REPRINT"), {240, 240, 972, 372});
    Command4 = button(Frame1, "Command4", QStringLiteral("EXIT"), {1320, 240, 852, 372});
    Command5 = button(Frame1, "Command5", QStringLiteral("DELETE"), {2280, 240, 852, 372});

    LBLNETAMT = amount(this, "LBLNETAMT", {8520, 6720, 1815, 375});
    Label9 = caption(this, "Label9", QStringLiteral("NET AMOUNT"), {6240, 6840, 1575, 375}, Light);
    // A QLabel leaves its background unpainted by default; without this the Window colour set
    // below would not show.
    Label9->setAutoFillBackground(true);
    QPalette purple = Label9->palette();
    purple.setColor(QPalette::Window, NetPurple);
    Label9->setPalette(purple);
    txtnet = box(this, "txtnet", {7680, 8640, 1092, 420}, 12, AmountBoxPeach);
    Label8 = caption(this, "Label8", QStringLiteral("Net Amount"), {5160, 8760, 1455, 255}, Light);
    Label8->setAutoFillBackground(true);
    QPalette workspace = Label8->palette();
    workspace.setColor(QPalette::Window, palette().color(QPalette::Dark));
    Label8->setPalette(workspace);

    // Hidden controls still exist and keep their text: showOrderTotals goes on writing to txttot.
    // The list's type is spelled out because the pointers are of different classes.
    for (QWidget *hidden : std::initializer_list<QWidget *>{txttot, Command6, Command2, Label9})
        hidden->hide();
}
