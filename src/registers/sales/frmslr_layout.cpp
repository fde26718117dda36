// The sale register's controls and where they stand, in twips.
#include "registers/sales/frmslr.h"
#include "registers/shared/register_controls.h"

#include "ui/date_box.h"
#include "ui/named.h"
#include "ui/twips.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

using namespace register_controls;

namespace {

const QColor ButtonGrey(224, 224, 224);
const QColor UserListPink(255, 192, 255);

QListWidget *list(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    // The parent owns the list, so Qt deletes it together with the window or frame it stands in.
    return placed(new QListWidget(parent), name, left, top, width, height, 9.75, true);
}

// The box gets two names: the object name, such as "TXTDT1", and a separate date name, such as
// "FROM DATE", which goes to date_box.
QLineEdit *dateBox(QWidget *parent, const char *name, const QString &dateName, int left, int top)
{
    QLineEdit *date = placed(new MaskedDateBox(parent), name, left, top, 1575, 405, 9.75, false);
    date_box::setName(date, dateName);
    return date;
}

// Controls placed in a frame are measured from the frame's corner, not the window's. TXTINV at
// 3120, 360 inside Frame1 at 10440, 240 therefore stands at 13560, 600 in the window.
QGroupBox *frame(QWidget *parent, const char *name, const QString &title, int left, int top, int width, int height)
{
    QGroupBox *f = named(new QGroupBox(title, parent), QString::fromLatin1(name));
    placeTwips(f, left, top, width, height);
    return f;
}

} // namespace

// The order of creation matters: Qt stacks a later sibling above an earlier one. Both frames
// overlap the grid, so they are created after it and cover it when shown. Frame2 also overlaps
// Frame1 and comes last of the three.
void FRMSLR::buildControls()
{
    setWindowTitle(QStringLiteral("SALE REGISTER"));
    paintWindowBack(this, Back);

    Label5 = caption(this, "Label5", QStringLiteral("FROM"), 480, 360, 855, 255);
    TXTDT1 = dateBox(this, "TXTDT1", QStringLiteral("FROM DATE"), 1560, 240);
    Label1 = caption(this, "Label1", QStringLiteral("TO"), 3360, 360, 495, 255);
    txtdt2 = dateBox(this, "txtdt2", QStringLiteral("TO DATE"), 4080, 240);

    Label24 = placed(new QLabel(QStringLiteral("USER"), this), "Label24", 5880, 120, 1935, 300, 9.75, true);
    Label24->setAlignment(Qt::AlignCenter);
    QPalette user = Label24->palette();
    user.setColor(QPalette::WindowText, Qt::red);
    user.setColor(QPalette::Window, QApplication::palette().color(QPalette::Dark));
    Label24->setPalette(user);
    // Without this the label would not paint the Window colour set above, only the red text.
    Label24->setAutoFillBackground(true);
    TXTUSER = box(this, "TXTUSER", 5880, 480, 2055, 360, 8.25, true);
    List3 = list(this, "List3", 5880, 960, 2055, 1470);
    paintBackground(List3, UserListPink);

    MF3 = placed(new QTableWidget(this), "MF3", 120, 2520, 11295, 5655, 12, false);

    // Ends at 240 + 6255 = 6495, just above the purchase buttons that start at 6600, so opening it
    // leaves them in reach.
    Frame1 = frame(this, "Frame1", QString(), 10440, 240, 9735, 6255);
    Label7 = caption(Frame1, "Label7", QStringLiteral("Doctor/Company Name"), 240, 480, 2535, 375);
    TXTINV = box(Frame1, "TXTINV", 3120, 360, 6375, 492, 9.75, true);
    Label3 = caption(Frame1, "Label3", QStringLiteral("Sales Person/Party"), 240, 1080, 2535, 375);
    TXT_SALES_PER = box(Frame1, "TXT_SALES_PER", 3120, 960, 6375, 492, 12, true);
    DLIST = list(Frame1, "DLIST", 3120, 1605, 6375, 4140);

    // Its right edge is 4080 + 8295 = 12375, clear of the purchase buttons at 12480, and its foot
    // at 8415 stays above the bottom row at 8520.
    Frame2 = frame(this, "Frame2", QStringLiteral("C"), 4080, 2760, 8295, 5655);
    Label2 = caption(Frame2, "Label2", QStringLiteral("TEST"), 480, 600, 855, 495);
    TEXT2 = box(Frame2, "TEXT2", 1560, 480, 6615, 492, 9.75, true);
    // Same left edge and width as TEXT2. That box ends at 480 + 492 = 972, so the list opens 33
    // twips below it.
    List1 = list(Frame2, "List1", 1560, 1005, 6615, 4140);

    buildButtons();
}

// The bottom row keeps a gap of 105 twips: Command5 ends at 1080 + 1815 = 2895 and Command6 starts
// at 3000. Widening one button means moving all those to its right. A button hidden by the
// settings leaves its place empty, as the positions are fixed.
void FRMSLR::buildButtons()
{
    Command2 = button(this, "Command2", QStringLiteral("QUIT"), 240, 8520, 735);
    Command5 = button(this, "Command5", QStringLiteral("BILL WISE IN EXCEL"), 1080, 8520, 1815);
    Command6 = button(this, "Command6", QStringLiteral("DOCTOr/COMPANY"), 3000, 8520, 1815);
    Command7 = button(this, "Command7", QStringLiteral("CLEAR EXCEL SHEET"), 4920, 8520, 1815);
    Command8 = button(this, "Command8", QStringLiteral("ORDER SLIP SUMMERY"), 6840, 8520, 2055, ButtonGrey);
    Command9 = button(this, "Command9", QStringLiteral("ORDER SLIP DETAILS"), 9000, 8520, 2055, ButtonGrey);
    Command10 = button(this, "Command10", QStringLiteral("ITEM WISE ORDER SLIP"), 11160, 8520, 2055, ButtonGrey);
    // The doubled ampersand shows as one; Qt would take a single one as the mark of a shortcut
    // key.
    CMD_BL_IT = button(this, "CMD_BL_IT", QStringLiteral("BILL && ITEM IN  EXCEL"), 13320, 8520, 1815);
    Command1 = button(this, "Command1", QStringLiteral("BILL WISE PURCHASE/EXPENSE"), 12480, 6600, 2655);
    Command3 = button(this, "Command3", QStringLiteral("ITEM WISE PURCHASE/EXPENSE"), 12480, 7200, 2655);
    Command11 = button(this, "Command11", QStringLiteral("PROFIT &&    LOSS"), 12480, 7800, 2655);
    Command4 = button(this, "Command4", QStringLiteral("CLEAR DATA"), 240, 9240, 1455);
}

// Needs the controls to exist, so the constructor calls it after buildControls. Hidden buttons may
// stay in the chain, since Tab passes over controls that are not visible.
void FRMSLR::setTabOrders()
{
    const QList<QWidget *> order{TXTDT1,    txtdt2,   MF3,     Command2,      Command4,  Command5,
                                 Command6,  Command7, Command10, Command9, Command8,     TEXT2,     List1,
                                 TXTINV,    DLIST,    TXT_SALES_PER, CMD_BL_IT, Command1, Command3, Command11,
                                 TXTUSER,   List3};
    // Starts at 1 because each step links a control to the one before it: 22 controls take 21
    // links.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}
