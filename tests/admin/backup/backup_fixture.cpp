/*
 * Prepares a desk's databases and drives the backup and restore windows as a person would, by
 * typing a path and clicking. SeparateMainDesk splits the main database off first; backUp and
 * restoreFrom then open their windows through admin_fixture. Results are read back through
 * separate Database objects, so a check does not go through the desk's own connection.
 */
#include "backup_fixture.h"

#include "admin/admin_fixture.h"
#include "admin/backup/frmbcp.h"
#include "admin/backup/frmrcp.h"
#include "data/data_folder.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace backup_fixture {

void saveBill(Database &db, int number)
{
    db.run("INSERT INTO DSALE (BILL_NO, BILL_DT, name) VALUES (?, ?, ?)",
           {number, QStringLiteral("2024-03-01"), QStringLiteral("PATIENT %1").arg(number)});
}

QList<qint64> billsIn(const QString &location)
{
    Database db(location, QStringLiteral("reader"));
    QList<qint64> numbers;
    for (const QSqlRecord &row : db.rows("SELECT BILL_NO FROM DSALE ORDER BY BILL_NO"))
        numbers << row.value(0).toLongLong();
    return numbers;
}

QString companyName(const QString &location)
{
    Database other(location, QStringLiteral("other desk"));
    return other.scalar(QStringLiteral("SELECT D_COMP_NAME FROM RPTSS")).toString();
}

QString programDatabase(TestContext &t)
{
    return data_folder::programDatabase(t.folder.path());
}

QString separateMain(TestContext &t, const QString &name)
{
    QFile(data_folder::locate(t.folder.path(), name)).open(QIODevice::WriteOnly);
    // The name goes both into the settings row and into t.settings, so that the stored and the
    // loaded setting agree before t.main() is asked for its location.
    t.program().run("UPDATE RPTSS SET D_DATA_FL = ?", {name});
    t.settings.D_DATA_FL = name;
    return t.main().location();
}

QStringList keptFiles(const QString &folder)
{
    return QDir(folder).entryList({"*.replaced-*"}, QDir::Files);
}

SeparateMainDesk::SeparateMainDesk()
{
    t.session.LOGIN_TYPE = QStringLiteral("SUADM");
    main = separateMain(t);
}

bool backUp(TestContext &t, const QString &target)
{
    auto *w = qobject_cast<FRMBCP *>(admin_fixture::open(t, "FRMBCP"));
    admin_fixture::typeOver(w->TXTPI, target);
    w->Command1->click();
    return t.messages.shown.contains("DATA BACKUP TAKEN SUCCESSFULLY") && !w->isVisible();
}

FRMRCP *restoreFrom(TestContext &t, const QString &source, bool yes)
{
    auto *w = qobject_cast<FRMRCP *>(admin_fixture::open(t, "FRMRCP"));
    admin_fixture::typeOver(w->TXTPI, source);
    // The answer is given before the click, because the question comes up while click is still
    // running.
    t.messages.answer(yes);
    w->Command1->click();
    return w;
}

} // namespace backup_fixture
