#pragma once
#include "ui/form_base.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// The printer set-up: the report and bill printers chosen from the installed
// printers (or typed), saved in the settings row and its copies.
class FRMPRINTER : public FormBase
{
    Q_OBJECT
public:
    explicit FRMPRINTER(Context &context);

    QGroupBox *Frame1;     // "CHOOSE"
    QRadioButton *Option1; // "REPORT"
    QRadioButton *Option2; // "BILL"
    QLineEdit *TXT_KOT;    // report printer
    QLineEdit *TXT_BILL;   // bill printer
    QListWidget *List2;    // the installed printers
    QPushButton *Command1; // SAVE

protected:
    void load() override;
    bool keyPressOn(QWidget *control, QKeyEvent *event) override;

private:
    void Command1_Click();
};
