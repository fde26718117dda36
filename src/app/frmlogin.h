#pragma once
#include "ui/form_base.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// The login: the user name is looked up in USM, the password checked
// against its hash; OK opens the main screen once both have passed. CANCEL
// and the close box leave it (the program then ends).
class frmlogin : public FormBase
{
    Q_OBJECT
public:
    explicit frmlogin(Context &context);

    QLineEdit *TXTUSER;
    QLineEdit *TXTPASS;
    QPushButton *Command1; // OK
    QPushButton *Command2; // CANCEL
    QLabel *MK_MD;

signals:
    void loggedIn();

protected:
    bool keyPressOn(QWidget *control, QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void lookUpUser();
    void checkPassword();
    void ok();

    struct Found
    {
        QString name;
        QString type;
    };
    std::optional<Found> m_user;      // the user the name box found
    bool m_userAccepted = false;      // the typed name is that user's, letter case included
    QString m_acceptedPassword;       // the password text that passed, for that user
};
