#pragma once
#include "billing/pickers/frmda.h"
#include "ui/type_ahead_picker.h"

#include <QObject>

class FormBase;
class QKeyEvent;
class QLineEdit;
class QListWidget;
struct Context;

// A doctor box over its list of doctor names, as every doctor picker has
// them: typing searches the list as the picker's type-ahead options say,
// every other key in the box and on the list goes to the picker's own
// handlers first, and the doctor quick-add hands a new doctor back into the box.
class DoctorBox : public QObject
{
    Q_OBJECT
public:
    DoctorBox(FormBase &window, QLineEdit *box, QListWidget *list, const TypeAheadPicker::Options &search);

    FormBase &window() const { return m_window; }
    Context &context() const;
    QLineEdit *box() const { return m_box; }
    QListWidget *list() const { return m_list; }
    // The box's type-ahead search over the list.
    const TypeAheadPicker &search() const { return *m_search; }

    // The list's selected entry; empty when none is selected.
    QString selectedEntry() const;
    // Opens the doctor quick-add. Once a doctor is stored the window comes
    // forward with the doctor taken into the box, the list hidden, and
    // `returnTo` taking the focus.
    void openQuickAdd(QWidget *returnTo);

protected:
    // A doctor the quick-add stored, for this box.
    virtual void takeAdded(const FRMDA::AddedDoctor &added) = 0;
    // A key pressed in the box or on the list; true when the picker took it.
    virtual bool boxKey(QKeyEvent *event) = 0;
    virtual bool listKey(QKeyEvent *event) = 0;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FormBase &m_window;
    QLineEdit *m_box;
    QListWidget *m_list;
    TypeAheadPicker *m_search;
};
