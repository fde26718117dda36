#include "masters/windows/form1.h"

#include "data/database_roles.h"
#include "ui/window_directory.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

Form1::Form1(Context &context) : TestChooserForm(context, QStringLiteral("Form1"), legacy_test_chooser::olderChooser())
{
    setWindowTitle(QStringLiteral("Form1"));
    const int dpi = logicalDpiX();
    Label1->move(twipsToPixels(240, dpi), twipsToPixels(240, dpi));
    Text1->setGeometry(twipsToPixels(240, dpi), twipsToPixels(720, dpi), twipsToPixels(6000, dpi), twipsToPixels(375, dpi));
    List1->setGeometry(twipsToPixels(240, dpi), twipsToPixels(1320, dpi), twipsToPixels(6000, dpi),
                       twipsToPixels(7500, dpi));
    installConventions();
    setPlacement({1, 100, 10000, 13000});
}

// The chooser reads the tests of the program-folder database.
Database &Form1::testsDatabase()
{
    return context().databases.program();
}

void Form1::chooseTest(const QString &, bool)
{
    context().windows.show(QStringLiteral("FRMRP"));
}
