#pragma once
#include "masters/forms/search_list.h"
#include "ui/form_base.h"

class QLabel;
class SimpleComboBox;

// The search pick-list: lists the names of the table of the window named in
// FIND_CALLER, each time it becomes active; choosing a name hands that row
// back to the window (FILLFIELDS) and hides the list. Escape hides it
// without a pick.
class FRMFIND : public FormBase
{
    Q_OBJECT
public:
    explicit FRMFIND(Context &context);

    QLabel *Label3;
    SimpleComboBox *CmbFind;

protected:
    void load() override;
    void activated() override;
    bool keyPressOn(QWidget *control, QKeyEvent *event) override;

private:
    void fill();
    void pick();

    // The rows listed, and whose they are; nothing after a pick or Escape.
    QList<search_list::Entry> m_entries;
    const search_list::Caller *m_listed = nullptr;
};
