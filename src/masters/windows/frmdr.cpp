#include "masters/windows/frmdr.h"

#include "data/database.h"
#include "data/database_roles.h"
#include "masters/lists/signature_blocks.h"
#include "ui/message_service.h"
#include "ui/named.h"
#include "ui/window_directory.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FRMDR::FRMDR(Context &context) : FormBase(context, QStringLiteral("FRMDR"))
{
    setWindowTitle(QStringLiteral("PATHOLOGIST DETAILS"));
    auto box = [this](const char *name) { return named(new QLineEdit(this), QString::fromLatin1(name)); };
    TXTDR1 = box("TXTDR1");
    DES1 = box("DES1");
    DES2 = box("DES2");
    DES3 = box("DES3");
    TXTDR2 = box("TXTDR2");
    DES11 = box("DES11");
    DES22 = box("DES22");
    DES33 = box("DES33");
    Label1 = named(new QLabel(QStringLiteral("DOCTOR NAME"), this), QStringLiteral("Label1"));
    Label2 = named(new QLabel(QStringLiteral("DESIGNATION"), this), QStringLiteral("Label2"));
    Label3 = named(new QLabel(QStringLiteral("DOCTOR NAME"), this), QStringLiteral("Label3"));
    Label4 = named(new QLabel(QStringLiteral("DESIGNATION"), this), QStringLiteral("Label4"));
    Command1 = named(new QPushButton(QStringLiteral("UPDATE"), this), QStringLiteral("Command1"));
    Command1->setAutoDefault(true); // Enter on the button stores
    Command2 = named(new QPushButton(QStringLiteral("QUIT"), this), QStringLiteral("Command2"));

    auto *blocks = new QGridLayout;
    const QList<QList<QWidget *>> rows{{Label1, TXTDR1}, {Label2, DES1}, {nullptr, DES2}, {nullptr, DES3},
                                       {Label3, TXTDR2}, {Label4, DES11}, {nullptr, DES22}, {nullptr, DES33}};
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 2; ++c)
            if (QWidget *w = rows.at(r).at(c))
                blocks->addWidget(w, r, c);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addStretch();
    auto *column = new QVBoxLayout(this);
    column->addLayout(blocks);
    column->addLayout(buttons);
    column->addStretch();

    installConventions();
    const QList<QWidget *> order{TXTDR1, DES1, DES2, DES3, TXTDR2, DES11, DES22, DES33, Command1, Command2};
    for (int i = 1; i < order.size(); ++i) {
        setTabOrder(order.at(i - 1), order.at(i));
        if (i < order.size() - 1) {
            setEnterNext(order.at(i - 1), order.at(i));
            setArrowTargets(order.at(i - 1), nullptr, order.at(i));
            if (i >= 2)
                setArrowTargets(order.at(i - 1), order.at(i - 2), nullptr);
        }
    }
    setSaveButton(Command1);
    setQuitButton(Command2, QuitAnswers::ClickAndFocus);
    setHome([this] { this->context().windows.show(QStringLiteral("FRMI")); });
    setPlacement({std::nullopt, std::nullopt, 9000, 8000});
    connect(Command1, &QPushButton::clicked, this, &FRMDR::save);
}

void FRMDR::load()
{
    signature_blocks::Blocks blocks;
    try {
        blocks = signature_blocks::read(context().databases.main());
    } catch (const DbError &error) {
        context().messages.failure(QStringLiteral("THE SIGNATURES COULD NOT BE READ : %1").arg(error.message()),
                                   error.detail());
    }
    const std::array<QLineEdit *, 4> first{TXTDR1, DES1, DES2, DES3};
    const std::array<QLineEdit *, 4> second{TXTDR2, DES11, DES22, DES33};
    for (size_t i = 0; i < 4; ++i) {
        first[i]->setText(blocks.first[i]);
        second[i]->setText(blocks.second[i]);
    }
    TXTDR1->setFocus(Qt::OtherFocusReason);
}

bool FRMDR::save()
{
    const signature_blocks::Blocks blocks{{TXTDR1->text(), DES1->text(), DES2->text(), DES3->text()},
                                          {TXTDR2->text(), DES11->text(), DES22->text(), DES33->text()}};
    try {
        signature_blocks::write(context().databases.main(), blocks);
        return true;
    } catch (const DbError &error) {
        context().messages.failure(QStringLiteral("DATA NOT SAVED : %1").arg(error.message()), error.detail());
        return false;
    }
}
