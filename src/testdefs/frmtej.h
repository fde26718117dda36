#pragma once
#include "ui/form_base.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The test-details window: its only button adds the reserve lines (TSDT1)
// of the code in its box to the report lines (TSDT) at once.
class FRMTEJ : public FormBase
{
    Q_OBJECT
public:
    explicit FRMTEJ(Context &context);

    QLabel *Label1, *Label2;
    QLineEdit *TCODE, *text2;
    QPushButton *Command1;
    QTableWidget *MF3;

private:
    void copyReserveLines();
};
