#pragma once
#include "masters/windows/test_chooser_form.h"

// The older test chooser: every test of the program-folder database as
// access key and name. A chosen test opens the laboratory report window with
// its name in PICK_TEXT; UTILITY, HISTOPATH, GENERAL and EXIT entries open
// the utilities menu, the histopathology and general report windows, or end
// the program. A key that no entry begins chooses the first entry.
class Form1 : public TestChooserForm
{
    Q_OBJECT
public:
    explicit Form1(Context &context);

protected:
    Database &testsDatabase() override;
    void chooseTest(const QString &name, bool byKey) override;
};
