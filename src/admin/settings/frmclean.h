#pragma once
#include "ui/form_base.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Data clearing: empties the ticked tables of the main database, wholly or
// for a range of dates, after the person has confirmed what and which dates.
class FRMCLEAN : public FormBase
{
    Q_OBJECT
public:
    explicit FRMCLEAN(Context &context);

    QGroupBox *Frame1;     // "OPTION"
    QCheckBox *Check1;     // "DOCTOR DETAILS"
    QCheckBox *Check2;     // "BILL"
    QCheckBox *Check3;     // "PREVIOUS REPORT"
    QGroupBox *Frame2;     // "Privious Report"
    QRadioButton *Option1; // "TOTAL"
    QRadioButton *Option2; // "DATE WISE"
    QLabel *lbld1;
    QLineEdit *TXTDT1;     // from
    QLabel *lbld2;
    QLineEdit *TXTDT2;     // to
    QPushButton *Command2; // "CLEAR DATA"

protected:
    void load() override;

private:
    void showDates(bool shown);
    void Command2_Click();
};
