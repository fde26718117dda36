/*
 * Builds the clearing window and turns its ticks, its TOTAL or DATE WISE choice and its two dates
 * into one data_clearing::Choice. load() returns the widgets to a neutral start, with nothing
 * ticked and the dates hidden. CLEAR DATA checks in order that something is ticked, that both
 * dates can be taken and that FROM does not lie after TO. Then it asks the person, naming the
 * tables and the dates, and deletes on a yes. The question and the deletion work from the same
 * Choice, so a new option has to go into it before the question is built.
 */
#include "admin/settings/frmclean.h"

#include "admin/settings/data_clearing.h"
#include "common/dates.h"
#include "data/database_roles.h"
#include "ui/date_box.h"
#include "ui/guarded.h"
#include "ui/message_service.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

FRMCLEAN::FRMCLEAN(Context &context) : FormBase(context, QStringLiteral("FRMCLEAN"))
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(128, 128, 255));
    setPalette(palette);
    setAutoFillBackground(true);

    // Generic, so each call hands back the widget's own pointer type, and creating, naming and
    // storing it fit in one expression.
    auto named = [](auto *widget, const char *name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    Frame1 = named(new QGroupBox(QStringLiteral("OPTION"), this), "Frame1");
    Check1 = named(new QCheckBox(QStringLiteral("DOCTOR DETAILS"), Frame1), "Check1");
    Check2 = named(new QCheckBox(QStringLiteral("BILL"), Frame1), "Check2");
    Check3 = named(new QCheckBox(QStringLiteral("PREVIOUS REPORT"), Frame1), "Check3");
    // The radio buttons are children of this inner box because Qt makes radio buttons exclusive
    // among siblings.
    Frame2 = named(new QGroupBox(QStringLiteral("Privious Report"), Frame1), "Frame2");
    Option1 = named(new QRadioButton(QStringLiteral("TOTAL"), Frame2), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("DATE WISE"), Frame2), "Option2");
    QFont bold = Option1->font();
    bold.setBold(true);
    Option1->setFont(bold);
    Option2->setFont(bold);
    lbld1 = named(new QLabel(QStringLiteral("FROM"), Frame1), "lbld1");
    TXTDT1 = named(new MaskedDateBox(Frame1), "TXTDT1");
    lbld2 = named(new QLabel(QStringLiteral("TO"), Frame1), "lbld2");
    TXTDT2 = named(new MaskedDateBox(Frame1), "TXTDT2");
    date_box::setName(TXTDT1, QStringLiteral("FROM DATE"));
    date_box::setName(TXTDT2, QStringLiteral("TO DATE"));
    Command2 = named(new QPushButton(QStringLiteral("CLEAR DATA"), Frame1), "Command2");

    auto *options = new QHBoxLayout(Frame2);
    options->addWidget(Option1);
    options->addWidget(Option2);
    auto *column = new QVBoxLayout(Frame1);
    for (QWidget *w : std::initializer_list<QWidget *>{Check1, Check2, Check3, Frame2, lbld1, TXTDT1, lbld2, TXTDT2,
                                                       Command2})
        column->addWidget(w);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(Frame1);

    installConventions();
    setPlacement({std::nullopt, std::nullopt, 6900, 6000});
    // clicked follows the person's click but not setChecked(), so load() has to call showDates()
    // itself after choosing TOTAL.
    connect(Option1, &QRadioButton::clicked, this, [this] { showDates(false); });
    connect(Option2, &QRadioButton::clicked, this, [this] { showDates(true); });
    connect(Command2, &QPushButton::clicked, this, &FRMCLEAN::Command2_Click);
}

void FRMCLEAN::load()
{
    const QString today = dates::toDisplay(QDate::currentDate());
    TXTDT1->setText(today);
    TXTDT2->setText(today);
    for (QCheckBox *box : {Check1, Check2, Check3})
        box->setChecked(false);
    Option1->setChecked(true);
    showDates(false);
}

void FRMCLEAN::showDates(bool shown)
{
    for (QWidget *w : std::initializer_list<QWidget *>{lbld1, TXTDT1, lbld2, TXTDT2})
        w->setVisible(shown);
}

void FRMCLEAN::Command2_Click()
{
    MessageService &messages = context().messages;
    data_clearing::Choice choice;
    choice.doctors = Check1->isChecked();
    choice.bills = Check2->isChecked();
    choice.reports = Check3->isChecked();
    if (!choice.anything()) {
        messages.inform(QStringLiteral("NOTHING IS TICKED: NO DATA IS CLEARED"));
        return;
    }
    // Stands for a Choice whose range is left unset, which is how TOTAL goes through.
    QString range = QStringLiteral("ALL DATES");
    if (Option2->isChecked()) {
        // TO is taken only once FROM has given a date, so a refused FROM ends the click without TO
        // being looked at.
        const std::optional<QDate> from = date_box::take(messages, TXTDT1);
        const std::optional<QDate> to = from ? date_box::take(messages, TXTDT2) : std::nullopt;
        if (!from || !to)
            return;
        // Equal dates pass, so FROM and TO may name the same day.
        if (*from > *to) {
            messages.inform(QStringLiteral("THE FROM DATE IS AFTER THE TO DATE: NO DATA IS CLEARED"));
            return;
        }
        choice.range = std::make_pair(*from, *to);
        range = QStringLiteral("%1 TO %2").arg(dates::toDisplay(*from), dates::toDisplay(*to));
    }
    guarded(messages, [&] {
        // Listing the tables needs the database as well, so the question is built inside guarded()
        // along with the deletion.
        Database &db = context().databases.main();
        const QString question = QStringLiteral("DELETE THE ROWS OF %1 FOR %2 ?")
                                     .arg(data_clearing::tables(db, choice).join(QStringLiteral(", ")), range);
        // A no leaves just the lambda, before the deletion and before the closing message.
        if (!messages.askDefaultNo(question))
            return;
        data_clearing::clear(db, choice);
        messages.inform(QStringLiteral("DATA IS CLEANED"));
    });
}
