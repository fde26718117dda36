#pragma once
#include <QObject>
#include <optional>

class FRMSLR;
class QKeyEvent;
class TypeAheadPicker;

// The order slips' test box TEXT2 over the test list List1. Typing selects
// the first test holding the typed text; Enter takes the selected test, or
// else the test of the typed text, writes its name into the box and shows
// its order-slip details at once. Enter on an empty box first opens the list
// on its first test; the next Enter takes that test. Enter on the list takes
// its entry.
class SlipTestPicker : public QObject
{
    Q_OBJECT
public:
    explicit SlipTestPicker(FRMSLR &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool boxKey(QKeyEvent *event);
    void boxEnter();
    void listEnter();
    // The test named `name` as stored; nothing when there is none (or the database failed).
    std::optional<QString> testNamed(const QString &name);
    void take(const QString &test);
    QString selectedEntry() const;

    FRMSLR &m_window;
    TypeAheadPicker *m_search;
};
