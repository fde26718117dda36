#pragma once
#include "ui/form_base.h"

class QLineEdit;
class QListWidget;
class QPushButton;

// Bulk SMS: one message to the ticked patients' numbers, in one request
// through the SMS gateway the settings name.
class FRMSMS : public FormBase
{
    Q_OBJECT
public:
    explicit FRMSMS(Context &context);

    QLineEdit *TXTF;       // FROM row
    QLineEdit *TXTTO;      // TO row
    QLineEdit *TXT_FNT;    // language
    QListWidget *FN_LIST;  // ENGLISH, HINDI
    QLineEdit *TXT_MSG;    // the message
    QPushButton *Command3; // CLEAR MESSAGE BOX
    QPushButton *Command1; // SEND
    QListWidget *List1;    // the recipients, ticked or not
    QPushButton *Command4; // SELECT ALL

protected:
    void load() override;
    bool keyPressOn(QWidget *control, QKeyEvent *event) override;

private:
    void Command1_Click();
    void Command4_Click();
    void applyLanguage();
};
