#pragma once
#include "masters/lists/legacy_test_chooser.h"
#include "ui/form_base.h"

class Database;
class QLabel;
class QLineEdit;
class QListWidget;
class TypeAheadPicker;

// What the test choosers share: the caption "TEST NAME", the type-ahead box
// over the list of tests (Enter in it selects the first entry; F3, F6 and F7
// close the chooser and open the test details, the utilities list and the
// pathologist details; Escape asks "EXIT" before ending the program), and the
// list, where Enter chooses the selected entry and any other key the first
// entry it begins (closing the chooser). The typing in the box is the
// chooser's own and starts afresh each time it opens; the chosen entry's name
// goes into PICK_TEXT at the pick, for the window it opens. A keyword of the
// rules opens its window, any other name is a test, which the chooser itself
// takes on.
class TestChooserForm : public FormBase
{
    Q_OBJECT
public:
    QLabel *Label1;
    QLineEdit *Text1;
    QListWidget *List1;

protected:
    TestChooserForm(Context &context, const QString &name, const legacy_test_chooser::Rules &rules);

    // The database the tests are listed from.
    virtual Database &testsDatabase() = 0;
    // A test was chosen (its name is in PICK_TEXT): `byKey` when a key typed
    // on the list chose it, which has closed the chooser.
    virtual void chooseTest(const QString &name, bool byKey) = 0;

    void load() override;
    bool keyPressOn(QWidget *control, QKeyEvent *event) override;

private:
    bool listKey(QKeyEvent *event);
    void choose(int row, bool byKey);
    void closeAndShow(const QString &window);
    void endProgram();

    const legacy_test_chooser::Rules &m_rules;
    TypeAheadPicker *m_search;
};
