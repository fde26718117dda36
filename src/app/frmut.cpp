/*
 * Fills a list with the entries that utilities_menu builds and carries out the one picked. load()
 * rebuilds the list from TNMK, the settings and the login type; keyPressOn() turns a key into a
 * row; choose() turns the row's text into a name, keeps it in the session's PICK_TEXT and lets
 * dispatch() decide what opens. The entry's text is the only link between the list and the action,
 * so its two-character prefix must stay the same on both sides.
 */
#include "app/frmut.h"

#include "app/utilities_menu.h"
#include "data/database.h"
#include "data/database_roles.h"
#include "data/session.h"
#include "data/settings.h"
#include "ui/message_service.h"
#include "ui/window_directory.h"
#include "ui/twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QSqlRecord>

FRMUT::FRMUT(Context &context) : FormBase(context, QStringLiteral("FRMUT"))
{
    setWindowTitle(QStringLiteral("UTILITIES"));
    paintWindowBack(this, QColor(128, 128, 255));

    Label1 = new QLabel(QStringLiteral("TEST NAME"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->move(twipsToPixels(600, logicalDpiX()), twipsToPixels(120, logicalDpiY()));

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    QFont listFont = List1->font();
    listFont.setPointSize(12);
    List1->setFont(listFont);
    placeTwips(List1, 2760, 600, 3615, 8460);
    // Set before installConventions(), so the property is already there when the conventions are
    // installed.
    List1->setProperty("noFocusPaint", true); // the menu keeps its current entry on focus

    installConventions();
    setPlacement({1, 100, 10000, 12000});
    setHome([this] { this->context().windows.show(QStringLiteral("FRMI")); });
}

void FRMUT::load()
{
    Context &c = context();
    QList<utilities_menu::TestEntry> tests;
    try {
        const auto rows = c.databases.main().rows(QStringLiteral("SELECT AKEY, TEST_NAME FROM TNMK ORDER BY T_CODE"));
        for (const QSqlRecord &row : rows)
            tests.append({row.value(0).toString(), row.value(1).toString()});
    } catch (const DbError &error) {
        // The read failed before the loop began, so tests is empty and the menu still opens with
        // its fixed entries.
        c.messages.failure(QStringLiteral("THE TEST LIST COULD NOT BE READ: %1").arg(error.message()), error.detail());
    }
    List1->clear();
    List1->addItems(utilities_menu::entries(c.settings, c.session.LOGIN_TYPE, tests));
    // Row 0 exists even without tests, because entries() adds its first two lines unconditionally.
    List1->setCurrentRow(0);
    List1->setFocus();
}

bool FRMUT::keyPressOn(QWidget *control, QKeyEvent *event)
{
    if (control != List1)
        return false;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        choose(List1->currentRow(), false);
        return true;
    }
    // Escape and Ctrl+F4 leave the menu for the main screen.
    if (event->key() == Qt::Key_Escape || (event->key() == Qt::Key_F4 && event->modifiers() & Qt::ControlModifier)) {
        quitForm();
        return true;
    }
    const QString key = event->text();
    if (key.isEmpty() || !key.at(0).isPrint())
        return false; // arrows and paging move through the list by themselves
    QStringList entries;
    for (int i = 0; i < List1->count(); ++i)
        entries << List1->item(i)->text();
    // Only the first matching entry is found, and it is carried out at once, with no Enter needed.
    if (const auto row = utilities_menu::hotKeyEntry(entries, key)) {
        List1->setCurrentRow(*row);
        choose(*row, true);
    }
    return true; // a key that starts no entry does nothing
}

void FRMUT::choose(int row, bool byHotKey)
{
    // currentRow() is -1 when the list has no current entry.
    if (row < 0 || row >= List1->count())
        return;
    Context &c = context();
    // The name is copied out of the list before quitForm(), and nothing after that call reads the
    // list again.
    const QString name = utilities_menu::nameOf(List1->item(row)->text());
    // Stored ahead of dispatch(), so a window opened below finds the chosen name already in the
    // session.
    c.session.PICK_TEXT = name;
    quitForm();
    const auto action = utilities_menu::dispatch(name, c.settings, c.session.LOGIN_TYPE,
                                                 byHotKey ? utilities_menu::Chosen::HotKey : utilities_menu::Chosen::Enter);
    switch (action.kind) {
    case utilities_menu::Action::Kind::Open:
        c.windows.show(action.window);
        break;
    case utilities_menu::Action::Kind::Refuse:
        c.messages.inform(action.message);
        break;
    case utilities_menu::Action::Kind::Nothing:
        break;
    }
}
