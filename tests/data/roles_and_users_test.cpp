/*
 * Checks how a database folder is set up and found again: the program database is created with its
 * tables and first two users, then reached through roles that turn a setting into a connection.
 * The tests on files work in a temporary folder of their own, while the duplicate user test runs
 * once for each engine row. The last tests open no database and check only how locations and the
 * data folder are worked out.
 */
#include "data/data_folder.h"
#include "data/database.h"
#include "data/database_roles.h"
#include "data/provisioning.h"
#include "data/schema.h"
#include "data/settings.h"
#include "data/users.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class RolesAndUsersTest : public QObject
{
    Q_OBJECT
private slots:
    void newProgramDatabaseIsComplete()
    {
        // Declared before the database, so destroyed after it: the connection closes before the
        // folder is deleted.
        QTemporaryDir folder;
        const QString path = data_folder::programDatabase(folder.path());
        provisioning::createProgramDatabase(path, "first pass", "super pass");
        QVERIFY(QFile::exists(path));
        // Nothing may be left under the ".new" name once creation has ended.
        QVERIFY(!QFile::exists(path + ".new"));

        Database db(path, "test");
        for (const schema::Table &table : schema::tables())
            QVERIFY2(db.tableExists(table.name), qPrintable(table.name));
        for (const char *oneRow : {"RPTSS", "COMPD", "RPT"})
            QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(oneRow)).toInt(), 1);
        QCOMPARE(db.scalar("SELECT D_DATA_FL FROM RPTSS").toString(), QStringLiteral("LABSTOR.db"));

        // The name is asked for in small letters, yet finds the user stored as ADMIN.
        QCOMPARE(users::find(db, "admin")->type, QStringLiteral("SADM"));
        QCOMPARE(users::find(db, "SUPER")->type, QStringLiteral("SUADM"));
        QVERIFY(users::passwordMatches(db, "ADMIN", "first pass"));
        QVERIFY(users::passwordMatches(db, "SUPER", "super pass"));
        QVERIFY(!users::passwordMatches(db, "ADMIN", "super pass"));
        // An unknown user gives a plain false, not an exception.
        QVERIFY(!users::passwordMatches(db, "NOBODY", "first pass"));
        // No password is stored as typed.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM USM WHERE PASS LIKE '%pass%'").toInt(), 0);
    }

    void aDuplicateUserIsRefused_data() { PATHLAB_ENGINE_ROWS() }
    void aDuplicateUserIsRefused()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        users::create(*db, "RAM", "x", "SADM");
        // The names differ only in letter case, which is enough to clash; the checks after it show
        // that the first user keeps the password "x".
        QVERIFY_THROWS_EXCEPTION(DbError, users::create(*db, "ram", "y", "ADM"));
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM USM").toInt(), 1);
        QVERIFY(users::passwordMatches(*db, "RAM", "x"));
    }

    void rolesFollowTheSettings()
    {
        QTemporaryDir folder;
        const QString program = data_folder::programDatabase(folder.path());
        provisioning::createProgramDatabase(program, "a", "b");
        Settings s;
        // The roles must read s at each call, not copy it here, because the steps below change it
        // after this line.
        DatabaseRoles roles(folder.path(), s);

        QVERIFY_THROWS_EXCEPTION(DbError, roles.main()); // D_DATA_FL not loaded yet
        s.D_DATA_FL = "LABSTOR.db";
        // Addresses are compared, so this asks for the very same Database object, not just an
        // equal location.
        QCOMPARE(&roles.main(), &roles.program()); // one file, one connection
        QCOMPARE(&roles.print(), &roles.program());

        s.D_DATA_FL = folder.path() + "/elsewhere.db";
        try {
            roles.main();
            QFAIL("a missing main database opened");
        } catch (const DbError &error) {
            QVERIFY(error.message().contains("elsewhere.db"));
        }
        // SQLite by default creates a missing file on opening, so a mistyped location could
        // otherwise pass for an empty database.
        QVERIFY(!QFile::exists(folder.path() + "/elsewhere.db"));
        QCOMPARE(roles.program().scalar("SELECT COUNT(*) FROM USM").toInt(), 2);
    }

    void anOlderDatabaseIsBroughtUpToDate()
    {
        QTemporaryDir folder;
        const QString program = data_folder::programDatabase(folder.path());
        provisioning::createProgramDatabase(program, "a", "b");
        {
            // The inner block closes this connection before the roles open the same file.
            Database old(program, "old");
            old.exec("DROP TABLE SCHEMA_VERSION");
            old.exec("PRAGMA application_id = 0");
            old.exec("DROP TABLE DNOTE");
            old.exec("ALTER TABLE RPT DROP COLUMN VATP");
        }
        Settings s;
        DatabaseRoles roles(folder.path(), s);
        QVERIFY(roles.program().tableExists("DNOTE"));
        // The column must be back and the table's row still there: without a row firstRow would
        // give nothing.
        QVERIFY(roles.program().firstRow("SELECT VATP FROM RPT"));
    }

    void locations_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("expected");
        QTest::newRow("relative") << "LABSTOR.db" << "/lab/data/LABSTOR.db";
        QTest::newRow("absolute") << "/srv/main.db" << "/srv/main.db";
        QTest::newRow("server") << "postgresql://u@h:5/db" << "postgresql://u@h:5/db";
        // Blanks alone count as no location, so the folder is not put before them.
        QTest::newRow("blank") << "  " << "";
    }
    void locations()
    {
        QFETCH(QString, location);
        QFETCH(QString, expected);
        QCOMPARE(data_folder::locate("/lab/data", location), expected);
    }

    void dataFolderChoice()
    {
        qputenv("PATHLAB_DATA", "/from/env");
        QCOMPARE(data_folder::resolve("/given"), QStringLiteral("/given"));
        QCOMPARE(data_folder::resolve("given2"), QDir("given2").absolutePath());
        QCOMPARE(data_folder::resolve(QString()), QStringLiteral("/from/env"));
        // The variable holds for the whole process; with it gone, the last check reaches the
        // default, "data" under the working directory.
        qunsetenv("PATHLAB_DATA");
        QCOMPARE(data_folder::resolve(QString()), QDir("data").absolutePath());
    }
};

PATHLAB_TEST(RolesAndUsersTest)
#include "roles_and_users_test.moc"
