/*
 * Checks a name and a password in separate steps and fills the session once both have passed.
 * lookUpUser() sets m_user and m_userAccepted, checkPassword() then sets m_acceptedPassword, and
 * ok() relies on these results without querying the database again. Both checks run on Return and,
 * through the event filter, when the person leaves a box. Looking up a different name clears the
 * accepted password, so it cannot carry over from one user to another.
 */
#include "app/frmlogin.h"

#include "data/database.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "data/settings.h"
#include "data/users.h"
#include "ui/message_service.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

static const QString UserNotFound = QStringLiteral("User Not Found");
static const QString IncorrectPassword = QStringLiteral("Incorrect Password");

frmlogin::frmlogin(Context &context) : FormBase(context, QStringLiteral("frmlogin"))
{
    setWindowTitle(QStringLiteral("Login"));
    TXTUSER = new QLineEdit(this);
    TXTUSER->setObjectName(QStringLiteral("TXTUSER"));
    TXTPASS = new QLineEdit(this);
    TXTPASS->setObjectName(QStringLiteral("TXTPASS"));
    TXTPASS->setEchoMode(QLineEdit::Password);
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("CANCEL"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    MK_MD = new QLabel(this);
    MK_MD->setObjectName(QStringLiteral("MK_MD"));
    // The boxes do not turn red on entering; they turn white when typed into.
    TXTUSER->setProperty("noFocusPaint", true);
    TXTPASS->setProperty("noFocusPaint", true);
    connect(TXTUSER, &QLineEdit::textChanged, this, [this] { paintBackground(TXTUSER, White); });
    connect(TXTPASS, &QLineEdit::textChanged, this, [this] { paintBackground(TXTPASS, White); });

    auto *title = new QLabel(QStringLiteral("Pathology Laboratory System"), this);
    QFont big = title->font();
    big.setPointSize(16);
    big.setBold(true);
    title->setFont(big);
    auto *layout = new QGridLayout(this);
    layout->addWidget(title, 0, 0, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("User Name"), this), 1, 0);
    layout->addWidget(TXTUSER, 1, 1, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Password"), this), 2, 0);
    layout->addWidget(TXTPASS, 2, 1, 1, 2);
    layout->addWidget(Command1, 3, 1);
    layout->addWidget(Command2, 3, 2);
    layout->addWidget(new QLabel(QStringLiteral("Marketed by"), this), 4, 0);
    layout->addWidget(MK_MD, 4, 1, 1, 2);
    setTabOrder(TXTUSER, TXTPASS);
    setTabOrder(TXTPASS, Command1);
    setTabOrder(Command1, Command2);

    installConventions();
    setPlacement({std::nullopt, std::nullopt, 4600, 8000});
    connect(Command1, &QPushButton::clicked, this, &frmlogin::ok);
    connect(Command2, &QPushButton::clicked, this, &FormBase::quitForm);
}

bool frmlogin::event(QEvent *event)
{
    // Filled at each activation rather than in the constructor, so the label follows a setting
    // that was copied after the window was built.
    if (event->type() == QEvent::WindowActivate)
        MK_MD->setText(context().settings.D_MK_MD);
    return FormBase::event(event);
}

bool frmlogin::keyPressOn(QWidget *control, QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    if (control == TXTUSER) {
        lookUpUser();
        return true;
    }
    if (control == TXTPASS) {
        checkPassword();
        return true;
    }
    if (control == Command1) {
        ok();
        return true;
    }
    if (control == Command2) {
        Command2->click();
        return true;
    }
    return false;
}

bool frmlogin::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && watched == Command2)
        paintBackground(Command1, White);
    if (event->type() == QEvent::FocusOut) {
        // Leaving a box by the person's move checks it again; a message box
        // taking the focus away does not.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        const bool personLeft = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        // Queued, so the lookup and its message run after the focus change is complete, not in the
        // middle of it.
        if (personLeft && watched == TXTUSER)
            QMetaObject::invokeMethod(this, &frmlogin::lookUpUser, Qt::QueuedConnection);
        // A password already accepted is not checked again: after "abc" has passed, leaving the
        // box with "abc" in it does nothing.
        if (personLeft && watched == TXTPASS && TXTPASS->text().trimmed() != m_acceptedPassword)
            QMetaObject::invokeMethod(this, &frmlogin::checkPassword, Qt::QueuedConnection);
    }
    return FormBase::eventFilter(watched, event);
}

