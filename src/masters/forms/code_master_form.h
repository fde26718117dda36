#pragma once
#include "ui/form_base.h"

#include <functional>

class AmountBoxes;
class Database;
class QLabel;
class QLineEdit;
class QPushButton;

// A master of coded entries kept through a small form: it proposes the next
// free code, saves a new entry (refusing a name already stored), changes or
// deletes the entry under a code, fills the form when a code is typed, and
// takes an entry picked by name in the search pick-list.
class CodeMasterForm : public FormBase
{
    Q_OBJECT
public:
    QLineEdit *TXTCODE;
    QLineEdit *txtname;
    QList<QLabel *> labels; // Label1, Label2, ... beside the boxes, in order
    QPushButton *Command1; // SAVE
    QPushButton *Command2; // UPDATE
    QPushButton *Command3; // DELETE
    QPushButton *Command4; // EXIT
    QPushButton *Command5; // FIND

    // Empties the form for the next entry.
    void CLEAR_FIELDS();
    // Empties the name box only.
    void CLEAR_FIELDS1();
    // Puts the next free code into the code box.
    void BILLGEON();
    // Copies the row the search pick-list handed back into the boxes.
    virtual void FILLFIELDS() = 0;

    // Thrown by a member when a box does not hold what its column needs.
    struct EntryRefused
    {
        QString description;
    };

protected:
    struct Layout
    {
        QString name;
        QString caption;
        QString saved; // what an entry is, for the notice of a save: "<saved> <name> SAVED"
        QString codeLabel;
        QString nameLabel;
        struct Field
        {
            QString name;
            QString label;
            // A money or quantity box (ui/amount_boxes.h), so named when it
            // is refused; empty for a box of text.
            QString amountName = {};
        };
        QList<Field> fields; // further boxes after the name, in Enter order
        QString emptyCodeMessage;
        QString emptyNameMessage;
        QString duplicateMessage;
        QString findCaller;     // how the search pick-list knows this window
        int width = 0;          // twips
        int height = 0;
        bool nameFocusAfterSave = false; // else the code box
        bool codeFocusAfterChange = false;
    };

    CodeMasterForm(Context &context, const Layout &layout);

    // The further boxes, in the layout's order.
    QLineEdit *field(int index) const { return m_fields.at(index); }

    // What each member does with its table.
    virtual qint64 nextCode(Database &db) = 0;
    virtual bool nameStored(Database &db) = 0;
    virtual void insertEntry(Database &db) = 0;
    virtual bool updateEntry(Database &db) = 0; // false: no entry under the code
    virtual bool removeEntry(Database &db) = 0; // false: no entry under the code
    // Shows the entry under the typed code, or empties what CLEAR_FIELDS1 empties.
    virtual void showEntryOfCode(Database &db) = 0;
    // The member's own part of CLEAR_FIELDS.
    virtual void clearOwnFields() {}
    // The member's own part of the entry check, after code and name passed
    // and before the amount boxes are read.
    virtual void completeEntry() {}

    void load() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool CHECK_FIELDS();
    void saveClicked();
    void changeClicked(const std::function<bool(Database &)> &change, const QString &doneMessage);
    void findClicked();
    // Runs work on the main database; a failure or a refused entry is told as
    // "ERROR" and its description. True when the work completed.
    bool attempt(const std::function<void(Database &)> &work);

    Layout m_layout;
    QList<QLineEdit *> m_fields;
    AmountBoxes *m_amounts = nullptr; // the fields the layout marks as amounts
};
