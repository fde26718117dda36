#pragma once
#include "ui/form_base.h"

class QLabel;
class QListWidget;

// The utilities menu: the maintenance, register and set-up windows and one
// entry per test, chosen with Enter or an entry's hot key.
class FRMUT : public FormBase
{
    Q_OBJECT
public:
    explicit FRMUT(Context &context);

    QListWidget *List1;
    QLabel *Label1;

protected:
    void load() override;
    bool keyPressOn(QWidget *control, QKeyEvent *event) override;

private:
    void choose(int row, bool byHotKey);
};
