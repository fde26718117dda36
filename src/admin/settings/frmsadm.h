#pragma once
#include "ui/form_base.h"

#include <QHash>

class QLineEdit;
class QPushButton;

// The super-administrator settings: the database paths and the switches the
// configuration window does not hold, in the settings row the settings load
// reads. What it saves takes effect at the next load of the main screen.
class FRMSADM : public FormBase
{
    Q_OBJECT
public:
    explicit FRMSADM(Context &context);

    QLineEdit *box(const QString &name) const { return m_boxes.value(name); }
    QPushButton *Command7; // UPDATE

protected:
    void load() override;

private:
    void Command7_Click();
    // The column values from the boxes, or nothing when a box is refused
    // (the person has been told which).
    std::optional<std::vector<std::pair<QString, QVariant>>> readBoxes();

    QHash<QString, QLineEdit *> m_boxes;
};
