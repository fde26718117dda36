// The files of one backup carry one stamp: a backup is whole before it
// replaces an earlier one, and a restore refuses a pair of files from two
// backups by name.
#include "admin/backup/frmrcp.h"
#include "backup_fixture.h"
#include "data/data_folder.h"
#include "random_kills.h"
#include "support/test_desk.h"
#include "support/test_registry.h"
#include "two_moments.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace backup_fixture;

namespace {

// Writes the stamp 0 into a backup's file, as a backup made before backups
// were stamped carries.
void unstamp(const QString &path)
{
    Database file(path, QStringLiteral("editor"));
    file.exec(QStringLiteral("PRAGMA user_version = 0"));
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
        const QByteArray earlierProgram = [&] {
            QFile file(desk.source);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        // Where the main database's copy is written first stands a folder that is not ours to remove.
        QVERIFY(QDir().mkpath(desk.besideSource + ".part/kept"));
        TestDesk other;
        const QStringList answer = other.send(QStringLiteral("backup %1 %2").arg(desk.folder, desk.source));
        QCOMPARE(answer.size(), 1);
        QVERIFY2(answer.at(0).startsWith("failed THE BACKUP COULD NOT BE WRITTEN"), qPrintable(answer.at(0)));
        QFile program(desk.source);
        QVERIFY(program.open(QIODevice::ReadOnly));
        QCOMPARE(program.readAll(), earlierProgram);
        QVERIFY(!QFile::exists(desk.source + ".part"));
        QTemporaryDir check;
        desk.putLaterFilesIn(check.path());
        QCOMPARE(other.send(QStringLiteral("restore %1 %2").arg(check.path(), desk.source)), QStringList{});
        QCOMPARE(TwoMoments::momentIn(check.path()), QStringLiteral("backup"));
    }

    // A desk backing up over an earlier backup is killed at random moments;
    // each time the backup's place holds either backup whole, or a pair that
    // a restore refuses by name.
    void aBackupKilledOverAnEarlierOneIsWholeOrRefused()
    {
        TwoMoments desk(QStringLiteral("MONDAY.db"));
        QVERIFY(desk.taken);
        QTemporaryDir earlier, check;
        const QStringList names{"MONDAY.db", "MAIN.db"};
        copyOver(desk.backups.path(), earlier.path(), names);
        const QString command = QStringLiteral("backup %1 %2").arg(desk.folder, desk.source);
        const random_kills::Counts counts = random_kills::run(
            random_kills::rounds(60),
            [&] {
                for (const QString &left : QDir(desk.backups.path()).entryList({"*.part"}, QDir::Files))
                    QFile::remove(QDir(desk.backups.path()).filePath(left));
                copyOver(earlier.path(), desk.backups.path(), names);
            },
            command,
            [&] {
                desk.putLaterFilesIn(check.path());
                TestDesk restoring;
                const QStringList answer =
                    restoring.send(QStringLiteral("restore %1 %2").arg(check.path(), desk.source));
                random_kills::Outcome outcome;
                if (!answer.isEmpty()) {
                    outcome.name = QStringLiteral("refused");
                    const QString refusal = QStringLiteral("failed THE FILES %1 AND %2 ARE NOT OF ONE BACKUP")
                                                .arg(desk.source, desk.besideSource);
                    if (!answer.at(0).startsWith(refusal))
                        outcome.fault = QStringLiteral("refused otherwise: ") + answer.join(" | ");
                    return outcome;
                }
                const QString moment = TwoMoments::momentIn(check.path());
                outcome.name = moment == "backup" ? QStringLiteral("the earlier backup whole")
                                                  : QStringLiteral("the new backup whole");
                if (moment != "backup" && moment != "later")
                    outcome.fault = QStringLiteral("restored a pair from two moments: ") + moment;
                return outcome;
            });
        qInfo().noquote() << random_kills::shown(counts);
        QVERIFY2(counts.fault.isEmpty(), qPrintable(counts.fault));
    }
};

PATHLAB_TEST(BackupPairTest)
#include "backup_pair_test.moc"