void frmlogin::lookUpUser()
{
    // A queued call can arrive after ok() has hidden the window, and must not raise a message or
    // move the focus then.
    if (!isVisible())
        return;
    const QString typed = TXTUSER->text().trimmed();
    const bool sameUser = m_user && m_userAccepted && typed == m_user->name;
    // An unchanged accepted name keeps the result of the password check. The focus moves only if
    // it is not yet on a later control, so a queued call does not pull it back from OK or CANCEL.
    if (sameUser) {
        if (!TXTPASS->hasFocus() && !Command1->hasFocus() && !Command2->hasFocus())
            focusByPerson(TXTPASS);
        return;
    }
    // Everything is forgotten before the query, so an error or a failed lookup below leaves nobody
    // accepted.
    m_user.reset();
    m_userAccepted = false;
    m_acceptedPassword.clear();
    std::optional<users::User> found;
    try {
        // An empty name skips the query and ends as not found.
        if (!typed.isEmpty())
            found = users::find(context().databases.program(), typed);
    } catch (const DbError &error) {
        context().messages.failure(UserNotFound, error.detail());
        TXTUSER->clear();
        TXTUSER->setFocus();
        return;
    }
    if (!found) {
        context().messages.inform(UserNotFound);
        TXTUSER->clear();
        TXTUSER->setFocus();
        return;
    }
    // Set even when the letter case differs, so m_userAccepted is what marks a usable name:
    // "admin" typed for a stored "ADMIN" leaves it false and the text in place.
    m_user = Found{found->name, found->type};
    if (typed != found->name) {
        // The database finds names in any letter case; the login takes the name as stored.
        context().messages.inform(UserNotFound);
        TXTUSER->setFocus();
        return;
    }
    m_userAccepted = true;
    paintBackground(TXTUSER, White);
    focusByPerson(TXTPASS);
}

void frmlogin::checkPassword()
{
    if (!isVisible())
        return;
    // Outer blanks are dropped here and in ok() alike, so "abc " counts as "abc" in both.
    const QString typed = TXTPASS->text().trimmed();
    if (TXTPASS->text().isEmpty()) {
        context().messages.inform(IncorrectPassword);
        return;
    }
    bool matches = false;
    // Without an accepted user no query is made, and the answer is the same as for a wrong
    // password.
    if (m_user && m_userAccepted) {
        try {
            matches = users::passwordMatches(context().databases.program(), m_user->name, typed);
        } catch (const DbError &error) {
            context().messages.failure(IncorrectPassword, error.detail());
        }
    }
    if (!matches) {
        m_acceptedPassword.clear();
        context().messages.inform(IncorrectPassword);
        TXTPASS->clear();
        TXTPASS->setFocus();
        return;
    }
    // Kept so that ok() can tell whether the box was edited since the check.
    m_acceptedPassword = typed;
    paintBackground(TXTPASS, White);
    focusByPerson(Command1);
}

void frmlogin::ok()
{
    if (!m_user || !m_userAccepted) {
        context().messages.inform(UserNotFound);
        TXTUSER->setFocus();
        return;
    }
    // An empty m_acceptedPassword means that no check has passed. If the text was edited
    // afterwards, say from "abc" to "abcd", the earlier check no longer counts.
    if (m_acceptedPassword.isEmpty() || TXTPASS->text().trimmed() != m_acceptedPassword) {
        context().messages.inform(IncorrectPassword);
        TXTPASS->setFocus();
        return;
    }
    Session &session = context().session;
    session.LOGIN_USER = m_user->name;
    // Emptied, so the session carries the name and type but not the password.
    session.LOGIN_PASS.clear();
    // FRMI::authorised() compares this type when a window asks for rights.
    session.LOGIN_TYPE = m_user->type;
    // The main screen shows before this window goes, so that the display
    // keeps sending what is typed on to this program meanwhile.
    emit loggedIn();
    hide();
}
