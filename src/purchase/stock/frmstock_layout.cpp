// The stock register's controls and where they stand, in twips.
#include "purchase/stock/frmstock.h"

#include "purchase/bills/placed_controls.h"
#include "ui/date_box.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QColor DatePink(255, 192, 255);
const QColor ButtonYellow(255, 255, 192);

// The rectangle counts from the parent's corner, so the same numbers mean another place inside a
// frame than on the window.
QLineEdit *box(QWidget *parent, const char *name, const QRect &twips)
{
    return placed(new QLineEdit(parent), name, twips);
}

// Carries two names: `name` goes to placed() like any control's, while `dateName` is the wording
// handed to date_box.
QLineEdit *dateBox(QWidget *parent, const char *name, const QString &dateName, const QRect &twips)
{
    QLineEdit *control = box(parent, name, twips);
    date_box::setName(control, dateName);
    control->setFont(fontOf(control, 12, false));
    paintBackground(control, DatePink);
    return control;
}

QLabel *caption(QWidget *parent, const char *name, const QString &text, const QRect &twips)
{
    auto *label = placed(new QLabel(text, parent), name, twips);
    label->setFont(fontOf(label, 9.75, true));
    return label;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, const QRect &twips)
{
    return placed(new QPushButton(text, parent), name, twips);
}

QGroupBox *frame(QWidget *parent, const char *name, const QString &title, const QRect &twips)
{
    return placed(new QGroupBox(title, parent), name, twips);
}

// The left edge is fixed at 240 twips, so the options line up. Radio buttons with the same parent
// exclude each other in Qt, so passing the frame as parent is what leaves at most one checked for
// Command1_Click() to find.
QRadioButton *option(QGroupBox *frame, const char *name, const QString &text, int top, int width, int height)
{
    auto *control = placed(new QRadioButton(text, frame), name, {240, top, width, height});
    control->setFont(fontOf(control, 8.25, true));
    return control;
}

} // namespace

