/*
 * Opens the administrator's windows for tests and reads back what they stored. open registers the
 * windows in the context's directory when the name is not known there, then shows the one asked
 * for, which is null when no such window exists.
 */
#include "admin_fixture.h"

#include "admin/settings/frm_confo.h"
#include "admin/backup/frmbcp.h"
#include "admin/settings/frmclean.h"
#include "admin/settings/frmprinter.h"
#include "admin/backup/frmrcp.h"
#include "admin/settings/frmsadm.h"
#include "admin/settings/frmsms.h"
#include "data/database.h"
#include "ui/form_base.h"

#include <QApplication>
#include <QTest>

namespace admin_fixture {

template <typename Window>
static void add(WindowDirectory &windows, const char *name)
{
    windows.add(QString::fromLatin1(name), WindowDirectory::Kind::TopLevel,
                [](Context &context) { return new Window(context); });
}

static void registerAdminWindows(WindowDirectory &windows)
{
    add<FRM_CONFO>(windows, "FRM_CONFO");
    add<FRMSADM>(windows, "FRMSADM");
    add<FRMPRINTER>(windows, "FRMPRINTER");
    add<FRMSMS>(windows, "FRMSMS");
    add<FRMCLEAN>(windows, "FRMCLEAN");
    add<FRMBCP>(windows, "FRMBCP");
    add<FRMRCP>(windows, "FRMRCP");
}

FormBase *open(TestContext &t, const QString &name)
{
    if (!t.windows.has(name))
        registerAdminWindows(t.windows);
    FormBase *window = t.windows.show(name);
    // Focus inside the window depends on its being the active one.
    if (window)
        QApplication::setActiveWindow(window);
    return window;
}

QVariant storedSetting(const QString &location, const QString &column)
{
    // A Database of its own is opened, so a value that only the window holds is not seen.
    Database other(location, QStringLiteral("other desk"));
    // A column name cannot be a bound parameter, so it goes into the SQL text.
    return other.scalar(QStringLiteral("SELECT %1 FROM RPTSS").arg(column));
}

} // namespace admin_fixture
