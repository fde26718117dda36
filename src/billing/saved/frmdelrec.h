#pragma once
#include "ui/form_base.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The record purge: deletes the bill lines, bill totals and saved report
// results of a range of days after a question, then closes. The boxes take
// the days as typed, day first.
class FRMDELREC : public FormBase
{
    Q_OBJECT
public:
    explicit FRMDELREC(Context &context);

    QLabel *Label5, *Label1;
    QLineEdit *TXTDT1, *txtdt2;
    QPushButton *Command1; // "DELETE RECORDS"

protected:
    void load() override;
    bool keyPressOn(QWidget *control, QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Command1_Click();
};
