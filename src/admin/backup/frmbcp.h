#pragma once
#include "ui/form_base.h"

class FolderBrowser;
class QLineEdit;
class QPushButton;

// The backup window: a checked copy of the databases written as a new backup
// named after its moment in the folder the path box names (or to the file it
// names); the location can be kept in the settings.
class FRMBCP : public FormBase
{
    Q_OBJECT
public:
    explicit FRMBCP(Context &context);

    QLineEdit *TXTPI;      // the backup file's path
    FolderBrowser *folders;
    QPushButton *Command1; // START  BACKUP
    QPushButton *Command2; // SAVE BACKUP LOCATION

protected:
    void load() override;

private:
    void Command1_Click();
    void Command2_Click();
};
