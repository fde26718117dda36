// A backup restored on another desk, as on a new machine after a disk
// failure: the backup's own settings say which databases come back, and
// where the next start finds them.
#include "admin/backup/frmrcp.h"
#include "backup_fixture.h"
#include "data/data_folder.h"
#include "data/database_roles.h"
#include "data/settings.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace backup_fixture;

namespace {

// The bills the desk on the data folder `folder` finds at its next start:
// its settings loaded as the main screen loads them, then its main database.
// A database that does not open is told in the test's log and gives none.
QList<qint64> billsAtNextStart(const QString &folder)
{
    Settings settings;
    DatabaseRoles databases(folder, settings);
    QList<qint64> bills;
    try {
        settings::load(databases.program(), settings, settings::CopiedBy::MainScreen);
        for (const QSqlRecord &row : databases.main().rows("SELECT BILL_NO FROM DSALE ORDER BY BILL_NO"))
            bills << row.value(0).toLongLong();
    } catch (const DbError &error) {
        qWarning().noquote() << error.message();
    }
    return bills;
}

// The only backup made in `folder`: the program database's file in the
// folder named after its moment.
QString madeIn(const QString &folder)
{
    const QStringList made = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return made.size() == 1 ? QDir(folder).filePath(made.at(0) + "/LABSTOR.db") : QString();
}

} // namespace

class NewDeskRestoreTest : public QObject
{
    Q_OBJECT

private slots:
    // A desk whose bills are in a main database of its own is backed up; a
    // new desk, on a fresh data folder, restores that backup.
    void aTwoDatabaseBackupOnANewDesk_data()
    {
        QTest::addColumn<QString>("named");   // the main database as D_DATA_FL names it: "name" or "path"
        QTest::addColumn<QString>("newDesk"); // "fresh", "own main", "no folder" or "no copy"
        QTest::addColumn<QString>("refusal"); // empty when it restores; %1 the backup's folder, %2 the shared one
        QTest::newRow("a name in the data folder") << "name" << "fresh" << "";
        QTest::newRow("a path of its own, the file lost") << "path" << "fresh" << "";
        QTest::newRow("the new desk's own main database") << "name" << "own main" << "";
        QTest::newRow("the main database's folder missing")
            << "path" << "no folder"
            << "THE FOLDER %2 OF THE MAIN DATABASE %2/MAIN.db DOES NOT EXIST ON THIS COMPUTER";
        QTest::newRow("the main database's copy missing")
            << "name" << "no copy" << "THE BACKUP'S SETTINGS NAME THE MAIN DATABASE MAIN.db, BUT ITS COPY %1/MAIN.db "
                                      "IS NOT BESIDE THE BACKUP";
    }
    void aTwoDatabaseBackupOnANewDesk()
    {
        QFETCH(QString, named);
        QFETCH(QString, newDesk);
        QFETCH(QString, refusal);
        auto shared = std::make_unique<QTemporaryDir>();
        const QString sharedPath = shared->path();
        const auto removeShared = qScopeGuard([&] { QDir(sharedPath).removeRecursively(); });
        QTemporaryDir backups;
        {
            TestContext old;
            old.session.LOGIN_TYPE = QStringLiteral("SUADM");
            separateMain(old, named == "name" ? QStringLiteral("MAIN.db") : QDir(sharedPath).filePath("MAIN.db"));
            for (int n = 1; n <= 3; ++n)
                saveBill(old.main(), n);
            QVERIFY(backUp(old, backups.path()));
        } // the old desk's disk is gone
        shared->remove();
        if (newDesk != "no folder")
            QVERIFY(QDir().mkpath(sharedPath));
        const QString source = madeIn(backups.path());
        QVERIFY(QFile::exists(QFileInfo(source).dir().filePath("MAIN.db")));
        if (newDesk == "no copy")
            QVERIFY(QFile::remove(QFileInfo(source).dir().filePath("MAIN.db")));

        TestContext t;
        t.session.LOGIN_TYPE = QStringLiteral("SUADM");
        if (newDesk == "own main") {
            separateMain(t, QStringLiteral("OWN.db"));
            saveBill(t.main(), 7);
        }
        t.program().run("UPDATE RPTSS SET D_COMP_NAME = ?", {QStringLiteral("NEW DESK")});
        restoreFrom(t, source);
        const QString mainHere = data_folder::locate(t.folder.path(), t.settings.D_DATA_FL);
        if (!refusal.isEmpty()) {
            refusal.replace("%1", QFileInfo(source).absolutePath()).replace("%2", sharedPath);
            QCOMPARE(t.messages.shown, QStringList{refusal + ": THE DATA IS NOT RESTORED"});
            QCOMPARE(companyName(programDatabase(t)), QStringLiteral("NEW DESK"));
            QCOMPARE(QDir(t.folder.path()).entryList({"*.restor*", "*.replaced-*"}, QDir::Files), QStringList{});
            return;
        }
        QCOMPARE(t.messages.shown, QStringList{"DATA RESTORED SUCCESSFULLY"});
        const QString mainFolder = named == "name" ? t.folder.path() : sharedPath;
        QCOMPARE(mainHere, QDir(mainFolder).filePath("MAIN.db"));
        QCOMPARE(billsIn(mainHere), (QList<qint64>{1, 2, 3}));
        QCOMPARE(billsAtNextStart(t.folder.path()), (QList<qint64>{1, 2, 3}));
        if (newDesk == "own main") // what the new desk had is left as it was
            QCOMPARE(billsIn(QDir(t.folder.path()).filePath("OWN.db")), QList<qint64>{7});
        QCOMPARE(QDir(t.folder.path()).entryList({"*.restor*"}, QDir::Files), QStringList{});
    }

