/*
 * A test chooser: a search box over a list of the tests in the program-folder database. Keys
 * arrive in keyPressOn(), which passes a picked row to choose(); that puts the test's name in the
 * session and opens the window belonging to it. Function keys in the box lead to other windows
 * instead, and Escape there ends the program once confirmed.
 */
#include "masters/form1.h"

#include "data/database.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "masters/legacy_test_chooser.h"
#include "ui/message_service.h"
#include "ui/type_ahead_picker.h"
#include "ui/window_directory.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

Form1::Form1(Context &context) : FormBase(context, QStringLiteral("Form1"))
{
    setWindowTitle(QStringLiteral("Form1"));
    const int dpi = logicalDpiX();
    Label1 = new QLabel(QStringLiteral("TEST NAME"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // Positions are in twips, 1440 to the inch, so 240 comes to 16 pixels at 96 dpi.
    Label1->move(twipsToPixels(240, dpi), twipsToPixels(240, dpi));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twipsToPixels(240, dpi), twipsToPixels(720, dpi), twipsToPixels(6000, dpi), twipsToPixels(375, dpi));
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setProperty("noFocusPaint", true); // the list keeps its selected entry on focus
    List1->setGeometry(twipsToPixels(240, dpi), twipsToPixels(1320, dpi), twipsToPixels(6000, dpi),
                       twipsToPixels(7500, dpi));
    setTabOrder(Text1, List1);

    installConventions();
    new TypeAheadPicker(Text1, List1, context.session, 1);
    setPlacement({1, 100, 10000, 13000});
}

// A failed read is reported and leaves the entries empty, so the list is cleared rather than left
// with old tests, and the window stays usable.
void Form1::load()
{
    QStringList entries;
    try {
        // The chooser reads the tests of the program-folder database.
        entries = legacy_test_chooser::entries(context().databases.program());
    } catch (const DbError &error) {
        context().messages.failure(QStringLiteral("THE TEST LIST COULD NOT BE READ : %1").arg(error.message()),
                                   error.detail());
    }
    List1->clear();
    List1->addItems(entries);
    List1->setCurrentRow(0);
    Text1->setFocus(Qt::OtherFocusReason);
}

bool Form1::keyPressOn(QWidget *control, QKeyEvent *event)
{
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (control == List1) {
        // With no entries there is no current item, and choose() would dereference a null one.
        if (List1->count() == 0)
            return false;
        // Enter opens the test's window and leaves this one open; a typed character below closes
        // this one first.
        if (enter) {
            choose(List1->currentRow(), false);
            return true;
        }
        const QString typed = event->text();
        if (typed.isEmpty() || key == Qt::Key_Tab || key == Qt::Key_Backtab)
            return false; // arrows, paging and Tab are the list's and the window's
        QStringList entries;
        for (int i = 0; i < List1->count(); ++i)
            entries << List1->item(i)->text();
        context().session.PICK_TEXT = typed;
        // A character that matches no entry falls back to the first one.
        choose(legacy_test_chooser::entryOfKey(entries, typed).value_or(0), true);
        return true;
    }
    if (control != Text1)
        return false;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter in the box only makes the first entry current; no test is chosen yet.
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

// The row must exist, as its item is read unchecked. The name goes into the session before the
// window is shown, and a name with no window of its own ends the program.
void Form1::choose(int row, bool closing)
{
    List1->setCurrentRow(row);
    Session &s = context().session;
    s.PICK_TEXT = legacy_test_chooser::nameOf(List1->item(row)->text());
    const auto window = legacy_test_chooser::windowFor(s.PICK_TEXT);
    if (!window) {
        endProgram();
        return;
    }
    if (closing)
        closeAndShow(*window);
    else
        context().windows.show(*window);
}

// The form's context is still used after quitForm(), so the object has to outlive that call.
void Form1::closeAndShow(const QString &window)
{
    quitForm();
    context().windows.show(window);
}

// Closing the main frame ends the program.
void Form1::endProgram()
{
    // The main frame is found by its object name among the top-level widgets; if it is not there,
    // only this form closes.
    quitForm();
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("FRMMAIN"))
            top->close();
}
