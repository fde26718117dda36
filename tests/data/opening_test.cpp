/*
 * Opens program and main databases in good, foreign, empty and unreachable states, and checks the
 * files left behind, the messages shown and the log. Most tests build a temporary data folder, put
 * a database or plain bytes in it and go through DatabaseRoles, which takes the folder and the
 * Settings; others open a Database directly or feed an error to open_failure. Refusals arrive as
 * DbError, or through guarded() as a shown message. Tests that run per engine get their rows from
 * PATHLAB_ENGINE_ROWS. Log capture has to begin before the action it watches, and changed
 * environment variables are put back before anything is checked.
 */
#include "data/data_folder.h"
#include "data/database.h"
#include "data/database_roles.h"
#include "data/open_failure.h"
#include "data/provisioning.h"
#include "data/settings.h"
#include "support/captured_log.h"
#include "support/scripted_messages.h"
#include "support/test_databases.h"
#include "support/test_registry.h"
#include "ui/guarded.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSqlError>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>

// Opening a database: what is never written, what is made ready, what the
// person is told, and what never reaches a message or the log.
class OpeningTest : public QObject
{
    Q_OBJECT

    static QByteArray contentOf(const QString &path)
    {
        // The marker keeps a missing or locked file from looking like an empty one; with an empty
        // array instead, the "empty file" case would pass even if the file had been deleted.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    }

    static void write(const QString &path, const QByteArray &content)
    {
        // Creates the file even when the content is empty, which is how the tests get a database
        // file of zero bytes. It is closed on return, so the next opener sees all of it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    static QByteArray foreignDatabase(const QString &folder)
    {
        // Makes a genuine SQLite database with a table this program does not know, and returns its
        // bytes. The file itself is removed, so the caller decides where the content goes.
        const QString path = folder + "/foreign.sqlite";
        {
            // The handle lives in its own block because Qt wants no QSqlDatabase object left on a
            // connection when removeDatabase() is called for it.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "foreign");
            db.setDatabaseName(path);
            db.open();
            QSqlQuery(db).exec("CREATE TABLE recipes (name TEXT)");
            QSqlQuery(db).exec("INSERT INTO recipes VALUES ('soup')");
            db.close();
        }
        QSqlDatabase::removeDatabase("foreign");
        // Read only after the connection is closed, when the table and its row are in the file.
        const QByteArray content = contentOf(path);
        QFile::remove(path);
        return content;
    }

private slots:
    // A program database that is not this program's is left exactly as it
    // is, and the message says which file and what to do.
    void aFileThatIsNotOursIsNeverWritten_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("problem");
        QTest::newRow("empty file") << QByteArray() << "is an empty file";
        QTest::newRow("text") << QByteArray("These are the laboratory's notes, not a database at all.\n")
                              << "is not a database of this program";
        // The empty content is filled in by the test, which recognises this row by its name:
        // making the foreign database takes a folder, and that exists only while the test runs.
        QTest::newRow("another program's database") << QByteArray() << "is not a database of this program";
    }
    void aFileThatIsNotOursIsNeverWritten()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, problem);
        QTemporaryDir folder;
        if (QByteArray(QTest::currentDataTag()) == "another program's database")
            content = foreignDatabase(folder.path());
        const QString path = data_folder::programDatabase(folder.path());
        write(path, content);
        Settings settings;
        DatabaseRoles roles(folder.path(), settings);
        try {
            roles.program();
            QFAIL("the file was taken for the program database");
        } catch (const DbError &error) {
            QVERIFY2(error.message().startsWith("The program database " + path + " " + problem), qPrintable(error.message()));
            QVERIFY2(error.message().contains("Restore LABSTOR.db from a backup, or move it out of the data folder"),
                     qPrintable(error.message()));
        }
        // Compared byte for byte, so a changed header or an added table would show as well as a
        // deleted file.
        QCOMPARE(contentOf(path), content);
        // SQLite puts these two files beside a database it uses in write-ahead mode; neither may
        // appear next to a file that was refused.
        QVERIFY(!QFile::exists(path + "-wal"));
        QVERIFY(!QFile::exists(path + "-shm"));
    }

    // D_DATA_FL naming an empty file or an empty server database: the main
    // database gets every table and its starting rows; one that is not this
    // program's is refused and left alone.
    void aNewMainDatabaseIsMadeReady_data() { PATHLAB_ENGINE_ROWS() }
    void aNewMainDatabaseIsMadeReady()
    {
        QFETCH(QString, engine);
        QTemporaryDir folder;
        provisioning::createProgramDatabase(data_folder::programDatabase(folder.path()), "a", "b");
        QString location = test_databases::freshLocation(engine);
        if (engine == "sqlite") {
            // The setting holds a bare file name while the file lies in the data folder, so main()
            // has to look for it there and not in the working directory. A server location is used
            // as it comes.
            location = "MAIN.db";
            write(folder.filePath(location), QByteArray());
        }
        Settings settings;
        settings.D_DATA_FL = location;
        {
            DatabaseRoles roles(folder.path(), settings);
            Database &main = roles.main();
            QVERIFY(&main != &roles.program());
            // These tables start with exactly one row; 0 would mean the starting rows were not
            // written, 2 that they were written twice.
            for (const char *oneRow : {"RPTSS", "COMPD", "RPT", "DOCTOR1", "DOCTOR2"})
                QCOMPARE(main.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(oneRow)).toInt(), 1);
            // The new database records its own location just as the setting gives it, so for
            // SQLite this is MAIN.db and not the full path.
            QCOMPARE(main.scalar("SELECT D_DATA_FL FROM RPTSS").toString(), location);
            // Compares addresses, not contents: with these settings printing has to use the very
            // same Database object as the main role.
            QCOMPARE(&roles.print(), &main);
        }
        {
            // A second opening finds the database already prepared and must not add the starting
            // rows again, so the count stays at 1.
            DatabaseRoles again(folder.path(), settings);
            QCOMPARE(again.main().scalar("SELECT COUNT(*) FROM RPT").toInt(), 1);
        }

        settings.D_DATA_FL = folder.filePath("foreign.sqlite");
        // The bytes are taken before the file is written, because foreignDatabase() builds and
        // then removes a file at this same path.
        const QByteArray foreign = foreignDatabase(folder.path());
        write(settings.D_DATA_FL, foreign);
        DatabaseRoles roles(folder.path(), settings);
        try {
            roles.main();
            QFAIL("another program's database was taken for the main database");
        } catch (const DbError &error) {
            // The message has to name the role, the file and the setting to look at, since a wrong
            // D_DATA_FL is what leads here.
            QVERIFY2(error.message().startsWith("The main database " + settings.D_DATA_FL), qPrintable(error.message()));
            QVERIFY2(error.message().contains("D_DATA_FL"), qPrintable(error.message()));
        }
        QCOMPARE(contentOf(settings.D_DATA_FL), foreign);
    }

    // A server address never carries a password into a message or the log;
    // the password comes from the password file or the environment.
    void aPasswordNeverShows()
    {
        // Made before the first attempt, so whatever the openings log is in it when it is searched
        // at the end.
        CapturedLog log;
        const QString secret = "Sup3rSecret";
        // A password can stand in two places of an address, after the user name or as a query
        // parameter; both have to be refused.
        for (const QString &location : {"postgresql://lab:" + secret + "@127.0.0.1:1/labdb",
                                         "postgresql://lab@127.0.0.1:1/labdb?password=" + secret}) {
            try {
                Database db(location, "main");
                QFAIL("an address with a password was used");
            } catch (const DbError &error) {
                QVERIFY2(!error.message().contains(secret) && !error.detail().contains(secret), qPrintable(error.message()));
                QVERIFY2(error.message().contains("~/.pgpass") && error.message().contains("PGPASSWORD"),
                         qPrintable(error.message()));
                // The address stays recognisable with the password cut out: lab:Sup3rSecret@ is
                // shown as lab@, and the password parameter does not hide the rest.
                QVERIFY(error.message().contains("postgresql://lab@127.0.0.1:1/labdb"));
            }
        }
        QVERIFY(!log.text().contains(secret));
    }

    void aMissingPasswordIsExplained()
    {
        const QString server = qEnvironmentVariable("PATHLAB_TEST_PG");
        if (server.isEmpty())
            QSKIP("no PostgreSQL server");
        const QByteArray passwordFile = qgetenv("PGPASSFILE");
        QTemporaryDir folder;
        // An empty password file has no entry for the server, so the client library finds no
        // password there, whatever the usual file holds.
        write(folder.filePath("empty"), QByteArray());
        qputenv("PGPASSFILE", QFile::encodeName(folder.filePath("empty")));
        // Stays empty if the connection succeeds after all, and then the check on its text fails.
        QString message;
        try {
            Database db(server, "main");
        } catch (const DbError &error) {
            message = error.message();
        }
        // Put back before the check, since a failing check leaves the test at once, and because
        // the second connection below needs the real file.
        qputenv("PGPASSFILE", passwordFile);
        QVERIFY2(message.contains("refused the user " + QUrl(server).userName()) && message.contains("~/.pgpass"),
                 qPrintable(message));
        Database db(server, "main"); // the password file gives the password
        QCOMPARE(db.scalar("SELECT 1").toInt(), 1);
    }

    // A failed statement is logged with its text and the kinds of its
    // values, never the values.
    void aFailedStatementLogsNoPatientData_data() { PATHLAB_ENGINE_ROWS() }
    void aFailedStatementLogsNoPatientData()
    {
        QFETCH(QString, engine);
        auto db = test_databases::freshWithSchema(engine);
        CapturedLog log;
        // The statement fails on its unknown column, with a whole number, a text and a fraction
        // among its values to see how each is logged.
        QVERIFY_THROWS_EXCEPTION(DbError, db->exec("INSERT INTO DSALE (BILL_NO, name, NO_SUCH_COLUMN) VALUES (?, ?, ?)",
                                                   {7, "Meera Krishnan", 41.5}));
        QVERIFY2(log.text().contains("INSERT INTO DSALE (BILL_NO, name, NO_SUCH_COLUMN)"), qPrintable(log.text()));
        // The log gives the kind and length of a text in place of the text: the name has 5 + 1 + 8
        // = 14 characters.
        QVERIFY2(log.text().contains("text(14)"), qPrintable(log.text()));
        QVERIFY(!log.text().contains("Meera"));
        QVERIFY(!log.text().contains("41.5"));
    }

    // A server that does not answer: one try per action, given up (the
    // connection closed by this side while the server stays silent), told
    // once; the next action tries again.
    void anUnreachableServerIsTriedOncePerAction()
    {
        // The system completes a connection to a listening port before the server object picks it
        // up, so the client gets through and then waits for an answer in vain. listen() is given
        // no port and takes a free one, which serverPort() reports.
        QTcpServer silent; // takes connections and never answers
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        QTemporaryDir folder;
        provisioning::createProgramDatabase(data_folder::programDatabase(folder.path()), "a", "b");
        Settings settings;
        settings.D_DATA_FL = QStringLiteral("postgresql://lab@127.0.0.1:%1/labdb").arg(silent.serverPort());
        DatabaseRoles roles(folder.path(), settings);
        ScriptedMessages messages;
        // Two pieces of one action each need the main database.
        QVERIFY(!guarded(messages, [&] { roles.main(); }));
        // Still the same action, as no events were processed in between: the call fails again, but
        // no second message is shown.
        QVERIFY(!guarded(messages, [&] { roles.main(); }));
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY2(messages.shown[0].startsWith("The main database postgresql://lab@127.0.0.1:"), qPrintable(messages.shown[0]));
        QVERIFY(messages.shown[0].contains("Check that the server is running"));
        int tries = 0;
        // Takes up the connections already waiting, then allows 100 ms for a late one; the loop
        // ends when none comes.
        while (silent.hasPendingConnections() || silent.waitForNewConnection(100)) {
            // The caller may delete the socket it is handed, and the unique_ptr does so at the end
            // of each round.
            std::unique_ptr<QTcpSocket> tried(silent.nextPendingConnection());
            // Given up: the other side has closed it, though nothing was ever answered.
            QVERIFY(tried->state() == QAbstractSocket::UnconnectedState || tried->waitForDisconnected(60000));
            ++tries;
        }
        QCOMPARE(tries, 1);

        // Lets pending events run, which marks the end of the action; without this the next call
        // would count as part of the first one and stay silent.
        QCoreApplication::processEvents(); // the action ends
        QVERIFY(!guarded(messages, [&] { roles.main(); }));
        QCOMPARE(messages.shown.size(), 2);
        // A new connection shows that the second message came from a real attempt and not from the
        // remembered failure.
        QVERIFY(silent.waitForNewConnection(60000));
    }

    void failuresAreNamed_data()
    {
        // The codes are SQLite's result numbers in text form, as QSqlError carries them.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");
        QTest::newRow("locked") << "5" << "is locked by another program. Close the program that holds it";
        QTest::newRow("not a database") << "26" << "is not a database of this program; it was left as it is";
        QTest::newRow("cannot open") << "14" << "cannot be opened for writing";
    }
    void failuresAreNamed()
    {
        QFETCH(QString, code);
        QFETCH(QString, expected);
        // Both texts are the same for every row and say nothing about the cause, so only the code
        // can lead to the different messages.
        const QSqlError error("driver words", "database words", QSqlError::ConnectionError, code);
        const DbError failure = open_failure::error(open_failure::classify(Engine::Sqlite, error, "/lab/MAIN.db"), "main", "/lab/MAIN.db",
                                                    error.text());
        // The beginning is compared, which fixes the order as well: role, then path, then cause.
        QVERIFY2(failure.message().startsWith("The main database /lab/MAIN.db " + expected), qPrintable(failure.message()));
    }
};

PATHLAB_TEST(OpeningTest)
#include "opening_test.moc"
