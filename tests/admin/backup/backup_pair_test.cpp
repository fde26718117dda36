// The files of one backup carry one stamp: a backup is whole before it
// replaces an earlier one, and a restore refuses a pair of files from two
// backups by name.
#include "admin/backup/frmrcp.h"
#include "backup_fixture.h"
#include "data/data_folder.h"
#include "support/test_desk.h"
#include "support/test_registry.h"
#include "two_moments.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <map>

using namespace backup_fixture;

namespace {

// Writes the stamp 0 into a backup's file, as a backup made before backups
// were stamped carries.
void unstamp(const QString &path)
{
    Database file(path, QStringLiteral("editor"));
    file.exec(QStringLiteral("PRAGMA user_version = 0"));
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Copies the files of `from` over those of the same names in `to`.
void copyOver(const QString &from, const QString &to, const QStringList &names)
{
    for (const QString &name : names) {
        QFile::remove(QDir(to).filePath(name));
        QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name));
    }
}

} // namespace

class BackupPairTest : public QObject
{
    Q_OBJECT

private slots:
    // Two backups of a two-database desk, a day apart: a pair made of one
    // file of each is refused, naming both files, and nothing changes.
    void aPairFromTwoBackupsIsRefusedByName_data()
    {
        QTest::addColumn<QString>("mixed"); // the file of the first backup taken from the second
        QTest::newRow("the main database's copy") << "MAIN.db";
        QTest::newRow("the program database's copy") << "LABSTOR.db";
    }
    void aPairFromTwoBackupsIsRefusedByName()
    {
        QFETCH(QString, mixed);
        SeparateMainDesk desk;
        TestContext &t = desk.t;
        saveBill(t.main(), 1);
        QTemporaryDir first, second;
        QVERIFY(backUp(t, QDir(first.path()).filePath("LABSTOR.db")));
        saveBill(t.main(), 2);
        QVERIFY(backUp(t, QDir(second.path()).filePath("LABSTOR.db")));
        saveBill(t.main(), 3);
        copyOver(second.path(), first.path(), {mixed});
        t.messages.shown.clear();
        FRMRCP *w = restoreFrom(t, QDir(first.path()).filePath("LABSTOR.db"));
        QCOMPARE(t.messages.shown,
                 QStringList{QStringLiteral("THE FILES %1 AND %2 ARE NOT OF ONE BACKUP: THE DATA IS NOT RESTORED")
                                 .arg(QDir(first.path()).filePath("LABSTOR.db"), QDir(first.path()).filePath("MAIN.db"))});
        QVERIFY(w->isVisible());
        QCOMPARE(billsIn(desk.main), (QList<qint64>{1, 2, 3}));
        QCOMPARE(keptFiles(t.folder.path()), QStringList{});
    }

    // A backup made before backups were stamped still restores.
    void anUnstampedBackupRestores()
    {
        SeparateMainDesk desk;
        TestContext &t = desk.t;
        saveBill(t.main(), 1);
        QTemporaryDir backups;
        const QString source = QDir(backups.path()).filePath("LABSTOR.db");
        QVERIFY(backUp(t, source));
        for (const char *name : {"LABSTOR.db", "MAIN.db"})
            unstamp(QDir(backups.path()).filePath(name));
        saveBill(t.main(), 2);
        t.messages.shown.clear();
        restoreFrom(t, source);
        QCOMPARE(t.messages.shown, QStringList{"DATA RESTORED SUCCESSFULLY"});
        QCOMPARE(billsIn(desk.main), QList<qint64>{1});
    }

