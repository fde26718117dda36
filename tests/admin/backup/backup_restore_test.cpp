#include "admin/backup/database_backup.h"
#include "admin/backup/frmbcp.h"
#include "admin/backup/frmrcp.h"
#include "admin/admin_fixture.h"
#include "backup_fixture.h"
#include "data/data_folder.h"
#include "support/desks.h"
#include "support/test_desk.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <memory>

using namespace backup_fixture;

namespace {

QString integrityOf(const QString &location)
{
    Database db(location, QStringLiteral("reader"));
    return db.scalar("PRAGMA integrity_check").toString();
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Changes a backup file as damage or another program's hand would.
void alter(const QString &path, const QString &sql)
{
    Database backup(path, QStringLiteral("editor"));
    backup.exec(sql);
}

// A SQLite file of another program that happens to have a table RPTSS, in
// the default journal mode, made through the driver alone.
void foreignFile(const QString &path)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign file"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("CREATE TABLE RPTSS (OWNER TEXT)")));
        QVERIFY(query.exec(QStringLiteral("INSERT INTO RPTSS VALUES ('ANOTHER PROGRAM')")));
        QVERIFY(query.exec(QStringLiteral("CREATE TABLE SALES (WHAT TEXT, HOW_MUCH REAL)")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("foreign file"));
}

// HOME with a documents folder of its own while the test runs.
struct OwnHome
{
    OwnHome() : documents(QDir(home.path()).filePath("Documents"))
    {
        QDir().mkpath(documents);
        for (const char *name : {"HOME", "XDG_CONFIG_HOME"})
            saved.append({name, qgetenv(name)});
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath(".config").toUtf8());
    }
    ~OwnHome()
    {
        for (const auto &[name, value] : saved)
            value.isEmpty() ? qunsetenv(name) : qputenv(name, value);
    }
    QTemporaryDir home;
    QString documents;
    QList<std::pair<const char *, QByteArray>> saved;
};

// The super administrator's desk with bills 1 to `bills` saved and backed
// up to the file `name` in a folder of backups.
// Bills enough that a backup copies them in many steps.
constexpr int ManyCopySteps = 40000;

// Stores the totals rows of bills 1 to `count`, each with a long name.
void fillBills(Database &db, int count)
{
    db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO DSALE (BILL_NO, BILL_DT, name) "
                           "SELECT i, '2024-03-01', printf('PATIENT %0200d', i) FROM n")
                .arg(count));
}

struct BackedUpDesk
{
    explicit BackedUpDesk(int bills, const QString &name = QStringLiteral("LABSTOR.db"))
        : target(QDir(backups.path()).filePath(name))
    {
        t.session.LOGIN_TYPE = QStringLiteral("SUADM");
        for (int n = 1; n <= bills; ++n)
            saveBill(t.main(), n);
        taken = backUp(t, target);
    }
    TestContext t;
    QTemporaryDir backups;
    QString target;
    bool taken = false;
};

} // namespace

