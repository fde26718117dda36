#pragma once
#include <QObject>

class BillWindow;
class QKeyEvent;
class QSqlRecord;
class TypeAheadPicker;

// Tests onto the bill: the grid's box TEXT2 over the test-name column is the
// test entry box, whose typing selects the first entry of the test list
// List1 holding the typed text (the grid's first character: the first entry
// beginning with it); Enter adds the selected test as a bill line, Down moves
// into the list, where Enter adds the test found by name or else by code.
// On the other columns the box edits the cell: Enter writes it, and a
// quantity or rate works the line's amount out again.
// A line is priced by the window's rule (the billing window: by the patient
// type) and carries the doctor's percent; the window hears of each test taken.
class TestPicker : public QObject
{
    Q_OBJECT
public:
    explicit TestPicker(BillWindow &bill);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void boxOpened(const QString &typed);
    bool boxKey(QKeyEvent *event);
    void takeFromBox();
    void takeFromList();
    void commitCell();
    void abandon();
    // The cursor on to the next cell after an Enter: right, or to the next line.
    void moveOn();
    // True when every line holds a test; the person is told.
    bool refusedAsFull();
    // Writes the test as the line of the grid's current row.
    void writeLine(const QSqlRecord &test);
    // After a line: the grid focused on (row, test name), box and list put away.
    void backToGrid(int row);
    void closeBox();

    BillWindow &m_bill;
    TypeAheadPicker *m_search;
};
