#pragma once
#include "masters/windows/test_chooser_form.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QRadioButton;

// The descriptive-report chooser: the descriptive tests of the main database
// and " -EXIT". A chosen test that has report lines opens the general report
// window with its name in PICK_TEXT; one without lines opens nothing (its
// hot key shows its name). BILL, UTILITY, HISTOPATH, GENERAL and EXIT
// entries open their windows or close the chooser. A signature choice (at
// most one of the first four boxes) and a paper choice stay on this window.
class FRMRP_D : public TestChooserForm
{
    Q_OBJECT
public:
    explicit FRMRP_D(Context &context);

    QGroupBox *Frame1, *Frame2;
    QRadioButton *Option1, *Option2;
    QCheckBox *Check1, *Check2, *Check3, *Check4, *Check5, *Check6;

protected:
    Database &testsDatabase() override;
    void chooseTest(const QString &name, bool byKey) override;
    void load() override;

private:
    void buildChoices();
    // Checking one of the first four signature boxes clears the other three.
    void signatureChecked(QCheckBox *checked);
};
