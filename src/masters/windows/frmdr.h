#pragma once
#include "ui/form_base.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The pathologists' signature blocks: two doctors' name and designation
// lines, stored by UPDATE. QUIT, reached in any way, returns to the main screen.
class FRMDR : public FormBase
{
    Q_OBJECT
public:
    explicit FRMDR(Context &context);

    QLineEdit *TXTDR1, *DES1, *DES2, *DES3; // first block
    QLineEdit *TXTDR2, *DES11, *DES22, *DES33; // second block
    QLabel *Label1, *Label2, *Label3, *Label4;
    QPushButton *Command1; // UPDATE
    QPushButton *Command2; // QUIT

    // Stores both blocks; false when it failed (the person has been told).
    bool save();

protected:
    void load() override;
};
