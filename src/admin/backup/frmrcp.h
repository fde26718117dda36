#pragma once
#include "ui/form_base.h"

class FolderBrowser;
class QLineEdit;
class QPushButton;

// The restore window: after a question, the data of a checked backup takes
// the place of the data in use, which is kept beside it; the settings are
// read again. It refuses while another window of the program holds data.
class FRMRCP : public FormBase
{
    Q_OBJECT
public:
    explicit FRMRCP(Context &context);

    QLineEdit *TXTPI;      // the backup file's path
    FolderBrowser *folders;
    QPushButton *Command1; // START  RESTORATION

protected:
    void load() override;
    bool keyPressOn(QWidget *control, QKeyEvent *event) override;

private:
    QStringList windowsHoldingData() const;
    void Command1_Click();
};
