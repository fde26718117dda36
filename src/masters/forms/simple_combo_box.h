#pragma once
#include <QWidget>

class QLineEdit;
class QListWidget;

// A combo box whose list stays open below its edit line. Choosing an entry,
// by the mouse or by the arrow keys in the line or the list, puts its text in
// the line and emits clicked(); typing in the line only edits the line.
class SimpleComboBox : public QWidget
{
    Q_OBJECT
public:
    explicit SimpleComboBox(QWidget *parent = nullptr);

    QLineEdit *edit() const { return m_edit; }
    QListWidget *list() const { return m_list; }

    // Empties the list and the line.
    void clear();
    void addItem(const QString &text);
    int count() const;
    QString itemText(int row) const;

signals:
    void clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void chosen(int row);

    QLineEdit *m_edit;
    QListWidget *m_list;
    bool m_filling = false;
};
