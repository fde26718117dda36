#pragma once
#include "ui/form_base.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The user master: an "SADM" user proves identity and may then create a
// user or change that user's own name and password. Its check is what fills
// the administrator identity.
class FRMADM : public FormBase
{
    Q_OBJECT
public:
    explicit FRMADM(Context &context);

    QGroupBox *Frame1;
    QPushButton *Command1; // SAVE
    QPushButton *Command2; // EXIT
    QLabel *Label10;
    QLineEdit *Text1; // user name
    QLabel *Label11;
    QLineEdit *TEXT2; // password
    QGroupBox *Frame2; // CHOOSE
    QRadioButton *Option1; // CREATENEW USER
    QRadioButton *Option2; // CHANGE PASSWORD
    QLabel *Label3;
    QLineEdit *Text5; // new name
    QLabel *Label1;
    QLineEdit *Text3; // new password
    QLabel *Label2;
    QLineEdit *Text4; // confirmation

protected:
    void load() override;
    void activated() override;
    bool keyPressOn(QWidget *control, QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void lockPanel();
    void administratorCheck();
    void matchCheck();
    void save();
    void modeChanged();

    QString m_footer; // RPTS_TY read by the last successful check
};
