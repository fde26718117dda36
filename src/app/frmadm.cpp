/*
 * Runs a window in two stages: a name and password check, then a panel for a new user or changed
 * credentials. Return moves from box to box through keyPressOn(), and in TEXT2 it starts
 * administratorCheck(), which asks user_master, fills the session's ADM_ fields and shows the
 * hidden panel. save() gathers the boxes, with the footer kept from that check, and leaves the
 * decision to user_master. load() and activated() both go back to the first stage through
 * lockPanel().
 */
#include "app/frmadm.h"

#include "app/user_master.h"
#include "data/database.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "ui/message_service.h"
#include "ui/upper_case_typing.h"
#include "ui/twips.h"
#include "ui/named.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QLineEdit *passwordBox(QWidget *parent, const QString &name)
{
    auto *box = named(new QLineEdit(parent), name);
    box->setEchoMode(QLineEdit::Password);
    return box;
}

} // namespace

FRMADM::FRMADM(Context &context) : FormBase(context, QStringLiteral("FRMADM"))
{
    setWindowTitle(QStringLiteral("USER MASTER"));
    paintWindowBack(this, QColor(128, 128, 255));

    Frame1 = named(new QGroupBox(this), QStringLiteral("Frame1"));
    Command1 = named(new QPushButton(QStringLiteral("SAVE"), Frame1), QStringLiteral("Command1"));
    Command2 = named(new QPushButton(QStringLiteral("EXIT"), Frame1), QStringLiteral("Command2"));
    auto *buttons = new QHBoxLayout(Frame1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);

    Label10 = named(new QLabel(QStringLiteral("USER NAME"), this), QStringLiteral("Label10"));
    Text1 = named(new QLineEdit(this), QStringLiteral("Text1"));
    Label11 = named(new QLabel(QStringLiteral("PASSWORD"), this), QStringLiteral("Label11"));
    TEXT2 = passwordBox(this, QStringLiteral("TEXT2"));

    Frame2 = named(new QGroupBox(QStringLiteral("CHOOSE"), this), QStringLiteral("Frame2"));
    Option1 = named(new QRadioButton(QStringLiteral("CREATENEW USER"), Frame2), QStringLiteral("Option1"));
    Option2 = named(new QRadioButton(QStringLiteral("CHANGE PASSWORD"), Frame2), QStringLiteral("Option2"));
    auto *modes = new QHBoxLayout(Frame2);
    modes->addWidget(Option1);
    modes->addWidget(Option2);

    Label3 = named(new QLabel(this), QStringLiteral("Label3"));
    Text5 = named(new QLineEdit(this), QStringLiteral("Text5"));
    Label1 = named(new QLabel(QStringLiteral("CHANGE PASSWORD"), this), QStringLiteral("Label1"));
    Text3 = passwordBox(this, QStringLiteral("Text3"));
    Label2 = named(new QLabel(this), QStringLiteral("Label2"));
    Text4 = passwordBox(this, QStringLiteral("Text4"));

    auto *identity = new QFormLayout;
    identity->addRow(Label10, Text1);
    identity->addRow(Label11, TEXT2);
    auto *newValues = new QFormLayout;
    newValues->addRow(Label3, Text5);
    newValues->addRow(Label1, Text3);
    newValues->addRow(Label2, Text4);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(identity);
    layout->addWidget(Frame2);
    layout->addLayout(newValues);
    layout->addStretch();

    // Without these calls the tab chain would follow the order of creation and begin at SAVE and
    // EXIT.
    setTabOrder(Text1, TEXT2);
    setTabOrder(TEXT2, Option1);
    setTabOrder(Option1, Option2);
    setTabOrder(Option2, Text5);
    setTabOrder(Text5, Text3);
    setTabOrder(Text3, Text4);
    setTabOrder(Text4, Command2);
    setTabOrder(Command2, Command1);

    upperCaseTyping(Text1);
    upperCaseTyping(Text5);
    installConventions();
    setQuitButton(Command2, QuitAnswers::Click);
    setPlacement({1, 1, 6500, 9000});
    // A switch between the two buttons toggles both and runs modeChanged() twice; it only sets
    // captions from Option1, so the repeat changes nothing.
    connect(Option1, &QRadioButton::toggled, this, &FRMADM::modeChanged);
    connect(Option2, &QRadioButton::toggled, this, &FRMADM::modeChanged);
    connect(Command1, &QPushButton::clicked, this, &FRMADM::save);
}

void FRMADM::load()
{
    lockPanel();
}

void FRMADM::activated()
{
    lockPanel();
}

// The check must be passed anew; the typing starts in USER NAME, where the tab order begins.
void FRMADM::lockPanel()
{
    for (QWidget *w : std::initializer_list<QWidget *>{Label1, Label2, Text3, Text4, Text5, Frame2})
        w->hide();
    // Each lock goes back to changing a password, so CREATENEW USER has to be picked again after
    // the check.
    Option2->setChecked(true);
    Label3->setText(QStringLiteral("CHNAGE USER NAME"));
    Label2->setText(QStringLiteral("CHANGE PASSWORD"));
    Text1->setFocus(Qt::OtherFocusReason);
}