    // A backup over an earlier one that fails on its second file leaves the
    // earlier pair whole: nothing is replaced before every file is written.
    void aBackupFailingOnItsSecondFileKeepsTheEarlierPair()
    {
        TwoMoments desk(QStringLiteral("MONDAY.db"));
        QVERIFY(desk.taken);
        const QByteArray earlierProgram = contentOf(desk.source);
        const QByteArray earlierMain = contentOf(desk.besideSource);
        // Where the main database's copy is written stands a folder that is not ours to remove.
        const QString staging = desk.source + ".part";
        QVERIFY(QDir().mkpath(staging + "/MAIN.db/kept"));
        TestDesk other;
        const QStringList answer = other.send(QStringLiteral("backup %1 %2").arg(desk.folder, desk.source));
        QCOMPARE(answer.size(), 1);
        QVERIFY2(answer.at(0).startsWith("failed THE BACKUP COULD NOT BE WRITTEN"), qPrintable(answer.at(0)));
        QCOMPARE(contentOf(desk.source), earlierProgram);
        QCOMPARE(contentOf(desk.besideSource), earlierMain);
        QCOMPARE(QDir(staging).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"MAIN.db"});
        QVERIFY(QFileInfo(staging + "/MAIN.db/kept").isDir());
        QTemporaryDir check;
        desk.putLaterFilesIn(check.path());
        QCOMPARE(other.send(QStringLiteral("restore %1 %2").arg(check.path(), desk.source)), QStringList{});
        QCOMPARE(TwoMoments::momentIn(check.path()), QStringLiteral("backup"));
    }

    // A desk backing up over an earlier backup is killed at each step of
    // writing it and putting it in place. The earlier backup stays whole,
    // where it was or kept aside, until the new one is whole; a restore from
    // the place then finds one backup whole, never a pair of two, and the
    // next backup into the place takes over what the killed one left.
    void aBackupKilledOverAnEarlierOneLeavesOneWhole_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("restored"); // the moment a restore from the place gives
        QTest::newRow("writing its files") << "backup wrote the program's copy" << "backup";
        QTest::newRow("its files whole") << "backup whole beside the earlier" << "later";
        QTest::newRow("an earlier file put aside") << "backup put an earlier file aside" << "later";
        QTest::newRow("between its renames") << "backup put a file in place" << "later";
    }
    void aBackupKilledOverAnEarlierOneLeavesOneWhole()
    {
        QFETCH(QString, step);
        QFETCH(QString, restored);
        TwoMoments desk(QStringLiteral("MONDAY.db"));
        QVERIFY(desk.taken);
        const QStringList names{"MONDAY.db", "MAIN.db"};
        std::map<QString, QByteArray> earlier;
        for (const QString &name : names)
            earlier[name] = contentOf(QDir(desk.backups.path()).filePath(name));
        const QString command = QStringLiteral("backup %1 %2").arg(desk.folder, desk.source);
        {
            TestDesk killed({TestDesk::HaltAt::How::Killed, step});
            QCOMPARE(killed.send(command), QStringList{"failed: no answer"});
        }
        for (const QString &name : names) {
            const QString kept = QDir(desk.backups.path()).filePath(name);
            const QString aside = desk.source + ".part/" + name + ".earlier";
            QVERIFY2(contentOf(kept) == earlier[name] || contentOf(aside) == earlier[name], qPrintable(name));
        }
        QTemporaryDir check;
        desk.putLaterFilesIn(check.path());
        QCOMPARE(TestDesk().send(QStringLiteral("restore %1 %2").arg(check.path(), desk.source)), QStringList{});
        QCOMPARE(TwoMoments::momentIn(check.path()), restored);

        QCOMPARE(TestDesk().send(command), QStringList{});
        QCOMPARE(QDir(desk.backups.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 (QStringList{"MAIN.db", "MONDAY.db"}));
        desk.putLaterFilesIn(check.path());
        QCOMPARE(TestDesk().send(QStringLiteral("restore %1 %2").arg(check.path(), desk.source)), QStringList{});
        QCOMPARE(TwoMoments::momentIn(check.path()), QStringLiteral("later"));
    }

    // Two desks back up into one folder in the same second, the first one
    // stalled at a step of its backup while the second takes its own: each
    // backup gets a folder of its own, numbered on within that second, and
    // both are whole.
    void twoBackupsInOneSecondTakeAFolderEach_data()
    {
        QTest::addColumn<QString>("step"); // where the first desk stalls
        QTest::newRow("writing its files") << "backup wrote the program's copy";
        QTest::newRow("its folder put in place") << "backup put its folder in place";
    }
    void twoBackupsInOneSecondTakeAFolderEach()
    {
        QFETCH(QString, step);
        TwoMoments desk;
        QVERIFY(desk.taken);
        QTemporaryDir location;
        const QString command = QStringLiteral("backup-into %1 2024-03-05-101530 %2").arg(desk.folder, location.path());
        const auto written = [&](const QString &folder) {
            const QDir in(QDir(location.path()).filePath(folder));
            return QStringList{"wrote " + in.filePath("LABSTOR.db"), "wrote " + in.filePath("MAIN.db")};
        };
        TestDesk first({TestDesk::HaltAt::How::Stopped, step});
        first.post(command);
        QVERIFY(first.waitUntilStopped());
        QCOMPARE(TestDesk().send(command), written("LABSTOR-2024-03-05-101530-2"));
        first.goOn();
        QCOMPARE(first.answer(), written("LABSTOR-2024-03-05-101530"));
        QCOMPARE(TestDesk().send(command), written("LABSTOR-2024-03-05-101530-3"));
        QCOMPARE(QDir(location.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 (QStringList{"LABSTOR-2024-03-05-101530", "LABSTOR-2024-03-05-101530-2",
                              "LABSTOR-2024-03-05-101530-3"}));
        for (const QString &folder : QDir(location.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QTemporaryDir check;
            desk.putLaterFilesIn(check.path());
            const QString source = QDir(location.path()).filePath(folder + "/LABSTOR.db");
            QCOMPARE(TestDesk().send(QStringLiteral("restore %1 %2").arg(check.path(), source)), QStringList{});
            QCOMPARE(TwoMoments::momentIn(check.path()), QStringLiteral("later"));
        }
    }
};

PATHLAB_TEST(BackupPairTest)
#include "backup_pair_test.moc"
