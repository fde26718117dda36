// The dues list's controls and where they stand, in twips.
#include "registers/dues/frmdulist.h"
#include "registers/shared/register_controls.h"
#include "ui/date_box.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace register_controls;

// Creates the widgets as children of the form, which therefore deletes them. The constructor
// relies on these pointers being set, so a control used there has to be created here.
void FRMDULIST::buildControls()
{
    setWindowTitle(QStringLiteral("DUES LIST"));
    paintWindowBack(this, Back);

    Label5 = caption(this, "Label5", QStringLiteral("FROM"), 360, 360, 855, 255);
    TXTDT1 = box(this, "TXTDT1", 1440, 360, 1455, 375, 12, false);
    Label1 = caption(this, "Label1", QStringLiteral("TO"), 3240, 360, 495, 255);
    txtdt2 = box(this, "txtdt2", 4200, 360, 1455, 375, 12, false);
    date_box::setName(TXTDT1, QStringLiteral("FROM DATE"));
    date_box::setName(txtdt2, QStringLiteral("TO DATE"));
    MF3 = placed(new QTableWidget(this), "MF3", 120, 1200, 17535, 5895, 12, false);

    // The visible buttons stand to the left of the hidden ones, so hiding those leaves no hole in
    // the row. Each starts 105 twips after the one before: PRINT PREVIEW ends at 720 + 1335 = 2055
    // and PRINT begins at 2160.
    Command3 = button(this, "Command3", QStringLiteral("PRINT PREVIEW"), 720, 7320, 1335);
    Command1 = button(this, "Command1", QStringLiteral("PRINT"), 2160, 7320, 975);
    Command2 = button(this, "Command2", QStringLiteral("QUIT"), 3240, 7320, 975);
    Command7 = button(this, "Command7", QStringLiteral("CLEAR EXCEL SHEET"), 8640, 7320, 2055);
    Command6 = button(this, "Command6", QStringLiteral("DOCTOR WISE IN EXCEL"), 6480, 7320, 2055);
    Command5 = button(this, "Command5", QStringLiteral("BILL WISE IN EXCEL"), 4320, 7320, 2055);
    Command4 = button(this, "Command4", QStringLiteral("CLEAR DATA"), 8640, 8280, 1455);
    // Qt keeps a child that was hidden explicitly hidden when its window is shown, so these do not
    // appear with the form.
    for (QPushButton *never : {Command4, Command5, Command6, Command7})
        never->hide();

    TXTRDTW = box(this, "TXTRDTW", 4560, 8040, 1215, 375, 12, false);
    TXTRDTW->hide();
    Text2 = box(this, "Text2", 7080, 8040, 1095, 375, 12, false);
}

void FRMDULIST::setTabOrders()
{
    const QList<QWidget *> order{TXTDT1, txtdt2, MF3, Command3, Command1, Command2, Command7, Command6,
                                 Command5, Command4, TXTRDTW, Text2};
    // Qt links the tab order pair by pair, so each pair must start with the widget that ended the
    // last one. Hidden widgets keep their place in the chain, and Tab passes over them.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}
