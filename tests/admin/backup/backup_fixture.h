#pragma once
#include "support/test_context.h"

#include <QList>
#include <QString>

class FRMRCP;

// What the tests of the backup and restore windows share: a desk's bills and
// settings, backups taken and restored through the windows.
namespace backup_fixture {

// Stores the totals row of bill `number`.
void saveBill(Database &db, int number);
// The bill numbers the database at `location` holds, in order.
QList<qint64> billsIn(const QString &location);
// The laboratory name the settings row at `location` holds.
QString companyName(const QString &location);

QString programDatabase(TestContext &t);
// The files in `folder` that keep data a restore replaced.
QStringList keptFiles(const QString &folder);
// Makes the main database a file of its own, `name` beside the program
// database (D_DATA_FL names it as it stands); its location.
QString separateMain(TestContext &t, const QString &name = QStringLiteral("MAIN.db"));

// The super administrator's desk whose main database is the file MAIN.db of
// its own (separateMain).
struct SeparateMainDesk
{
    SeparateMainDesk();
    TestContext t;
    QString main; // its location
};

// Takes a backup to `target` through the backup window; whether it said so and closed.
bool backUp(TestContext &t, const QString &target);
// Restores from `source` through the restore window, answering its question `yes`.
FRMRCP *restoreFrom(TestContext &t, const QString &source, bool yes = true);

} // namespace backup_fixture
