/*
 * Drives the backup and restore forms as a user does, by typing a path and clicking, then judges
 * the outcome by the messages shown and by the bills read back from the database files. Bills
 * saved after a backup are the marker: they are missing once a restore has gone through and still
 * there when it was refused. Except in the server test, the main and the program database are one
 * file, so bills saved through t.main() are looked for in programDatabase(t).
 */
#include "admin/frmbcp.h"
#include "admin/frmrcp.h"
#include "admin_fixture.h"
#include "data/data_folder.h"
#include "support/desks.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

void saveBill(Database &db, int number)
{
    db.run("INSERT INTO DSALE (BILL_NO, BILL_DT, name) VALUES (?, ?, ?)",
           {number, QStringLiteral("2024-03-01"), QStringLiteral("PATIENT %1").arg(number)});
}

// Opens a connection of its own on the file, so it sees what has been committed there and not what
// the desk under test holds in memory. It works equally on the live file, a backup and a kept
// file.
QList<qint64> billsIn(const QString &location)
{
    Database db(location, QStringLiteral("reader"));
    QList<qint64> numbers;
    for (const QSqlRecord &row : db.rows("SELECT BILL_NO FROM DSALE ORDER BY BILL_NO"))
        numbers << row.value(0).toLongLong();
    return numbers;
}

// SQLite answers the single word "ok" for a sound file, and otherwise a description of the damage.
QString integrityOf(const QString &location)
{
    Database db(location, QStringLiteral("reader"));
    return db.scalar("PRAGMA integrity_check").toString();
}

QStringList keptFiles(const QString &folder)
{
    return QDir(folder).entryList({"LABSTOR.db.replaced-*"}, QDir::Files);
}

} // namespace

class BackupRestoreTest : public QObject
{
    Q_OBJECT

    static QString programDatabase(TestContext &t) { return data_folder::programDatabase(t.folder.path()); }


    // Success needs both the message and a closed form. The messages are not cleared here, so a
    // test that counts those of a later step clears them itself after the backup.
    static bool backUp(TestContext &t, const QString &target)
    {
        auto *w = qobject_cast<FRMBCP *>(admin_fixture::open(t, "FRMBCP"));
        admin_fixture::typeOver(w->TXTPI, target);
        w->Command1->click();
        return t.messages.shown.contains("DATA BACKUP TAKEN SUCCESSFULLY") && !w->isVisible();
    }

