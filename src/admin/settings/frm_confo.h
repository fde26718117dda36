#pragma once
#include "ui/form_base.h"

#include <QHash>

class QLineEdit;
class QPushButton;

// The configuration window: the settings row in captioned boxes, saved by
// UPDATE where the settings load reads it, the running copies refreshed at
// once. Opening it only fills the boxes.
class FRM_CONFO : public FormBase
{
    Q_OBJECT
public:
    explicit FRM_CONFO(Context &context);

    QLineEdit *box(const QString &name) const { return m_boxes.value(name); }
    QPushButton *Command7; // UPDATE

protected:
    void load() override;
    bool keyPressOn(QWidget *control, QKeyEvent *event) override;

private:
    void build();
    void ES_CALL2();
    void Command7_Click();
    // The boxes' texts, by name.
    QHash<QString, QString> texts() const;

    QHash<QString, QLineEdit *> m_boxes;
    QHash<QString, QString> m_asStored; // the texts as loaded or last saved
};
