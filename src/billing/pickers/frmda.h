#pragma once
#include "ui/form_base.h"

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;

// The doctor quick-add: stores one new referring doctor, name and title,
// without leaving the bill, then hands the doctor back to the doctor box of
// the window that opened it (CUR_DOCTOR, CUR_DR_NAME, and the percent 0 of a
// new doctor) and closes. F10 closes it without saving.
class FRMDA : public FormBase
{
    Q_OBJECT
public:
    explicit FRMDA(Context &context);

    // Opens the window for a doctor box; `handBack` runs once a doctor has
    // been stored and the window has closed.
    static void openFor(Context &context, std::function<void()> handBack);

    QLabel *Label1, *Label2;
    QLineEdit *TXTD, *txtsn;
    QListWidget *List1;

protected:
    void load() override;
    bool keyPressOn(QWidget *control, QKeyEvent *event) override;

private:
    void firstTitle(); // the first title ("  ") into the title box, the list focused
    void save();

    std::function<void()> m_handBack;
};