    // The answer is set before the click because the question comes up while the click is being
    // handled. The form is returned so that a test can check whether it closed (restored) or
    // stayed open (refused or declined).
    static FRMRCP *restoreFrom(TestContext &t, const QString &source, bool yes = true)
    {
        auto *w = qobject_cast<FRMRCP *>(admin_fixture::open(t, "FRMRCP"));
        admin_fixture::typeOver(w->TXTPI, source);
        t.messages.answer(yes);
        w->Command1->click();
        return w;
    }

private slots:
    // A backup taken while another desk saves holds every bill saved before
    // it; restored, the database holds exactly those bills again.
    void backupWhileAnotherDeskSavesThenRestore()
    {
        TestContext t;
        t.session.LOGIN_TYPE = QStringLiteral("SUADM");
        for (int n = 1; n <= 3; ++n)
            saveBill(t.main(), n);
        QTemporaryDir backups;
        const QString target = QDir(backups.path()).filePath("LABSTOR.db");
        bool taken = false;
        // The other desk writes bill 4 while the backup runs. The backup must hold 1 to 3 without
        // it, and the live file all four, so neither desk spoils the other's work. An empty result
        // means that the other desk had no trouble.
        const QString otherDesk = desks::whileAnotherDeskWrites(
            programDatabase(t), [](Database &db) { saveBill(db, 4); }, [&] { taken = backUp(t, target); });
        QVERIFY2(otherDesk.isEmpty(), qPrintable(otherDesk));
        QVERIFY2(taken, qPrintable(t.messages.shown.join(" | ")));
        QCOMPARE(integrityOf(target), QStringLiteral("ok"));
        QCOMPARE(billsIn(target), (QList<qint64>{1, 2, 3}));
        QCOMPARE(billsIn(programDatabase(t)), (QList<qint64>{1, 2, 3, 4}));
        QVERIFY(!QFile::exists(target + ".part"));

        // A setting changed after the backup comes back with the restore.
        const QString nameInBackup = t.settings.D_COMP_NAME;
        // The name is changed in the database and in the loaded settings alike. The old name can
        // then return to t.settings only if the restore loads the settings again from the restored
        // database.
        t.main().run("UPDATE RPTSS SET D_COMP_NAME = ?", {QStringLiteral("CHANGED LATER")});
        t.settings.D_COMP_NAME = QStringLiteral("CHANGED LATER");
        t.messages.shown.clear();
        FRMRCP *w = restoreFrom(t, target);
        // The questions are not cleared after the backup, so a count of one also shows that the
        // backup asked nothing.
        QCOMPARE(t.messages.questions.size(), 1);
        QCOMPARE(t.messages.shown, QStringList{"DATA RESTORED SUCCESSFULLY"});
        QVERIFY(!w->isVisible());
        QCOMPARE(billsIn(programDatabase(t)), (QList<qint64>{1, 2, 3}));
        QCOMPARE(integrityOf(programDatabase(t)), QStringLiteral("ok"));
        QCOMPARE(t.settings.D_COMP_NAME, nameInBackup);
        // The replaced data is kept beside the live file.
        const QStringList kept = keptFiles(t.folder.path());
        QCOMPARE(kept.size(), 1);
        // Bill 4 was saved after the backup, so the kept file is now the one place that still has
        // it.
        QCOMPARE(billsIn(QDir(t.folder.path()).filePath(kept.at(0))), (QList<qint64>{1, 2, 3, 4}));
        // The program goes on working on the restored database.
        saveBill(t.main(), 5);
        QCOMPARE(billsIn(programDatabase(t)), (QList<qint64>{1, 2, 3, 5}));
    }

    void damagedOrForeignFileIsRefused_data()
    {
        // "declined" leaves the backup whole: that row checks that answering No changes nothing,
        // while the other two check the refusal of a bad file.
        QTest::addColumn<QByteArray>("damage"); // "half", "text" or "declined"
        QTest::newRow("cut in half") << QByteArray("half");
        QTest::newRow("not a database") << QByteArray("text");
        QTest::newRow("answered No") << QByteArray("declined");
    }
    void damagedOrForeignFileIsRefused()
    {
        QFETCH(QByteArray, damage);
        TestContext t;
        t.session.LOGIN_TYPE = QStringLiteral("SUADM");
        for (int n = 1; n <= 50; ++n)
            saveBill(t.main(), n);
        QTemporaryDir backups;
        const QString target = QDir(backups.path()).filePath("LABSTOR.db");
        QVERIFY(backUp(t, target));
        // Bill 51 is not in the backup. A restore that went through would leave 50 bills, so
        // finding 51 below proves that the live data was not touched.
        saveBill(t.main(), 51);
        {
            // The block closes the file before the restore reads it, so the damage is written out
            // by then.
            QFile file(target);
            QVERIFY(file.open(QIODevice::ReadWrite));
            if (damage == "half") {
                QVERIFY(file.resize(file.size() / 2));
            } else if (damage == "text") {
                QVERIFY(file.resize(0));
                file.write("bills of march\n");
            }
        }
        t.messages.shown.clear();
        FRMRCP *w = restoreFrom(t, target, damage != "declined");
        QVERIFY(!t.messages.shown.contains("DATA RESTORED SUCCESSFULLY"));
        // A bad file must be explained in exactly one message. For a declined restore it is enough
        // that no success is reported.
        if (damage != "declined")
            QCOMPARE(t.messages.shown.size(), 1);
        QVERIFY(w->isVisible());
        QCOMPARE(billsIn(programDatabase(t)).size(), 51);
        QCOMPARE(integrityOf(programDatabase(t)), QStringLiteral("ok"));
        QVERIFY(keptFiles(t.folder.path()).isEmpty());
    }

