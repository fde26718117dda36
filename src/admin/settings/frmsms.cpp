/*
 * Builds the bulk SMS window and sends one message to the numbers ticked in its list. load()
 * resets the texts and fills the list from the main database, storing each number with its item.
 * Enter drives the language choice: the language box either opens the small list or sets the
 * message font, and the small list writes its choice back into the box. SEND checks the row
 * values, the ticks and the message in that order, and each failed check ends the click with its
 * own message before the gateway is created.
 */
#include "admin/settings/frmsms.h"

#include "admin/settings/sms_recipients.h"
#include "common/numbers.h"
#include "data/database_roles.h"
#include "data/settings.h"
#include "output/sms/sms_gateway.h"
#include "ui/guarded.h"
#include "ui/message_service.h"
#include "ui/output_services.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <limits>

FRMSMS::FRMSMS(Context &context) : FormBase(context, QStringLiteral("FRMSMS"))
{
    setWindowTitle(QStringLiteral("SEND SMS"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(128, 128, 255));
    setPalette(palette);
    setAutoFillBackground(true);

    auto box = [this](const char *name) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        return edit;
    };
    auto list = [this](const char *name) {
        auto *l = new QListWidget(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setProperty("noFocusPaint", true);
        QPalette p = l->palette();
        p.setColor(QPalette::Base, QColor(255, 192, 255));
        l->setPalette(p);
        QFont font = l->font();
        font.setBold(true);
        l->setFont(font);
        return l;
    };
    auto button = [this](const char *name, const QString &words) {
        auto *b = new QPushButton(words, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    TXTF = box("TXTF");
    TXTTO = box("TXTTO");
    TXT_FNT = box("TXT_FNT");
    TXT_FNT->setProperty("noFocusPaint", true);
    FN_LIST = list("FN_LIST");
    TXT_MSG = box("TXT_MSG");
    TXT_MSG->setMinimumHeight(120);
    Command3 = button("Command3", QStringLiteral("CLEAR MESSAGE BOX"));
    Command1 = button("Command1", QStringLiteral("SEND"));
    List1 = list("List1");
    Command4 = button("Command4", QStringLiteral("SELECT ALL"));
    Command4->setProperty("noFocusPaint", true);

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("FROM EXCEL ROW NO"), this), 0, 0);
    grid->addWidget(TXTF, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("TO  EXCEL ROW NO"), this), 0, 2);
    grid->addWidget(TXTTO, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("LANGWAGE"), this), 1, 0);
    grid->addWidget(TXT_FNT, 1, 1, 1, 3);
    grid->addWidget(FN_LIST, 2, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("MESSAGE"), this), 3, 0);
    grid->addWidget(TXT_MSG, 3, 1, 1, 3);
    grid->addWidget(Command3, 4, 0, 1, 2);
    grid->addWidget(Command1, 4, 2, 1, 2);
    grid->addWidget(Command4, 0, 4);
    grid->addWidget(List1, 1, 4, 5, 1);

    // The language box and its list have no entry here because keyPressOn() handles Enter on them.
    setEnterNext(TXTF, TXTTO);
    setEnterNext(TXTTO, TXT_FNT);
    setEnterNext(TXT_MSG, Command1);
    // Tab and Enter part ways after TXTTO: Tab goes straight to the message, Enter to the language
    // box.
    QWidget *order[] = {TXTF, TXTTO, TXT_MSG, Command3, Command1, TXT_FNT, FN_LIST, List1, Command4};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    installConventions();
    setPlacement({100, 200, 9000, 20500});

    connect(Command1, &QPushButton::clicked, this, &FRMSMS::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, [this] {
        TXT_MSG->clear();
        focusByPerson(TXT_MSG);
    });
    connect(Command4, &QPushButton::clicked, this, &FRMSMS::Command4_Click);
}

