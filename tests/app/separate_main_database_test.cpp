/*
 * Starts the program three times on one temporary folder, for each engine row, to show that a user
 * made in FRMADM can log in after a restart when the main database stands apart from the program
 * database. The first start takes the administrator's password and the main database from the
 * environment, the second logs in as ADMIN and makes RAVI, the third logs in as RAVI. One
 * ScriptedMessages gathers the messages of all three, so a message from an earlier start still
 * fails the last check.
 */
#include "app/frmadm.h"
#include "app/frmlogin.h"
#include "app/frmmain.h"
#include "app/program.h"
#include "program_run.h"
#include "data/data_folder.h"
#include "data/database.h"
#include "support/scripted_messages.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

// A laboratory whose main database is another file or a server database, new
// when the setting first names it: the user master works on it at once, and
// the users it makes log in at the next start.
class SeparateMainDatabaseTest : public QObject
{
    Q_OBJECT


    static void logIn(Program &program, const QString &user, const QString &password)
    {
        frmlogin *login = program.login();
        QVERIFY(login && login->isVisible());
        QApplication::setActiveWindow(login);
        // hasFocus() is true in the active window alone, so without this wait the one for Command1
        // below could run out.
        QVERIFY(QTest::qWaitForWindowActive(login, generous_waits::Milliseconds));
        typeAndEnter(login->TXTUSER, user);
        typeAndEnter(login->TXTPASS, password);
        QTRY_VERIFY(login->Command1->hasFocus());
        QTest::keyClick(login->Command1, Qt::Key_Return);
        QTRY_VERIFY(program.frame() && program.frame()->isVisible());
    }

private slots:
    void usersMadeInTheUserMasterLogIn_data() { PATHLAB_ENGINE_ROWS() }
    void usersMadeInTheUserMasterLogIn()
    {
        QFETCH(QString, engine);
        QTemporaryDir folder;
        ScriptedMessages messages;
        QString main = test_databases::freshLocation(engine); // an empty server database
        if (engine == "sqlite") {
            main = "MAIN.db"; // an empty file beside LABSTOR.db
            QVERIFY(QFile(folder.filePath(main)).open(QIODevice::WriteOnly));
        }
        // The desk's first start names the laboratory's main database.
        qputenv("PATHLAB_ADMIN_PASSWORD", "Secret");
        qputenv("PATHLAB_MAIN_DATABASE", main.toUtf8());
        {
            // The block ends this program before the next one opens the same folder.
            Program program(folder.path(), messages);
            QVERIFY(program.start());
        }
        // From here on the password and the main database must come from what the first start
        // stored.
        qunsetenv("PATHLAB_ADMIN_PASSWORD");
        qunsetenv("PATHLAB_MAIN_DATABASE");
        {
            Program program(folder.path(), messages);
            QVERIFY(program.start());
            logIn(program, "ADMIN", "Secret");
            auto *master = qobject_cast<FRMADM *>(program.app().windows().show("FRMADM"));
            QVERIFY(master);
            QApplication::setActiveWindow(master);
            typeAndEnter(master->Text1, "ADMIN");
            typeAndEnter(master->TEXT2, "Secret");
            QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.shown.join('|')));
            QVERIFY(master->Frame2->isVisible());
            master->Option1->click();
            typeAndEnter(master->Text5, "RAVI");
            // The apostrophe would end a quoted SQL text, so this password also tries how such a
            // text is stored and compared.
            typeAndEnter(master->Text3, "Ravi's pass");
            typeAndEnter(master->Text4, "Ravi's pass");
            QTest::mouseClick(master->Command1, Qt::LeftButton);
            QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.shown.join('|')));
            Database &mainDb = program.app().databases().main();
            // Were both the same object, RAVI could log in without a separate main database. The
            // one RPT row shows that the empty database was filled.
            QVERIFY(&mainDb != &program.app().databases().program());
            QCOMPARE(mainDb.scalar("SELECT COUNT(*) FROM RPT").toInt(), 1);
            master->close();
        }
        Program next(folder.path(), messages);
        QVERIFY(next.start());
        logIn(next, "RAVI", "Ravi's pass");
        QCOMPARE(next.app().session().LOGIN_USER, QStringLiteral("RAVI"));
        QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.shown.join('|')));
    }
};

PATHLAB_TEST(SeparateMainDatabaseTest)
#include "separate_main_database_test.moc"