    void restoreIsRefusedWhileAnotherDeskSaves()
    {
        TestContext t;
        t.session.LOGIN_TYPE = QStringLiteral("SUADM");
        saveBill(t.main(), 1);
        QTemporaryDir backups;
        const QString target = QDir(backups.path()).filePath("LABSTOR.db");
        QVERIFY(backUp(t, target));
        // The backup holds bill 1 alone. Bill 2, saved since, and bill 3, from the other desk,
        // must both outlast the refused restore; had it gone through, they would be missing from
        // the live file.
        saveBill(t.main(), 2);
        t.messages.shown.clear();
        const QString otherDesk = desks::whileAnotherDeskWrites(
            programDatabase(t), [](Database &db) { saveBill(db, 3); }, [&] { restoreFrom(t, target); });
        QVERIFY2(otherDesk.isEmpty(), qPrintable(otherDesk));
        QCOMPARE(t.messages.shown.size(), 1);
        QVERIFY2(t.messages.shown.at(0).startsWith("ANOTHER DESK"), qPrintable(t.messages.shown.at(0)));
        QCOMPARE(billsIn(programDatabase(t)), (QList<qint64>{1, 2, 3}));
    }

    void backupOntoTheLiveDatabaseIsRefused()
    {
        TestContext t;
        t.session.LOGIN_TYPE = QStringLiteral("SUADM");
        saveBill(t.main(), 1);
        // The target typed is the live file itself. The refusal must give one message and leave
        // bill 1 readable, which a copy written over its own source could destroy.
        QVERIFY(!backUp(t, programDatabase(t)));
        QCOMPARE(t.messages.shown.size(), 1);
        QCOMPARE(billsIn(programDatabase(t)), QList<qint64>{1});
    }

    // A main database on a server is dumped beside the backup of the program database.
    void serverMainDatabaseIsDumped()
    {
        if (!test_databases::engines().contains("postgres"))
            QSKIP("no PostgreSQL server for this run");
        TestContext t("postgres");
        t.session.LOGIN_TYPE = QStringLiteral("SUADM");
        saveBill(t.main(), 7);
        QTemporaryDir backups;
        // The target here is a folder, not a file: the program database is expected in it as
        // LABSTOR.db, and the dump is found by its ending because its name is not fixed here.
        QVERIFY2(backUp(t, backups.path()), qPrintable(t.messages.shown.join(" | ")));
        QVERIFY(QFile::exists(QDir(backups.path()).filePath("LABSTOR.db")));
        const QStringList dumps = QDir(backups.path()).entryList({"*.dump"}, QDir::Files);
        QCOMPARE(dumps.size(), 1);
        QVERIFY(QFileInfo(QDir(backups.path()).filePath(dumps.at(0))).size() > 0);
    }

    // The login type is set before each opening of the form, since the form is checked as it
    // stands once opened. SADM can take a backup but can neither edit the path nor save it; SUADM
    // can do both.
    void pathBoxAndSavedLocationForOthers()
    {
        TestContext t;
        t.session.LOGIN_TYPE = QStringLiteral("SADM");
        auto *w = qobject_cast<FRMBCP *>(admin_fixture::open(t, "FRMBCP"));
        QVERIFY(!w->TXTPI->isEnabled());
        QVERIFY(!w->Command2->isEnabled());
        QVERIFY(w->Command1->isEnabled());
        w->close();
        t.session.LOGIN_TYPE = QStringLiteral("SUADM");
        w = qobject_cast<FRMBCP *>(admin_fixture::open(t, "FRMBCP"));
        admin_fixture::typeOver(w->TXTPI, "  /srv/backups/LABSTOR.db  ");
        w->Command2->click();
        QCOMPARE(t.messages.shown, QStringList{"BACK LOCATION IS SAVED SUCCESSFULLY"});
        w->close();
        // A newly opened form shows the path that was stored, not what was left in the old box.
        // The spaces typed around it are gone.
        w = qobject_cast<FRMBCP *>(admin_fixture::open(t, "FRMBCP"));
        QCOMPARE(w->TXTPI->text(), QStringLiteral("/srv/backups/LABSTOR.db"));
    }
};

PATHLAB_TEST(BackupRestoreTest)
#include "backup_restore_test.moc"