void FRMADM::modeChanged()
{
    const bool create = Option1->isChecked();
    Label3->setText(create ? QStringLiteral("NEW USER") : QStringLiteral("CHNAGE USER NAME"));
    Label2->setText(create ? QStringLiteral("NEW PASSWORD") : QStringLiteral("CHANGE PASSWORD"));
}

bool FRMADM::keyPressOn(QWidget *control, QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    if (control == Text1) {
        if (!Text1->text().trimmed().isEmpty())
            focusByPerson(TEXT2);
    } else if (control == TEXT2) {
        // Only the name is tested here; an empty password goes on to user_master::check(), which
        // decides.
        if (!Text1->text().trimmed().isEmpty())
            administratorCheck();
    } else if (control == Text5) {
        paintBackground(Text5, White);
        focusByPerson(Text3);
    } else if (control == Text3) {
        focusByPerson(Text4);
    } else if (control == Text4) {
        // Moves on to SAVE only when the confirmation is filled and equals Text3: "abc" against
        // "abd" keeps the focus in Text4.
        if (!TEXT2->text().trimmed().isEmpty() && !Text4->text().isEmpty() && Text4->text() == Text3->text())
            focusByPerson(Command1);
    } else {
        return false;
    }
    // Return counts as handled even when the focus stays, as with an empty USER NAME.
    return true;
}

bool FRMADM::eventFilter(QObject *watched, QEvent *event)
{
    // The base filter runs first and its answer is returned unchanged; the code below only
    // watches.
    const bool handled = FormBase::eventFilter(watched, event);
    if (watched == Text4 && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // A window switch or a popup takes the focus without the person leaving the box, and
        // hiding Text4 takes it too; none of these should raise the message. The call is queued so
        // that the message opens after the focus change has finished.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && Text4->isVisible())
            QMetaObject::invokeMethod(this, &FRMADM::matchCheck, Qt::QueuedConnection);
    }
    return handled;
}

void FRMADM::matchCheck()
{
    paintBackground(Text4, White);
    // Two empty boxes do not count as a match, so leaving them blank also brings the message and
    // the return to Text3.
    if (!Text4->text().isEmpty() && Text4->text() == Text3->text())
        return;
    context().messages.inform(
        QStringLiteral("CHANGE PASSWORD AND CONFIRMED PASSWORD NOT MATCHING PLEASE CORRECT IT"));
    Text3->setFocus();
}

void FRMADM::administratorCheck()
{
    user_master::CheckOutcome outcome;
    try {
        outcome = user_master::check(context().databases.program(), context().databases.main(), Text1->text(), TEXT2->text());
    } catch (const DbError &error) {
        context().messages.failure(QStringLiteral("ERROR") + error.message(), error.detail());
        return;
    }
    Session &session = context().session;
    // The identity is stored before the message is looked at, so an outcome carrying both fills
    // the session fields but does not open the panel.
    if (outcome.identity) {
        session.ADM_USER = outcome.identity->user;
        // Emptied rather than filled, so the session does not carry the password.
        session.ADM_PASS.clear();
        session.ADM_TYPE = outcome.identity->type;
    }
    if (!outcome.message.isEmpty()) {
        context().messages.inform(outcome.message);
        return;
    }
    // Kept for save(), which sends it along with the request.
    m_footer = outcome.footer;
    for (QWidget *w : std::initializer_list<QWidget *>{Label1, Label2, Text3, Text4, Text5, Frame2})
        w->show();
    focusByPerson(Text5);
}

void FRMADM::save()
{
    user_master::SaveRequest request;
    request.mode = Option1->isChecked() ? user_master::Mode::CreateUser : user_master::Mode::ChangePassword;
    request.userName = Text1->text();
    request.password = TEXT2->text();
    request.newName = Text5->text();
    request.newPassword = Text3->text();
    request.confirmation = Text4->text();
    request.footer = m_footer;

    user_master::SaveOutcome outcome;
    try {
        // The type passed is the one administratorCheck() stored, not LOGIN_TYPE.
        outcome = user_master::save(context().databases.program(), context().databases.main(), request, context().session.ADM_TYPE);
    } catch (const DbError &error) {
        // A database error becomes an unsaved outcome, so both kinds of failure take the same path
        // below. Field::None has no box in the table there, so the focus is not moved.
        outcome = {QStringLiteral("ERROR") + error.message(), false, user_master::SaveOutcome::Field::None};
    }
    if (!outcome.saved) {
        context().messages.inform(outcome.message);
        using F = user_master::SaveOutcome::Field;
        // The outcome names a field, not a widget; this table ties each field to its box.
        const QHash<F, QLineEdit *> boxes{{F::UserName, Text1}, {F::Password, TEXT2}, {F::NewName, Text5},
                                         {F::Confirmation, Text4}, {F::NewPassword, Text3}};
        if (QLineEdit *box = boxes.value(outcome.focus))
            box->setFocus();
        return;
    }
    // The name and password used for the check are emptied too, so the next change begins again at
    // USER NAME.
    for (QLineEdit *box : {Text1, TEXT2, Text3, Text4, Text5})
        box->clear();
    for (QWidget *w : std::initializer_list<QWidget *>{Text3, Text4, Text5})
        w->hide();
    Text1->setFocus();
}
