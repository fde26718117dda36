#pragma once
#include <QObject>

class FRMBILL;

// The test group box TXTGP over the group list List6: choosing a group fills
// the test list List1 with that group's tests only and gives the bill grid
// the focus. Typing selects the group that begins with the typed text; Enter
// takes the group selected in the list (on an empty box it first opens the
// list); the group list itself also takes its selected group with Enter.
class GroupPicker : public QObject
{
    Q_OBJECT
public:
    explicit GroupPicker(FRMBILL &bill);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void enterInBox();
    void takeFromList();
    QString selectedGroup() const;
    // Fills the test list with the group's tests; true when there are any.
    bool loadGroup(const QString &group);

    FRMBILL &m_bill;
};
