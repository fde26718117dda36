#pragma once
#include <QDate>
#include <QString>
#include <QTableWidget>
#include <optional>

class FormBase;
class QLineEdit;
struct Context;

// The grid of a report window that lists the bills of the day in its date
// box (MF2): reference, bill date and name, one line per bill. The cell the
// cursor enters turns red; the one it leaves turns white and aligns left and
// top. The headings show only over a list of bills. Arrow keys and a click
// pick a line; keys typed on the grid pick the line of exactly the
// reference typed, and no line while none has it (Backspace takes back the
// last key), so that Enter never hands over another patient's bill than the
// one typed.
class DayListGrid : public QTableWidget
{
public:
    // Set up as a control of its window: three columns, no cell edited.
    explicit DayListGrid(QWidget *parent);

    // Shows the grid and lists the bills of `day` in it: none for no day, or
    // when the database fails (which is told).
    void list(Context &context, const std::optional<QDate> &day);

    // Enter: the reference of the line picked (the cursor going to the
    // line's first column) into CUR_REF_NO and the window's reference box,
    // which takes the focus; leaving that box loads the bill. Where a
    // reference was typed that no line has, nothing is handed over and the
    // person is told that the day has no bill of it; nothing either when no
    // line is picked.
    void handOver(FormBase &window, QLineEdit *referenceBox);

    // A key typed: the reference typed so far takes it.
    void keyboardSearch(const QString &search) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    // The line of exactly the reference typed becomes the current one; no line where none has it.
    void pickTyped();

    QString m_typed;            // the keys typed since the list was filled or a line was picked otherwise
    std::optional<QDate> m_day; // the day listed
};
