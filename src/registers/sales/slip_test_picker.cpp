/*
 * Lets the user pick a test in the box TEXT2 or the list List1 and shows that test's bills. Key
 * presses of both widgets arrive in the event filter, where true ends the key and false lets it go
 * on to the type-ahead and the widget. A name is looked up in BNMK before it is taken; taking it
 * updates the session and the box and then runs FRMSLR::ITCAL_D. The typed text and the flag
 * SLR_TEST_PICKED are kept in the session, not in this object.
 */
#include "registers/sales/slip_test_picker.h"

#include "data/database.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "registers/sales/frmslr.h"
#include "ui/guarded.h"
#include "ui/type_ahead_picker.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

namespace {

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

SlipTestPicker::SlipTestPicker(FRMSLR &window) : QObject(&window), m_window(window)
{
    Session &s = window.context().session;
    auto search = TypeAheadPicker::Options::containing(s.SLR_TEST_TEXT, s.SLR_TEST_PREFIX);
    // The lambda reads m_search when it is called, not now, as the pointer is only set by the next
    // statement. After a last match at 4 it gives 5.
    search.downEntry = [this] { return m_search->lastMatch() + 1; };
    m_search = new TypeAheadPicker(window.TEXT2, window.List1, s, search);
    // Qt calls the filter installed last first. Installing this one after the type-ahead is made
    // puts it ahead of any filter that constructor installs, so Enter and Escape can be stopped
    // here.
    window.TEXT2->installEventFilter(this);
    window.List1->installEventFilter(this);
}

bool SlipTestPicker::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (watched == m_window.TEXT2)
        return boxKey(key);
    if (watched == m_window.List1 && isEnter(key)) {
        listEnter();
        return true;
    }
    return false;
}

bool SlipTestPicker::boxKey(QKeyEvent *event)
{
    Session &s = m_window.context().session;
    if (isEnter(event)) {
        boxEnter();
        return true;
    }
    switch (event->key()) {
    case Qt::Key_Escape: // a key no test holds: it only opens the list
        m_window.List1->show();
        return true;
    case Qt::Key_Down:
        m_window.List1->show();
        return false; // the type-ahead selects the test after the last match and moves into the list
    // The key is consumed, so F3 does nothing further in this box.
    case Qt::Key_F3:
        return true;
    default: {
        const QString text = event->text();
        // A printable character means the text is being changed, so the next Enter looks the test
        // up again. Backspace yields no printable text and leaves the flag as it is.
        if (!text.isEmpty() && text.at(0).isPrint())
            s.SLR_TEST_PICKED = false;
        return false;
    }
    }
}

void SlipTestPicker::boxEnter()
{
    Session &s = m_window.context().session;
    QLineEdit *box = m_window.TEXT2;
    paintBackground(box, FormBase::White);
    const bool empty = box->text().isEmpty();
    // With text in the box and the flag set, Enter does nothing. With an empty box, the first
    // Enter opens the list on its first row and sets the flag; a second Enter passes both checks
    // and looks up the selected entry.
    if (!empty && s.SLR_TEST_PICKED)
        return;
    if (empty && !s.SLR_TEST_PICKED) {
        m_window.List1->show();
        m_window.List1->setCurrentRow(0);
        s.SLR_TEST_PICKED = true;
        return;
    }
    // The selected entry comes before the typed text, which is tried only when the selection names
    // no test. If neither does, the box stays as it is.
    std::optional<QString> test = testNamed(selectedEntry());
    if (!test)
        test = testNamed(s.SLR_TEST_TEXT);
    if (test)
        take(*test);
}

void SlipTestPicker::listEnter()
{
    if (const std::optional<QString> test = testNamed(selectedEntry()))
        take(*test);
}

// The result is the name as BNMK stores it, not as it was passed in. It is empty when no row
// matches, and also when the query fails inside guarded, so callers treat both cases alike.
std::optional<QString> SlipTestPicker::testNamed(const QString &name)
{
    Context &c = m_window.context();
    std::optional<QString> test;
    guarded(c.messages, [&] {
        const QVariant found =
            c.databases.main().scalar(QStringLiteral("SELECT TEST_NAME FROM BNMK WHERE TEST_NAME = ?"), {name});
        if (!found.isNull())
            test = found.toString();
    });
    return test;
}

// The box must be written before ITCAL_D runs, because that method reads the test from TEXT2.
void SlipTestPicker::take(const QString &test)
{
    m_window.context().session.SLR_TEST_TEXT = test;
    m_window.TEXT2->setText(test);
    m_window.ITCAL_D();
}

QString SlipTestPicker::selectedEntry() const
{
    const QListWidgetItem *selected = m_window.List1->currentItem();
    return selected ? selected->text() : QString();
}