void FRMSMS::load()
{
    TXT_MSG->clear();
    TXTF->setText(QStringLiteral("1"));
    TXTTO->setText(QStringLiteral("1"));
    // Both lists are emptied before they are filled; otherwise a second load() would show each
    // entry twice.
    FN_LIST->clear();
    FN_LIST->addItems({QStringLiteral("ENGLISH"), QStringLiteral("HINDI")});
    TXT_FNT->setText(QStringLiteral("ENGLISH"));
    FN_LIST->hide();
    List1->clear();
    QList<sms_recipients::Recipient> recipients;
    // If the read fails, the recipients stay empty and the window opens with an empty list.
    guarded(context().messages, [&] { recipients = sms_recipients::all(context().databases.main()); });
    for (const auto &recipient : recipients) {
        // Passing List1 as parent adds the item to the list, which then owns and deletes it.
        auto *item = new QListWidgetItem(recipient.name + QStringLiteral("  ") + recipient.number, List1);
        // SEND reads the number from here and need not cut it out of the label, where a name may
        // hold digits or blanks too.
        item->setData(Qt::UserRole, recipient.number);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The flag lets the person change the tick, but Qt draws the check box only once a state
        // has been set.
        item->setCheckState(Qt::Unchecked);
    }
    TXTF->setFocus(Qt::OtherFocusReason);
}

bool FRMSMS::keyPressOn(QWidget *control, QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter)
        return false;
    if (control == TXT_FNT) {
        applyLanguage();
        return true;
    }
    if (control == FN_LIST) {
        // Choosing here only fills the language box and returns to it; a second Enter, now on that
        // box, applies the font.
        TXT_FNT->setText(FN_LIST->currentItem() ? FN_LIST->currentItem()->text() : QString());
        FN_LIST->hide();
        focusByPerson(TXT_FNT);
        return true;
    }
    if (auto *pressed = qobject_cast<QPushButton *>(control)) {
        // click() emits clicked, so Enter runs the same handler as the mouse.
        pressed->click();
        return true;
    }
    return false;
}

void FRMSMS::applyLanguage()
{
    // An empty language box is the way to open the list; the first row is made current so that
    // Enter there has something to take.
    if (TXT_FNT->text().isEmpty()) {
        FN_LIST->show();
        FN_LIST->setCurrentRow(0);
        return;
    }
    QFont font = TXT_MSG->font();
    // Compares the exact text: "ENGLISH" gives the first font, and anything else, "HINDI" or
    // "english" alike, the second. Only the display changes; the characters handed to the gateway
    // stay as typed.
    font.setFamily(TXT_FNT->text() == QLatin1String("ENGLISH") ? QStringLiteral("TIMES NEW ROMAN")
                                                                : QStringLiteral("KUNDLI"));
    TXT_MSG->setFont(font);
    focusByPerson(TXT_MSG);
}

void FRMSMS::Command4_Click()
{
    // Turns each tick over and does not simply set it. With nothing ticked all become ticked, and
    // a second press clears them; with 1 of 3 ticked, the other 2 end up ticked.
    for (int i = 0; i < List1->count(); ++i) {
        QListWidgetItem *item = List1->item(i);
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

void FRMSMS::Command1_Click()
{
    MessageService &messages = context().messages;
    const double from = numbers::numberOf(TXTF->text());
    const double to = double(numbers::roundHalfEven(numbers::numberOf(TXTTO->text())));
    // Tested while the value is still a double, which can hold a number beyond 16 bits: 32767 goes
    // on, 40000 stops here.
    if (to < std::numeric_limits<qint16>::min() || to > std::numeric_limits<qint16>::max()) {
        messages.inform(QStringLiteral("ERROR Overflow"));
        return;
    }
    // Equal values pass, as the 1 and 1 set by load() do.
    if (from > to) {
        messages.inform(QStringLiteral("YOUR TO ROW VALUE IS MUST GREATER THAN FROM ROW VALUE"));
        return;
    }
    QStringList numbers;
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->checkState() == Qt::Checked)
            numbers << List1->item(i)->data(Qt::UserRole).toString();
    if (numbers.isEmpty()) {
        messages.inform(QStringLiteral("NO MOBILE NUMBER IS TICKED: NOTHING IS SENT"));
        return;
    }
    // Trimmed for the test alone; the gateway receives the text with its outer blanks.
    if (TXT_MSG->text().trimmed().isEmpty()) {
        messages.inform(QStringLiteral("THE MESSAGE IS EMPTY: NOTHING IS SENT"));
        return;
    }
    // Created for each send from the current settings, so a changed gateway setting counts from
    // the next click.
    SmsGateway gateway(smsGatewaySettings(context().settings));
    const SmsResult result = gateway.sendToMany(numbers, TXT_MSG->text());
    messages.inform(result.messageText());
}
