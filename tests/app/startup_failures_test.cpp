#include "app/application.h"
#include "app/frmcheck.h"
#include "data/data_folder.h"
#include "data/provisioning.h"
#include "support/scripted_messages.h"
#include "support/test_desk.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// A start that cannot go on says which database, where, and what to do, and
// leaves what it found as it was.
class StartUpFailuresTest : public QObject
{
    Q_OBJECT

private slots:
    // An empty LABSTOR.db is no installation to be made anew behind the
    // person's back: nobody could log in to it.
    void anEmptyProgramDatabaseIsLeftAsItIs()
    {
        QTemporaryDir folder;
        const QString path = data_folder::programDatabase(folder.path());
        QFile(path).open(QIODevice::WriteOnly);
        ScriptedMessages messages;
        Application app(folder.path(), messages);
        bool loginShown = false;
        QVERIFY(!FRMCHECK::load(app, [&] { loginShown = true; }));
        QVERIFY(!loginShown);
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY2(messages.shown[0].startsWith("The program database " + path + " is an empty file"),
                 qPrintable(messages.shown[0]));
        QVERIFY(messages.shown[0].contains("move it out of the data folder"));
        QCOMPARE(QFileInfo(path).size(), 0);
    }

    // A data folder the desk's user cannot write: the message names it and
    // the remedy, and the log goes to standard error.
    void aReadOnlyDataFolderIsExplained_data()
    {
        QTest::addColumn<bool>("installed"); // LABSTOR.db is there already
        QTest::newRow("new installation") << false;
        QTest::newRow("installed") << true;
    }
    void aReadOnlyDataFolderIsExplained()
    {
        QFETCH(bool, installed);
        QTemporaryDir top;
        QFile::setPermissions(top.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                              | QFileDevice::ReadOther | QFileDevice::ExeOther);
        const QString folder = top.filePath("data");
        QVERIFY(QDir().mkpath(folder));
        const QString path = data_folder::programDatabase(folder);
        if (installed)
            provisioning::createProgramDatabase(path, "a", "b");
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                          | QFileDevice::ExeOther);
        if (installed)
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadOther);

        TestDesk desk(true);
        qputenv("PATHLAB_ADMIN_PASSWORD", "scripted secret");
        const QStringList said = desk.send("start " + folder);
        qunsetenv("PATHLAB_ADMIN_PASSWORD");
        const QString errors = desk.errors();
        QVERIFY2(!said.contains("login"), qPrintable(said.join('\n')));
        QCOMPARE(said.size(), 1);
        QVERIFY2(said[0].startsWith("message The program database " + path + " cannot be opened for writing"),
                 qPrintable(said[0]));
        QVERIFY(said[0].contains("its folder " + folder));
        QVERIFY2(errors.contains("the log goes to standard error only"), qPrintable(errors));
        QVERIFY(!QFile::exists(folder + "/pathlab.log"));
        QCOMPARE(QFile::exists(path), installed);
    }
};

PATHLAB_TEST(StartUpFailuresTest)
#include "startup_failures_test.moc"