class BackupRestoreTest : public QObject
{
    Q_OBJECT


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
        t.main().run("UPDATE RPTSS SET D_COMP_NAME = ?", {QStringLiteral("CHANGED LATER")});
        t.settings.D_COMP_NAME = QStringLiteral("CHANGED LATER");
        t.messages.shown.clear();
        FRMRCP *w = restoreFrom(t, target);
        QCOMPARE(t.messages.questions.size(), 1);
        QCOMPARE(t.messages.questionsDefaultNo, t.messages.questions); // Enter alone restores nothing
        QCOMPARE(t.messages.shown, QStringList{"DATA RESTORED SUCCESSFULLY"});
        QVERIFY(!w->isVisible());
        QCOMPARE(billsIn(programDatabase(t)), (QList<qint64>{1, 2, 3}));
        QCOMPARE(integrityOf(programDatabase(t)), QStringLiteral("ok"));
        QCOMPARE(t.settings.D_COMP_NAME, nameInBackup);
        // The replaced data is kept beside the live file.
        const QStringList kept = keptFiles(t.folder.path());
        QCOMPARE(kept.size(), 1);
        QCOMPARE(billsIn(QDir(t.folder.path()).filePath(kept.at(0))), (QList<qint64>{1, 2, 3, 4}));
        // The program goes on working on the restored database.
        saveBill(t.main(), 5);
        QCOMPARE(billsIn(programDatabase(t)), (QList<qint64>{1, 2, 3, 5}));
    }

    // Another desk saves bill after bill, each acknowledged on its own, while
    // a backup of a database many copy steps long is taken: the backup holds
    // every bill acknowledged before it started, is whole, and holds the
    // bills of one moment (the first ones up to some bill, none missing).
    void backupWhileAnotherDeskKeepsSaving()
    {
        TestContext t;
        t.session.LOGIN_TYPE = QStringLiteral("SUADM");
        fillBills(t.main(), ManyCopySteps);
        std::atomic<int> acknowledged = ManyCopySteps;
        std::atomic<bool> stop = false;
        QString failure;
        std::unique_ptr<QThread> otherDesk(QThread::create([&] {
            try {
                Database db(programDatabase(t), QStringLiteral("other desk"));
                for (int n = ManyCopySteps + 1; !stop; ++n) {
                    saveBill(db, n);
                    acknowledged = n;
                }
            } catch (const DbError &error) {
                failure = error.detail();
            }
        }));
        otherDesk->start();
        while (acknowledged < ManyCopySteps + 20 && !otherDesk->isFinished())
            QThread::msleep(1);
        QTemporaryDir backups;
        const QString target = QDir(backups.path()).filePath("LABSTOR.db");
        const int before = acknowledged;
        const bool taken = backUp(t, target);
        stop = true;
        QVERIFY(otherDesk->wait(120000));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY2(taken, qPrintable(t.messages.shown.join(" | ")));
        QCOMPARE(integrityOf(target), QStringLiteral("ok"));
        const QList<qint64> held = billsIn(target);
        QVERIFY2(held.size() >= before, qPrintable(QStringLiteral("%1 bills of %2").arg(held.size()).arg(before)));
        QCOMPARE(held.first(), 1);
        QCOMPARE(held.last(), held.size());
        QVERIFY(!QFile::exists(target + ".part"));
    }

    // A backup stalled half copied keeps no desk waiting: this desk saves
    // while the other desk's copy is stopped between two of its steps, and
    // the backup, once it goes on, holds the bills of the moment it began,
    // whole, and none saved since.
    void savingGoesOnWhileABackupIsHalfCopied()
    {
        TestContext t;
        fillBills(t.main(), ManyCopySteps);
        QTemporaryDir backups;
        const QString target = QDir(backups.path()).filePath("LABSTOR.db");
        TestDesk backingUp({TestDesk::HaltAt::How::Stopped, QStringLiteral("backup copied a step")});
        backingUp.post(QStringLiteral("backup %1 %2").arg(t.folder.path(), target));
        QVERIFY(backingUp.waitUntilStopped());
        for (int n = ManyCopySteps + 1; n <= ManyCopySteps + 20; ++n)
            saveBill(t.main(), n);
        backingUp.goOn();
        QCOMPARE(backingUp.answer(), QStringList{});
        QCOMPARE(integrityOf(target), QStringLiteral("ok"));
        const QList<qint64> held = billsIn(target);
        QCOMPARE(held.size(), ManyCopySteps);
        QCOMPARE(held.first(), 1);
        QCOMPARE(held.last(), ManyCopySteps);
        QCOMPARE(billsIn(programDatabase(t)).size(), ManyCopySteps + 20);
    }

    void damagedOrForeignFileIsRefused_data()
    {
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
        saveBill(t.main(), 51);
        {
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
        if (damage != "declined")
            QCOMPARE(t.messages.shown.size(), 1);
        QVERIFY(w->isVisible());
        QCOMPARE(billsIn(programDatabase(t)).size(), 51);
        QCOMPARE(integrityOf(programDatabase(t)), QStringLiteral("ok"));
        QVERIFY(keptFiles(t.folder.path()).isEmpty());
    }

    void restoreIsRefusedWhileAnotherDeskSaves()
    {
        BackedUpDesk desk(1);
        QVERIFY(desk.taken);
        TestContext &t = desk.t;
        const QString &target = desk.target;
        saveBill(t.main(), 2);
        t.messages.shown.clear();
        const QString otherDesk = desks::whileAnotherDeskWrites(
            programDatabase(t), [](Database &db) { saveBill(db, 3); }, [&] { restoreFrom(t, target); });
        QVERIFY2(otherDesk.isEmpty(), qPrintable(otherDesk));
        QCOMPARE(t.messages.shown.size(), 1);
        QVERIFY2(t.messages.shown.at(0).startsWith("ANOTHER DESK"), qPrintable(t.messages.shown.at(0)));
        QCOMPARE(billsIn(programDatabase(t)), (QList<qint64>{1, 2, 3}));
    }

    // A backup is checked whole before anything is replaced: one that lacks a
    // table, a column or its one settings row, or that a newer program made,
    // is refused with a message and the data in use stays as it was.
    void anIncompleteBackupIsRefused_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no SALES") << "DROP TABLE SALES" << "LACKS THE TABLE SALES";
        QTest::newRow("no settings row") << "DELETE FROM RPTSS" << "DOES NOT HOLD ONE SETTINGS ROW";
        QTest::newRow("two settings rows") << "INSERT INTO RPTSS (D_COMP_NAME) VALUES ('SECOND')"
                                           << "DOES NOT HOLD ONE SETTINGS ROW";
        QTest::newRow("a column gone") << "ALTER TABLE DSALE DROP COLUMN amt_out" << "LACKS THE COLUMN amt_out";
        QTest::newRow("a newer version") << "UPDATE SCHEMA_VERSION SET VERSION_NO = 99"
                                         << "CANNOT BE READ BY THIS VERSION";
        QTest::newRow("no version recorded") << "DROP TABLE SCHEMA_VERSION" << "IS NOT A BACKUP OF THIS PROGRAM";
    }
    void anIncompleteBackupIsRefused()
    {
        QFETCH(QString, change);
        QFETCH(QString, shown);
        BackedUpDesk desk(1);
        QVERIFY(desk.taken);
        TestContext &t = desk.t;
        alter(desk.target, change);
        saveBill(t.main(), 2);
        t.main().run("UPDATE RPTSS SET D_COMP_NAME = ?", {QStringLiteral("KEPT")});
        t.messages.shown.clear();
        FRMRCP *w = restoreFrom(t, desk.target);
        QCOMPARE(t.messages.shown.size(), 1);
        QVERIFY2(t.messages.shown.at(0).contains(shown) && t.messages.shown.at(0).endsWith("THE DATA IS NOT RESTORED"),
                 qPrintable(t.messages.shown.at(0)));
        QVERIFY(w->isVisible());
        QCOMPARE(billsIn(programDatabase(t)), (QList<qint64>{1, 2}));
        QCOMPARE(companyName(programDatabase(t)), QStringLiteral("KEPT"));
        QVERIFY(keptFiles(t.folder.path()).isEmpty());
    }

    // A backup an older program made, before a table was added, is read as
    // that program had it: the table comes back empty, never with rows of
    // the moment the restore replaces.
    void anOlderBackupLacksTheLaterTables()
    {
        BackedUpDesk desk(1);
        QVERIFY(desk.taken);
        TestContext &t = desk.t;
        const QString &target = desk.target;
        alter(target, "DROP TABLE PERH_DT");
        alter(target, "UPDATE SCHEMA_VERSION SET VERSION_NO = 7");
        const QByteArray offered = contentOf(target);
        t.main().run("INSERT INTO PERH_DT (REF_NO, REC_DT, TEST_V) VALUES (5, '2024-03-05', 'LATER')");
        saveBill(t.main(), 2);
        t.messages.shown.clear();
        restoreFrom(t, target);
        QCOMPARE(t.messages.shown, QStringList{"DATA RESTORED SUCCESSFULLY"});
        QCOMPARE(billsIn(programDatabase(t)), QList<qint64>{1});
        QCOMPARE(t.main().scalar("SELECT COUNT(*) FROM PERH_DT").toInt(), 0);
        QCOMPARE(contentOf(target), offered); // brought up to date in a copy, never in the offered file
    }

    // Another program's file that happens to hold a table RPTSS is refused
    // with a plain message and never written: not a byte changes and no
    // journal is made beside it.
    void aForeignFileIsNeverWritten()
    {
        TestContext t;
        t.session.LOGIN_TYPE = QStringLiteral("SUADM");
        saveBill(t.main(), 1);
        QTemporaryDir elsewhere;
        const QString foreign = QDir(elsewhere.path()).filePath("LABSTOR.db");
        foreignFile(foreign);
        const QByteArray before = contentOf(foreign);
        t.messages.shown.clear();
        restoreFrom(t, foreign);
        QCOMPARE(t.messages.shown,
                 QStringList{QStringLiteral("THE FILE %1 IS NOT A BACKUP OF THIS PROGRAM: THE DATA IS NOT RESTORED")
                                 .arg(foreign)});
        QCOMPARE(contentOf(foreign), before);
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files), QStringList{"LABSTOR.db"});
        QCOMPARE(billsIn(programDatabase(t)), QList<qint64>{1});
    }

    // With a main database of its own, both databases come back from the
    // backup and its copy beside it, or neither does: another desk saving on
    // the main database while the restore starts leaves both as they were,
    // and a backup without the main database's copy is refused.
    void bothDatabasesOrNeither_data()
    {
        QTest::addColumn<QString>("case_");
        QTest::newRow("restored") << "restored";
        QTest::newRow("another desk saves on the main database") << "another desk";
        QTest::newRow("the main database's copy missing") << "no copy";
    }
    void bothDatabasesOrNeither()
    {
        QFETCH(QString, case_);
        SeparateMainDesk desk;
        TestContext &t = desk.t;
        const QString &main = desk.main;
        for (int n = 1; n <= 3; ++n)
            saveBill(t.main(), n);
        t.program().run("UPDATE RPTSS SET D_COMP_NAME = ?", {QStringLiteral("AT THE BACKUP")});
        QTemporaryDir backups;
        const QString target = QDir(backups.path()).filePath("LABSTOR.db");
        QVERIFY2(backUp(t, target), qPrintable(t.messages.shown.join(" | ")));
        QVERIFY(QFile::exists(QDir(backups.path()).filePath("MAIN.db")));
        saveBill(t.main(), 4);
        t.program().run("UPDATE RPTSS SET D_COMP_NAME = ?", {QStringLiteral("LATER")});
        t.messages.shown.clear();
        if (case_ == "no copy")
            QVERIFY(QFile::remove(QDir(backups.path()).filePath("MAIN.db")));
        if (case_ == "another desk") {
            const QString otherDesk = desks::whileAnotherDeskWrites(
                main, [](Database &db) { saveBill(db, 5); }, [&] { restoreFrom(t, target); });
            QVERIFY2(otherDesk.isEmpty(), qPrintable(otherDesk));
        } else {
            restoreFrom(t, target);
        }
        QCOMPARE(t.messages.shown.size(), 1);
        if (case_ == "restored") {
            QCOMPARE(t.messages.shown.at(0), QStringLiteral("DATA RESTORED SUCCESSFULLY"));
            QCOMPARE(companyName(programDatabase(t)), QStringLiteral("AT THE BACKUP"));
            QCOMPARE(billsIn(main), (QList<qint64>{1, 2, 3}));
            QCOMPARE(keptFiles(t.folder.path()).size(), 2);
            return;
        }
        QVERIFY2(t.messages.shown.at(0).contains("THE DATA IS NOT RESTORED"), qPrintable(t.messages.shown.at(0)));
        QCOMPARE(companyName(programDatabase(t)), QStringLiteral("LATER"));
        QCOMPARE(billsIn(main), case_ == "another desk" ? (QList<qint64>{1, 2, 3, 4, 5}) : (QList<qint64>{1, 2, 3, 4}));
        QVERIFY(keptFiles(t.folder.path()).isEmpty());
    }

    // A backup whose file cannot be written says so, and leaves the earlier
    // backup at its place as it was.
    void aBackupThatCannotBeWrittenKeepsTheEarlierOne()
    {
        BackedUpDesk desk(1);
        QVERIFY(desk.taken);
        TestContext &t = desk.t;
        saveBill(t.main(), 2);
        // Where the copy is written stands a folder that is not ours to remove.
        const QString obstacle = desk.target + ".part/" + QFileInfo(desk.target).fileName() + "/kept";
        QVERIFY(QDir().mkpath(obstacle));
        t.messages.shown.clear();
        t.messages.answer(true);
        QVERIFY(!backUp(t, desk.target));
        QCOMPARE(t.messages.shown.size(), 1);
        QVERIFY2(t.messages.shown.at(0).startsWith("THE BACKUP COULD NOT BE WRITTEN IN THE FOLDER"),
                 qPrintable(t.messages.shown.at(0)));
        QCOMPARE(billsIn(desk.target), QList<qint64>{1});
        QVERIFY(QFileInfo(obstacle).isDir());
    }

    // A live database whose pages are damaged is not backed up: the check of
    // its pages, made while they are copied, refuses it, and the earlier
    // backup stays as it was.
    void aDamagedDatabaseDoesNotReplaceTheEarlierBackup()
    {
        BackedUpDesk desk(1);
        QVERIFY(desk.taken);
        TestContext &t = desk.t;
        t.main().exec("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                      "INSERT INTO DSALE (BILL_NO, BILL_DT, name) SELECT i, '2024-03-01', printf('P%0200d', i) FROM n");
        const qint64 root = t.main().scalar("SELECT rootpage FROM sqlite_master WHERE name = 'DSALE'").toLongLong();
        const qint64 pageSize = t.main().scalar("PRAGMA page_size").toLongLong();
        t.databases->closeAll();
        {
            // The kind of the bills' first page overwritten, as a failing disk would.
            QFile file(programDatabase(t));
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.seek((root - 1) * pageSize));
            QVERIFY(file.write(QByteArray(1, '\x01')) == 1);
        }
        const QByteArray earlier = contentOf(desk.target);
        t.messages.shown.clear();
        t.messages.answer(true);
        QVERIFY(!backUp(t, desk.target));
        QCOMPARE(t.messages.shown,
                 QStringList{QStringLiteral("THE DATABASE %1 IS DAMAGED: NO BACKUP OF IT IS WRITTEN")
                                 .arg(programDatabase(t))});
        QCOMPARE(contentOf(desk.target), earlier);
        QVERIFY(!QFile::exists(desk.target + ".part"));
    }

    void backupOntoTheLiveDatabaseIsRefused()
    {
        TestContext t;
        t.session.LOGIN_TYPE = QStringLiteral("SUADM");
        saveBill(t.main(), 1);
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
        QVERIFY2(backUp(t, backups.path()), qPrintable(t.messages.shown.join(" | ")));
        const QStringList made = QDir(backups.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(made.size(), 1);
        const QDir backup(QDir(backups.path()).filePath(made.at(0)));
        QVERIFY(QFile::exists(backup.filePath("LABSTOR.db")));
        const QStringList dumps = backup.entryList({"*.dump"}, QDir::Files);
        QCOMPARE(dumps.size(), 1);
        QVERIFY(QFileInfo(backup.filePath(dumps.at(0))).size() > 0);
    }

    // The box untouched, the backup goes to the user's documents, never into
    // the data folder; each backup is a folder of its own named after its
    // moment, a second one in the same second numbered on, and an earlier one
    // is never replaced.
    void backupsGoToTheDocumentsEachUnderItsMoment()
    {
        OwnHome home;
        TestContext t;
        t.session.LOGIN_TYPE = QStringLiteral("SUADM");
        saveBill(t.main(), 1);
        QCOMPARE(t.program().scalar("SELECT D_BKP_FL FROM RPTSS").toString(), QStringLiteral("backup"));
        auto *w = qobject_cast<FRMBCP *>(admin_fixture::open(t, "FRMBCP"));
        QCOMPARE(w->TXTPI->text(), home.documents);
        w->Command1->click();
        QCOMPARE(t.messages.shown, QStringList{"DATA BACKUP TAKEN SUCCESSFULLY"});
        QCOMPARE(QDir(t.folder.path()).entryList(QDir::Files).filter(QStringLiteral("backup")), QStringList{});
        saveBill(t.main(), 2);
        w = qobject_cast<FRMBCP *>(admin_fixture::open(t, "FRMBCP"));
        w->Command1->click();
        const QStringList made = QDir(home.documents).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        QCOMPARE(made.size(), 2);
        const QRegularExpression named(QStringLiteral("^LABSTOR-\\d{4}-\\d\\d-\\d\\d-\\d{6}(-2)?$"));
        for (const QString &folder : made)
            QVERIFY2(named.match(folder).hasMatch(), qPrintable(folder));
        QCOMPARE(billsIn(QDir(home.documents).filePath(made.at(0) + "/LABSTOR.db")), QList<qint64>{1});
        QCOMPARE(billsIn(QDir(home.documents).filePath(made.at(1) + "/LABSTOR.db")), (QList<qint64>{1, 2}));
        QVERIFY(t.messages.questions.isEmpty());
    }

    // A backup in a second whose folder another backup has taken, or is
    // writing into, takes the next number of that second.
    void aBackupInATakenSecondTakesTheNextNumber_data()
    {
        QTest::addColumn<QStringList>("there");  // folders in the location
        QTest::addColumn<QString>("taken");      // the folder the backup takes
        QTest::newRow("none") << QStringList{} << "LABSTOR-2024-03-05-101530";
        QTest::newRow("one of that second") << QStringList{"LABSTOR-2024-03-05-101530"} << "LABSTOR-2024-03-05-101530-2";
        QTest::newRow("one being written") << QStringList{"LABSTOR-2024-03-05-101530.part"}
                                           << "LABSTOR-2024-03-05-101530-2";
        QTest::newRow("two of that second, one being written")
            << QStringList{"LABSTOR-2024-03-05-101530", "LABSTOR-2024-03-05-101530-2",
                           "LABSTOR-2024-03-05-101530-3.part"}
            << "LABSTOR-2024-03-05-101530-4";
        QTest::newRow("others of other seconds") << QStringList{"LABSTOR-2024-03-05-101529", "LABSTOR-2024-03-05-101531"}
                                                 << "LABSTOR-2024-03-05-101530";
    }
    void aBackupInATakenSecondTakesTheNextNumber()
    {
        QFETCH(QStringList, there);
        QFETCH(QString, taken);
        QTemporaryDir location;
        for (const QString &folder : there)
            QVERIFY(QDir(location.path()).mkdir(folder));
        const QDateTime moment(QDate(2024, 3, 5), QTime(10, 15, 30));
        const database_backup::Target target = database_backup::backupTarget(QString(), location.path(), moment);
        QCOMPARE(target.file, QDir(location.path()).filePath(taken + "/LABSTOR.db"));
        QVERIFY(target.ownFolder);
        QCOMPARE(database_backup::backupTarget(QString(), target.file, moment).ownFolder, false);
    }

    // A saved location inside the data folder is not proposed.
    void aLocationInTheDataFolderIsNotProposed()
    {
        OwnHome home;
        TestContext t;
        t.session.LOGIN_TYPE = QStringLiteral("SUADM");
        t.program().run("UPDATE RPTSS SET D_BKP_FL = ?", {QDir(t.folder.path()).filePath("backups")});
        auto *w = qobject_cast<FRMBCP *>(admin_fixture::open(t, "FRMBCP"));
        QCOMPARE(w->TXTPI->text(), home.documents);
    }

    // A file named in the box that is already there is replaced only when the person says so.
    void anEarlierBackupIsReplacedOnlyWhenAsked()
    {
        BackedUpDesk desk(1, QStringLiteral("MONDAY.db"));
        QVERIFY(desk.taken);
        TestContext &t = desk.t;
        const QString &target = desk.target;
        saveBill(t.main(), 2);
        for (const bool yes : {false, true}) {
            t.messages.shown.clear();
            t.messages.answer(yes);
            backUp(t, target);
            QCOMPARE(t.messages.questions.size(), yes ? 2 : 1);
            QVERIFY2(t.messages.questions.last().contains(target), qPrintable(t.messages.questions.last()));
            QCOMPARE(t.messages.questionsDefaultNo.last(), t.messages.questions.last()); // Enter alone keeps it
            QCOMPARE(billsIn(target), yes ? (QList<qint64>{1, 2}) : QList<qint64>{1});
            QCOMPARE(t.messages.shown.contains("DATA BACKUP TAKEN SUCCESSFULLY"), yes);
        }
    }

    // The restore window proposes, where backups go, the newest backup that
    // was written whole; where there is none, the program database's file there.
    void theRestoreWindowProposesTheNewestBackup_data()
    {
        QTest::addColumn<QString>("saved");    // D_BKP_FL: "as made", "a folder", "an empty folder", "a file"
        QTest::addColumn<QString>("proposed"); // %1 the documents, %2 the saved folder
        QTest::newRow("none saved: the documents") << "as made" << "%1/LABSTOR-2024-03-05-101530-10/LABSTOR.db";
        QTest::newRow("a saved folder") << "a folder" << "%2/LABSTOR-2024-03-05-101530-10/LABSTOR.db";
        QTest::newRow("a saved folder without backups") << "an empty folder" << "%2/LABSTOR.db";
        QTest::newRow("a saved file") << "a file" << "%2/MONDAY.db";
    }
    void theRestoreWindowProposesTheNewestBackup()
    {
        QFETCH(QString, saved);
        QFETCH(QString, proposed);
        OwnHome home;
        QTemporaryDir backups;
        for (const QString &folder : {home.documents, backups.path()}) {
            if (saved == "an empty folder" && folder == backups.path())
                continue;
            // Earlier backups, several of one second, some cut short, some emptied, and folders of other names.
            for (const char *made :
                 {"LABSTOR-2024-03-04-090000/LABSTOR.db", "LABSTOR-2024-03-05-101530/LABSTOR.db",
                  "LABSTOR-2024-03-05-101530-2/LABSTOR.db", "LABSTOR-2024-03-05-101530-10/LABSTOR.db",
                  "LABSTOR-2024-03-05-101530-9/LABSTOR.db", "LABSTOR-2024-03-05-101530-11/",
                  "LABSTOR-2024-03-05-101530-12.part/LABSTOR.db", "LABSTOR-2024-03-05-101530-x/LABSTOR.db",
                  "LABSTOR-2024-03-06-080000.part/LABSTOR.db", "LABSTOR-2024-03-07-080000/", "ZZZ/LABSTOR.db",
                  "MONDAY.db"}) {
                const QString path = QDir(folder).filePath(QLatin1String(made));
                QDir().mkpath(QFileInfo(path).absolutePath());
                if (!path.endsWith('/'))
                    QFile(path).open(QIODevice::WriteOnly);
            }
        }
        TestContext t;
        t.session.LOGIN_TYPE = QStringLiteral("SUADM");
        if (saved != "as made")
            t.program().run("UPDATE RPTSS SET D_BKP_FL = ?",
                            {saved == "a file" ? QDir(backups.path()).filePath("MONDAY.db") : backups.path()});
        auto *w = qobject_cast<FRMRCP *>(admin_fixture::open(t, "FRMRCP"));
        QCOMPARE(w->TXTPI->text(), proposed.replace("%1", home.documents).replace("%2", backups.path()));
        QVERIFY(t.messages.shown.isEmpty());
    }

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
        w = qobject_cast<FRMBCP *>(admin_fixture::open(t, "FRMBCP"));
        QCOMPARE(w->TXTPI->text(), QStringLiteral("/srv/backups/LABSTOR.db"));
    }
};

PATHLAB_TEST(BackupRestoreTest)
#include "backup_restore_test.moc"
