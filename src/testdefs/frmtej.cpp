/*
 * Builds the window's controls in a grid layout and connects its button to copyReserveLines(),
 * which passes the code typed in TCODE to reserve_lines::copy() on the main database. The window
 * keeps no state of its own beyond the controls.
 */
#include "testdefs/frmtej.h"

#include "data/database_roles.h"
#include "testdefs/reserve_lines.h"
#include "ui/guarded.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

FRMTEJ::FRMTEJ(Context &context) : FormBase(context, QStringLiteral("FRMTEJ"))
{
    setWindowTitle(QStringLiteral("TEST DETAILS"));
    Label1 = new QLabel(QStringLiteral("TEST NAME"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    TCODE = new QLineEdit(this);
    TCODE->setObjectName(QStringLiteral("TCODE"));
    Command1 = new QPushButton(QStringLiteral("Command1"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Label2 = new QLabel(QStringLiteral("F10 = SAVE"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    MF3 = new QTableWidget(104, 5, this); // 105 x 6 with the heading row and number column
    MF3->setObjectName(QStringLiteral("MF3"));
    text2 = new QLineEdit(this);
    text2->setObjectName(QStringLiteral("text2"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(TCODE, 0, 1);
    layout->addWidget(Command1, 0, 2);
    layout->addWidget(Label2, 0, 3);
    layout->addWidget(MF3, 1, 0, 1, 4);
    layout->addWidget(text2, 2, 0, 1, 2);
    installConventions();
    connect(Command1, &QPushButton::clicked, this, &FRMTEJ::copyReserveLines);
}

void FRMTEJ::copyReserveLines()
{
    Context &c = context();
    // The code is read at the click and passed on as typed, neither trimmed nor checked here. The
    // copy runs inside guarded(), which is given the message service, so a database failure is
    // dealt with there and not in the click handler.
    guarded(c.messages, [&] { reserve_lines::copy(c.databases.main(), TCODE->text()); });
}
