#pragma once
#include "ui/form_base.h"
#include "ui/hand_back.h"

class QLabel;
class QLineEdit;
class QListWidget;

// The doctor quick-add: stores one new referring doctor, name and title,
// without leaving the bill, closes, and hands the doctor to the doctor box of
// the window that opened it, and to no other (a new doctor's percent is 0).
// F10 closes it without saving; an empty name stores and hands back nothing.
class FRMDA : public FormBase
{
    Q_OBJECT
public:
    explicit FRMDA(Context &context);

    // A doctor just stored: as the doctor box shows it (the title without its
    // trailing blanks, one blank and the name as typed), and the stored name.
    struct AddedDoctor
    {
        QString shown;
        QString name;
    };
    // Opens the window for a doctor box; `receiver` gets the doctor once it
    // has been stored and the window has closed.
    static void openFor(Context &context, HandBack<AddedDoctor>::Receiver receiver);

    QLabel *Label1, *Label2;
    QLineEdit *TXTD, *txtsn;
    QListWidget *List1;

protected:
    void load() override;
    bool keyPressOn(QWidget *control, QKeyEvent *event) override;

private:
    void firstTitle(); // the first title ("  ") into the title box, the list focused
    void save();

    HandBack<AddedDoctor> m_handBack;
};