    // A desk whose main database is on a server: the restore puts back the
    // program database and names the server database with its dump, which
    // is restored with pg_restore; a dump of another backup is refused.
    void aServerMainDatabaseIsNamedWithItsDump_data()
    {
        QTest::addColumn<bool>("dumpOfAnotherBackup");
        QTest::newRow("its own dump") << false;
        QTest::newRow("the dump of another backup") << true;
    }
    void aServerMainDatabaseIsNamedWithItsDump()
    {
        QFETCH(bool, dumpOfAnotherBackup);
        if (!test_databases::engines().contains("postgres"))
            QSKIP("no PostgreSQL server for this run");
        TestContext old("postgres");
        old.session.LOGIN_TYPE = QStringLiteral("SUADM");
        saveBill(old.main(), 7);
        QTemporaryDir first, second;
        QVERIFY(backUp(old, first.path()));
        const QString source = madeIn(first.path());
        const QStringList dumps = QFileInfo(source).dir().entryList({"*.dump"}, QDir::Files);
        QCOMPARE(dumps.size(), 1);
        const QString dump = QFileInfo(source).dir().filePath(dumps.at(0));
        if (dumpOfAnotherBackup) {
            saveBill(old.main(), 8);
            QVERIFY(backUp(old, second.path()));
            QVERIFY(QFile::remove(dump));
            QVERIFY(QFile::copy(QFileInfo(madeIn(second.path())).dir().filePath(dumps.at(0)), dump));
        }

        TestContext t;
        t.session.LOGIN_TYPE = QStringLiteral("SUADM");
        restoreFrom(t, source);
        if (dumpOfAnotherBackup) {
            QCOMPARE(t.messages.shown, QStringList{QStringLiteral("THE FILES %1 AND %2 ARE NOT OF ONE BACKUP: THE "
                                                                  "DATA IS NOT RESTORED")
                                                       .arg(source, dump)});
            return;
        }
        QCOMPARE(t.messages.shown,
                 QStringList{QStringLiteral("THE PROGRAM DATABASE IS RESTORED. THE MAIN DATABASE ON THE SERVER (%1) IS "
                                            "NOT RESTORED HERE: RESTORE IT WITH pg_restore FROM THE FILE %2.")
                                 .arg(old.settings.D_DATA_FL, dump)});
        QCOMPARE(t.settings.D_DATA_FL, old.settings.D_DATA_FL);
    }
};

PATHLAB_TEST(NewDeskRestoreTest)
#include "new_desk_restore_test.moc"