// A frame has to be created before the controls that name it as parent, and siblings created later
// are stacked above earlier ones.
void FRMSTOCK::buildControls()
{
    setWindowTitle(QStringLiteral("SALE REGISTER"));

    Label1 = caption(this, "Label1", QStringLiteral("From"), {1320, 1920, 615, 255});
    TXTDT1 = dateBox(this, "TXTDT1", QStringLiteral("FROM DATE"), {2160, 1920, 1455, 405});
    Label2 = caption(this, "Label2", QStringLiteral("To"), {3840, 1920, 375, 255});
    txtdt2 = dateBox(this, "txtdt2", QStringLiteral("TO DATE"), {4320, 1920, 1575, 405});

    Frame1 = frame(this, "Frame1", QStringLiteral("REPORT TYPE"), {720, 3360, 7215, 4815});
    Frame1->setStyleSheet(QStringLiteral("QGroupBox { color: rgb(255, 0, 0); }"));
    // The options run down the frame by their tops and not by their numbers: Option3 at 240 stands
    // above Option1 at 600.
    Option3 = option(Frame1, "Option3", QStringLiteral("ITEM WISE SALE"), 240, 2292, 372);
    Option1 = option(Frame1, "Option1", QStringLiteral("BILL WISE SALE"), 600, 2292, 372);
    Option2 = option(Frame1, "Option2", QStringLiteral("KOT WISE SALE"), 1080, 2292, 252);
    Option4 = option(Frame1, "Option4", QStringLiteral("STOCK THROUGH FORMULATION"), 1440, 3615, 255);
    Option9 = option(Frame1, "Option9", QStringLiteral("STOCK  THROUGH RM (IN/OUT)"), 1800, 3615, 255);
    Option6 = option(Frame1, "Option6", QStringLiteral("N/C REPORT"), 2160, 2292, 372);
    Option5 = option(Frame1, "Option5", QStringLiteral("WAITER WISE SALE"), 2520, 2292, 372);
    Option8 = option(Frame1, "Option8", QStringLiteral("BILL WISE PURCHASE"), 2880, 2415, 372);
    Option7 = option(Frame1, "Option7", QStringLiteral("ITEM WISE PURCHASE"), 3240, 2415, 372);
    Option10 = option(Frame1, "Option10", QStringLiteral("REORDER LIST"), 3600, 2292, 372);
    Option11 = option(Frame1, "Option11", QStringLiteral("RAW MATERIAL OUT REGISTER"), 3960, 3255, 372);

    Frame2 = frame(this, "Frame2", QString(), {1320, 2400, 3252, 732});
    Command1 = button(Frame2, "Command1", QStringLiteral("DISPLAY"), {600, 240, 972, 372});
    Command2 = button(Frame2, "Command2", QStringLiteral("EXIT"), {1680, 240, 1092, 372});
    for (QPushButton *b : {Command1, Command2})
        paintBackground(b, ButtonYellow);

    txttot = box(this, "txttot", {8760, 7320, 1812, 372});
    // Its children are placed relative to it: TXTPASS at 2160, 360 stands at 1080 + 2160 = 3240,
    // 240 + 360 = 600 on the window.
    Frame3 = frame(this, "Frame3", QString(), {1080, 240, 6855, 1455});
    TXTPASS = box(Frame3, "TXTPASS", {2160, 360, 1815, 375});
    // Masks only what is displayed; text() still returns the typed characters, which
    // checkPassword() and Command3_Click() read.
    TXTPASS->setEchoMode(QLineEdit::Password);
    Command3 = button(Frame3, "Command3", QStringLiteral("UPDATE"), {720, 960, 1215, 375});
    TXTVAT = box(Frame3, "TXTVAT", {4320, 960, 615, 375});
    // Made without caption(), so it does not get that helper's bold 9.75 point type.
    lblvat = placed(new QLabel(QStringLiteral("VAT %"), Frame3), "lblvat", {3600, 960, 615, 375});
    // The scaling box and CLEAR DATA belong to the window, over the settings frame.
    TXTDIS = box(this, "TXTDIS", {3240, 1200, 1095, 375});
    // Lines up with Command3, which stands at 1080 + 720 = 1800, 240 + 960 = 1200 on the window:
    // the same left edge, 600 twips lower. TXTDIS shares Command3's row at 1200.
    Command4 = button(this, "Command4", QStringLiteral("CLEAR DATA"), {1800, 600, 1215, 375});
    TXTRDTW = box(this, "TXTRDTW", {8880, 6720, 1215, 375});
    TXTRDTW->setFont(fontOf(TXTRDTW, 12, false));
    TXTWT = box(this, "TXTWT", {4800, 5640, 3135, 375});
    // Begins 105 twips below TXTWT, which ends at 5640 + 375 = 6015, and covers part of Frame1.
    List1 = placed(new QListWidget(this), "List1", {4800, 6120, 3015, 2205});
    glist = placed(new QListWidget(this), "glist", {4800, 3960, 3015, 1230});
    TXTGP = box(this, "TXTGP", {4800, 3600, 3015, 375});

    // Option4 is missing here because it is the one report type left visible. Hidden controls
    // still work as stores: txttot carries a report's total and TXTWT the waiter's name. Command4
    // comes back through checkPassword().
    for (QWidget *never : std::initializer_list<QWidget *>{Option1, Option2, Option3, Option5, Option6, Option7, Option8,
                                                             Option9, Option10, Option11, txttot, TXTWT, glist, TXTGP,
                                                             Command4, TXTRDTW})
        never->hide();
    // TXTDIS and Command4 overlap Frame3, and List1 overlaps Frame1; below the frames they would
    // be covered. Each raise() puts its control on top, so List1, raised last, ends up above all
    // its siblings.
    for (QWidget *over : std::initializer_list<QWidget *>{TXTDIS, Command4, TXTRDTW, List1})
        over->raise();
}

// Needs the pointers that buildControls() assigns. Hidden controls keep their place in the chain,
// and Qt passes over them until they are shown.
void FRMSTOCK::setTabOrders()
{
    const QList<QWidget *> order{TXTDT1, txtdt2, Option1, Option2, Option3, Option4, Command1, Command2, TXTDIS,
                                 TXTPASS, Command3, TXTVAT, Command4, TXTRDTW, List1, Option9, Option10, Option11};
    // Each control is chained to its predecessor, so moving an entry in the list is enough to
    // change the order.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}
