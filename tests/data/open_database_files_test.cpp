#include "data/data_folder.h"
#include "data/database.h"
#include "data/open_database_files.h"
#include "data/provisioning.h"
#include "support/test_desk.h"
#include "support/test_registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

// SQLite keeps its locks as POSIX locks, which a process loses on a file as
// soon as it closes any descriptor of that file. These tests watch another
// desk's locks from outside, in /proc/locks.
class OpenDatabaseFilesTest : public QObject
{
    Q_OBJECT

    // The locks process `pid` holds on `path`, one text per lock (its kind and range).
    static QStringList locksOf(qint64 pid, const QString &path)
    {
        struct stat info;
        if (::stat(QFile::encodeName(path).constData(), &info) != 0)
            return {};
        const QString inode = QString::number(info.st_ino);
        QFile table(QStringLiteral("/proc/locks"));
        if (!table.open(QIODevice::ReadOnly))
            return {};
        QStringList held;
        for (const QByteArray &line : table.readAll().split('\n')) {
            const QStringList fields = QString::fromLatin1(line).simplified().split(QLatin1Char(' '));
            if (fields.size() < 8 || fields.contains(QStringLiteral("->")) || fields[4] != QString::number(pid))
                continue;
            if (fields[5].section(QLatin1Char(':'), -1) == inode)
                held << fields[1] + QLatin1Char(' ') + fields[3] + QLatin1Char(' ') + fields[6] + QLatin1Char('-') + fields[7];
        }
        held.sort();
        return held;
    }

private slots:
    // The save dialog listing the data folder, then another desk opening and
    // leaving the database (as a backup or the database shell would), then a
    // bill saved and the desk killed: the bill is there.
    void browsingTheDataFolderKeepsTheDatabaseLocked()
    {
        QTemporaryDir folder;
        const QString path = data_folder::programDatabase(folder.path());
        provisioning::createProgramDatabase(path, "a", "b");
        QFile(folder.filePath("logo.jpg")).open(QIODevice::WriteOnly);

        TestDesk desk;
        QCOMPARE(desk.send("open " + path), QStringList());
        QCOMPARE(desk.send("save 1"), QStringList());
        const QStringList onFile = locksOf(desk.pid(), path);
        const QStringList onShared = locksOf(desk.pid(), path + "-shm");
        QVERIFY2(!onShared.isEmpty(), qPrintable(desk.errors()));

        QCOMPARE(desk.send("dialog " + folder.path()), QStringList());
        QCOMPARE(locksOf(desk.pid(), path), onFile);
        QCOMPARE(locksOf(desk.pid(), path + "-shm"), onShared);

        {
            Database other(path, "other desk");
            QCOMPARE(other.scalar("SELECT COUNT(*) FROM DSALE").toInt(), 1);
        }
        QCOMPARE(desk.send("save 2"), QStringList());
        desk.kill();

        Database after(path, "after");
        QCOMPARE(after.scalar("SELECT COUNT(*) FROM DSALE WHERE BILL_NO = 2").toInt(), 1);
    }

    // The program's own look into a file never opens a database it has open.
    void anOpenDatabaseIsKnownWithoutOpeningIt()
    {
        QTemporaryDir folder;
        const QString path = data_folder::programDatabase(folder.path());
        provisioning::createProgramDatabase(path, "a", "b");
        QFile other(folder.filePath("notes.txt"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("SQLite format 2, not quite");
        other.close();
        QVERIFY(!open_database_files::isOpen(path));
        QVERIFY(open_database_files::isSqliteFile(path));
        {
            Database db(path, "test");
            for (const char *suffix : {"", "-wal", "-shm", "-journal"})
                QVERIFY2(open_database_files::isOpen(path + suffix), suffix);
            QVERIFY(open_database_files::isOpen(folder.path() + "/./LABSTOR.db"));
            QVERIFY(open_database_files::isSqliteFile(path));
            QVERIFY(!open_database_files::isSqliteFile(other.fileName()));
        }
        QVERIFY(!open_database_files::isOpen(path));
    }
};

PATHLAB_TEST(OpenDatabaseFilesTest)
#include "open_database_files_test.moc"
