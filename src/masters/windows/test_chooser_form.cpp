/*
 * Offers a list of test names and turns a pick into an opened window, an ended program or a call
 * to chooseTest. load fills the list, and keyPressOn splits the keys between the box, where they
 * act on the chooser itself, and the list, where listKey finds a row and choose acts on it. The
 * picked name goes into the session's PICK_TEXT before the chooser closes or another window opens,
 * so what opens next can read it there.
 */
#include "masters/windows/test_chooser_form.h"

#include "data/database.h"
#include "data/session.h"
#include "ui/message_service.h"
#include "ui/type_ahead_picker.h"
#include "ui/window_directory.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

// The rules are kept by reference and must outlive the chooser.
TestChooserForm::TestChooserForm(Context &context, const QString &name, const legacy_test_chooser::Rules &rules)
    : FormBase(context, name), m_rules(rules)
{
    Label1 = new QLabel(QStringLiteral("TEST NAME"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setProperty("noFocusPaint", true); // the list keeps its selected entry on focus
    setTabOrder(Text1, List1);
    m_search = new TypeAheadPicker(Text1, List1, context.session, 1);
}

void TestChooserForm::load()
{
    QStringList entries;
    try {
        entries = legacy_test_chooser::entries(testsDatabase(), m_rules);
    } catch (const DbError &error) {
        context().messages.failure(QStringLiteral("THE TEST LIST COULD NOT BE READ : %1").arg(error.message()),
                                   error.detail());
        // After a failed read the chooser still opens, with the closing entry alone, or with an
        // empty list if the rules name none.
        if (!m_rules.closingEntry.isEmpty())
            entries << m_rules.closingEntry;
    }
    List1->clear();
    List1->addItems(entries);
    List1->setCurrentRow(0);
    m_search->startOver();
    Text1->setFocus(Qt::OtherFocusReason);
}

bool TestChooserForm::keyPressOn(QWidget *control, QKeyEvent *event)
{
    if (control == List1)
        return listKey(event);
    if (control != Text1)
        return false;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (List1->count() > 0)
            List1->setCurrentRow(0);
        return true;
    case Qt::Key_Escape:
        if (context().messages.ask(QStringLiteral("EXIT")))
            endProgram();
        return true;
    case Qt::Key_F3: closeAndShow(QStringLiteral("FRMTEJ")); return true;
    case Qt::Key_F6: closeAndShow(QStringLiteral("FRMUT")); return true;
    case Qt::Key_F7: closeAndShow(QStringLiteral("FRMDR")); return true;
    default: return false;
    }
}

// Enter chooses the selected entry; any other typed key the first entry it
// begins, after closing the chooser.
bool TestChooserForm::listKey(QKeyEvent *event)
{
    // Keeps row 0 and entries.front() valid further down.
    if (List1->count() == 0)
        return false;
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (List1->currentRow() >= 0)
            choose(List1->currentRow(), false);
        return true;
    }
    const QString typed = event->text();
    // Tab carries a text of its own, so the test for an empty text alone would not let it through.
    if (typed.isEmpty() || key == Qt::Key_Tab || key == Qt::Key_Backtab)
        return false; // arrows, paging and Tab are the list's and the window's
    QStringList entries;
    for (int i = 0; i < List1->count(); ++i)
        entries << List1->item(i)->text();
    const std::optional<int> found = legacy_test_chooser::entryOfKey(entries, typed);
    // With unmatchedKeyChoosesFirst a key that begins no entry picks row 0; without it the code
    // below stores the first name and closes, but opens no window and does not call chooseTest.
    if (found || m_rules.unmatchedKeyChoosesFirst) {
        choose(found.value_or(0), true);
        return true;
    }
    List1->setCurrentRow(0);
    context().session.PICK_TEXT = legacy_test_chooser::nameOf(entries.front());
    quitForm();
    return true;
}

void TestChooserForm::choose(int row, bool byKey)
{
    List1->setCurrentRow(row);
    const QString name = legacy_test_chooser::nameOf(List1->item(row)->text());
    context().session.PICK_TEXT = name;
    // A pick by key closes here, ahead of the keyword lookup, so the test or window comes up after
    // the chooser has gone. After Enter the chooser is still open at this point, and a keyword's
    // enterCloses decides further down.
    if (byKey)
        quitForm();
    const legacy_test_chooser::Keyword *keyword = legacy_test_chooser::keywordOf(m_rules, name);
    if (!keyword) {
        chooseTest(name, byKey);
        return;
    }
    if (keyword->endsProgram) {
        endProgram();
        return;
    }
    if (keyword->enterCloses && !byKey)
        quitForm();
    if (!keyword->window.isEmpty())
        context().windows.show(keyword->window);
}

void TestChooserForm::closeAndShow(const QString &window)
{
    quitForm();
    context().windows.show(window);
}

// Closing the main frame ends the program.
void TestChooserForm::endProgram()
{
    // A pick by key has already closed the chooser, so it is not closed a second time.
    if (isVisible())
        quitForm();
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("FRMMAIN"))
            top->close();
}
