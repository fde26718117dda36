#include "app/application.h"
#include "app/first_run_dialog.h"
#include "app/frmcheck.h"
#include "data/data_folder.h"
#include "data/database.h"
#include "data/schema.h"
#include "data/users.h"
#include "support/scripted_messages.h"
#include "support/test_registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class StartUpTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { qputenv("PATHLAB_ADMIN_PASSWORD", "scripted secret"); }
    void cleanup() { qunsetenv("PATHLAB_ADMIN_PASSWORD"); }

    void firstRunMakesTheDataFolderReady()
    {
        QTemporaryDir folder;
        const QString dataFolder = folder.path() + "/data";
        ScriptedMessages messages;
        Application app(dataFolder, messages);
        bool loginShown = false;
        QVERIFY(FRMCHECK::load(app, [&] { loginShown = true; }));
        QVERIFY(loginShown);
        QVERIFY(messages.shown.isEmpty());

        const QString path = data_folder::programDatabase(dataFolder);
        QVERIFY(QFile::exists(path));
        Database db(path, "check");
        for (const schema::Table &table : schema::tables())
            QVERIFY2(db.tableExists(table.name), qPrintable(table.name));
        for (const char *oneRow : {"RPTSS", "COMPD", "RPT"})
            QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(oneRow)).toInt(), 1);
        QVERIFY(users::passwordMatches(db, "ADMIN", "scripted secret"));
        QVERIFY(users::passwordMatches(db, "SUPER", "scripted secret"));
        QCOMPARE(app.settings().D_FRM_CL_SHOW, QStringLiteral("0"));
    }

    void laterStartsReadTheExistingRow()
    {
        QTemporaryDir folder;
        ScriptedMessages messages;
        {
            Application first(folder.path(), messages);
            QVERIFY(FRMCHECK::load(first, [] {}));
            first.databases().program().exec("UPDATE RPTSS SET DTCU = 4, D_MK_MD = 'SELLER'");
        }
        qunsetenv("PATHLAB_ADMIN_PASSWORD"); // no first-run question may come now
        Application second(folder.path(), messages);
        QVERIFY(FRMCHECK::load(second, [] {}));
        QCOMPARE(second.settings().DTCU, qint16(4));
        QCOMPARE(second.settings().D_MK_MD, QStringLiteral("SELLER"));
    }

    void anUnreadableDatabaseEndsWithAMessage()
    {
        QTemporaryDir folder;
        QFile junk(data_folder::programDatabase(folder.path()));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("this is not a database file at all, only some text to fill the header page");
        junk.close();
        ScriptedMessages messages;
        Application app(folder.path(), messages);
        bool loginShown = false;
        QVERIFY(!FRMCHECK::load(app, [&] { loginShown = true; }));
        QVERIFY(!loginShown);
        QCOMPARE(messages.shown.size(), 1);
    }

    void firstRunPasswordsMustAgree_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("again");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("equal") << "abc" << "abc" << true;
        QTest::newRow("differ") << "abc" << "abd" << false;
        QTest::newRow("case differs") << "abc" << "ABC" << false;
        QTest::newRow("empty") << "" << "" << false;
    }
    void firstRunPasswordsMustAgree()
    {
        QFETCH(QString, password);
        QFETCH(QString, again);
        QFETCH(bool, accepted);
        QCOMPARE(!FirstRunDialog::problem(password, again, "ADMIN").has_value(), accepted);
    }
};

PATHLAB_TEST(StartUpTest)
#include "startup_test.moc"
