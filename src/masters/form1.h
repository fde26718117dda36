#pragma once
#include "ui/form_base.h"

class QLabel;
class QLineEdit;
class QListWidget;

// The older test chooser: every test as access key and name, chosen in the
// list (Enter, or a key that picks the first entry it begins) or through the
// type-ahead box above it. A chosen test opens the laboratory report window
// with its name in PICK_TEXT; UTILITY, HISTOPATH, GENERAL and EXIT entries
// open the utilities menu, the histopathology and general report windows, or
// end the program.
class Form1 : public FormBase
{
    Q_OBJECT
public:
    explicit Form1(Context &context);

    QLabel *Label1;
    QLineEdit *Text1;
    QListWidget *List1;

protected:
    void load() override;
    bool keyPressOn(QWidget *control, QKeyEvent *event) override;

private:
    // Hands the entry on and opens its window; `closing` closes this window first.
    void choose(int row, bool closing);
    void closeAndShow(const QString &window);
    void endProgram();
};
