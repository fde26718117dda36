#include "app/application.h"
#include "app/frmcheck.h"
#include "data/data_folder.h"
#include "data/database.h"
#include "data/users.h"
#include "support/scripted_messages.h"
#include "support/test_desk.h"
#include "support/test_registry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLockFile>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The step at which a copy has written the program database beside its place.
const QString MadeBeside = QStringLiteral("program database made beside its place");

QString logOf(const QString &folder)
{
    QFile log(folder + "/pathlab.log");
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

// What a copy of the program started on a data folder says: the login
// shown and the start over, nothing else.
const QStringList Started{"login", "started"};

} // namespace

// Copies of the program started at the same moment on a new data folder: one
// makes the program database, the others wait for it and open it. None calls
// the database foreign, none builds over another's work, and no lock is left
// behind to stop a later start.
class CopiesStartedTogetherTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { qputenv("PATHLAB_ADMIN_PASSWORD", "scripted secret"); }
    void cleanup() { qunsetenv("PATHLAB_ADMIN_PASSWORD"); }

    // A double click on the first day: both copies come to the login, on one
    // whole database.
    void twoCopiesBothReachTheLogin()
    {
        QTemporaryDir top;
        const QString folder = top.filePath("data");
        const QString path = data_folder::programDatabase(folder);
        TestDesk first;
        TestDesk second;
        first.post("start " + folder);
        second.post("start " + folder);
        QCOMPARE(first.answer(), Started);
        QCOMPARE(second.answer(), Started);
        Database db(path, "check");
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM RPTSS").toInt(), 1);
        QVERIFY(users::passwordMatches(db, "SUPER", "scripted secret"));
        for (const char *left : {".new", ".lock"})
            QVERIFY2(!QFile::exists(path + left), left);
    }

    // A copy halted once it has written the database beside its place. While
    // it is stopped there, a copy started meanwhile waits for it and then
    // opens the database it made, with its users. Killed there, it leaves a
    // lock that stops nobody: the next copy makes the database itself.
    void aCopyHaltedWhileMakingTheDatabase_data()
    {
        QTest::addColumn<bool>("killed");
        QTest::newRow("stopped") << false;
        QTest::newRow("killed") << true;
    }
    void aCopyHaltedWhileMakingTheDatabase()
    {
        QFETCH(bool, killed);
        QTemporaryDir top;
        const QString folder = top.filePath("data");
        const QString path = data_folder::programDatabase(folder);
        qputenv("PATHLAB_ADMIN_PASSWORD", "first copy");
        using How = TestDesk::HaltAt::How;
        TestDesk first({killed ? How::Killed : How::Stopped, MadeBeside});
        first.post("start " + folder);
        if (killed)
            QCOMPARE(first.answer(), QStringList{"failed: no answer"}); // it ended there
        else
            QVERIFY(first.waitUntilStopped());
        QVERIFY(QFile::exists(path + ".lock"));
        QVERIFY(QFile::exists(path + ".new"));

        qputenv("PATHLAB_ADMIN_PASSWORD", "second copy");
        TestDesk second;
        second.post("start " + folder);
        if (!killed) {
            QTRY_VERIFY(logOf(folder).contains("another copy of the program is making the program database"));
            first.goOn();
            QCOMPARE(first.answer(), Started);
        }
        QCOMPARE(second.answer(), Started);
        Database db(path, "check");
        QVERIFY(users::passwordMatches(db, "ADMIN", killed ? "second copy" : "first copy"));
        for (const char *left : {".new", ".lock"})
            QVERIFY2(!QFile::exists(path + left), left);
    }

    // A copy kept waiting ends, saying that another copy is starting: once
    // its wait has passed its bound, or when the person stops waiting in the
    // window that shows once the wait lasts. It makes nothing meanwhile.
    void aCopyKeptWaitingSaysAnotherCopyIsStarting_data()
    {
        QTest::addColumn<bool>("stoppedByThePerson");
        QTest::newRow("past its bound") << false;
        QTest::newRow("stopped by the person") << true;
    }
    void aCopyKeptWaitingSaysAnotherCopyIsStarting()
    {
        QFETCH(bool, stoppedByThePerson);
        QTemporaryDir folder;
        const QString path = data_folder::programDatabase(folder.path());
        QLockFile anotherCopy(path + ".lock");
        QVERIFY(anotherCopy.tryLock());
        QTimer stopper;
        bool windowShown = false;
        if (stoppedByThePerson) {
            connect(&stopper, &QTimer::timeout, this, [&] {
                for (QWidget *window : QApplication::topLevelWidgets())
                    if (auto *wait = qobject_cast<QProgressDialog *>(window); wait && wait->isVisible()) {
                        windowShown = wait->labelText().contains("Another copy of the program is making");
                        if (auto *stop = wait->findChild<QAbstractButton *>())
                            stop->click();
                    }
            });
            stopper.start(50);
        }
        ScriptedMessages messages;
        Application app(folder.path(), messages);
        bool loginShown = false;
        const auto bound = stoppedByThePerson ? std::chrono::milliseconds(generous_waits::Milliseconds)
                                              : std::chrono::milliseconds(300);
        QVERIFY(!FRMCHECK::load(app, [&] { loginShown = true; }, bound));
        QVERIFY(!loginShown);
        QCOMPARE(windowShown, stoppedByThePerson);
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY2(messages.shown[0].startsWith("Another copy of the program is starting on this data folder"),
                 qPrintable(messages.shown[0]));
        QVERIFY(messages.shown[0].contains(path));
        QVERIFY(!QFile::exists(path));
        QVERIFY(!QFile::exists(path + ".new"));
    }
};

PATHLAB_TEST(CopiesStartedTogetherTest)
#include "copies_started_together_test.moc"
