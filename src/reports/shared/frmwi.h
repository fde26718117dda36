#pragma once
#include "reports/shared/pick_values.h"
#include "ui/form_base.h"

#include <functional>

class GridCellEditor;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class TypeAheadPicker;

// The value pick list: the stored values of one list (GRID_TEXT[4] names it
// when the window opens) for the result cell the person started to type in.
// A value is picked by typing its first letters or moving in the list and
// pressing Enter, added with F3, or the whole list edited with F7. The value
// goes back through the pick-list values of the Session (GRID_TEXT[3],
// WI_PICKED, LIST_PICKED), all in place before `listClosed` is emitted; the
// window then closes and is made afresh at its next opening.
class FRMWI : public FormBase
{
    Q_OBJECT
public:
    explicit FRMWI(Context &context);

    // Opens the list for the line a grid typed on (the caller has set
    // GRID_TEXT and WI_TEXT); `closed` runs, with listClosed's answer, when it
    // closes. A list open already is filled again for the new line, and the
    // earlier caller hears nothing of it.
    static void openFor(Context &context, QObject *receiver, std::function<void(bool valueSet)> closed);

    QString listKey() const { return m_key; }

    // F7: the edit grid filled with the list's rows.
    void UCL();

    QLabel *LBLWI;
    QLineEdit *txtwi;  // the add box
    QLineEdit *txtwis; // the search box
    QListWidget *LISTWI;
    QPushButton *Command2, *Command3; // SAVE, QUIT
    QTableWidget *MF4;
    QLineEdit *TEXT2;

signals:
    // The window closed; `valueSet`: it closed handing a value back that
    // this opening set in GRID_TEXT[3] (a preselection, a pick or an added
    // value), not by its frame.
    void listClosed(bool valueSet);

protected:
    void load() override;
    bool keyPressOn(QWidget *control, QKeyEvent *event) override;

private:
    void fillList(const QStringList &values);
    void preselect();
    void searchEntered();
    void listEntered();
    void addEntered();
    void openAddBox();
    void openEditGrid();
    void Command2_Click(); // SAVE
    void handBack(const QString &value, bool fromList);

    QString m_key; // the list key, fixed when the window opens
    // The search box's text and its part accepted last: the window's own,
    // starting from the character the line's grid handed over (WI_TEXT).
    QString m_typed;
    QString m_typedPrefix;
    qint16 m_typedMatch = 0; // the list position the search text selected last
    QList<pick_values::Row> m_stored; // the edit grid's rows as last read or stored
    bool m_valueSet = false;   // GRID_TEXT[3] set by this opening
    bool m_handedBack = false; // closed by a hand-back, not by its frame
    GridCellEditor *m_editor = nullptr;
    TypeAheadPicker *m_search = nullptr;
};
