/*
 * Starts an Application on temporary data folders and checks what FRMCHECK::load() makes, changes
 * and says there. A start that goes on returns true and calls the function it was given, which
 * stands for showing the login; a refused one returns false and leaves one message in
 * ScriptedMessages. Tests of a later start end the first Application in a block before building
 * the second on the same folder, and share one message list between them. The read-only folder is
 * tried through a TestDesk instead, and the rules for first-run passwords on FirstRunDialog
 * itself.
 */
#include "app/application.h"
#include "app/first_run_dialog.h"
#include "app/frmcheck.h"
#include "data/data_folder.h"
#include "data/database.h"
#include "data/provisioning.h"
#include "data/schema.h"
#include "data/users.h"
#include "support/full_file_system.h"
#include "support/scripted_messages.h"
#include "support/test_desk.h"
#include "support/test_registry.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSqlRecord>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class StartUpTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init() and cleanup() around every data row, so a test may clear the variable
    // itself without harm to the next. The password answers the question a first run would
    // otherwise ask.
    void init() { qputenv("PATHLAB_ADMIN_PASSWORD", "scripted secret"); }
    void cleanup() { qunsetenv("PATHLAB_ADMIN_PASSWORD"); }

    void firstRunMakesTheDataFolderReady()
    {
        QTemporaryDir folder;
        // This folder does not exist yet, so the start has to make it as well as the database.
        const QString dataFolder = folder.path() + "/data";
        ScriptedMessages messages;
        Application app(dataFolder, messages);
        bool loginShown = false;
        QVERIFY(FRMCHECK::load(app, [&] { loginShown = true; }));
        QVERIFY(loginShown);
        QVERIFY(messages.shown.isEmpty());

        const QString path = data_folder::programDatabase(dataFolder);
        QVERIFY(QFile::exists(path));
        // The file is opened by its path, apart from the application, so the checks below see what
        // was really stored.
        Database db(path, "check");
        // The tables come from the schema's own list, so a table added there is checked here
        // without a change to this test.
        for (const schema::Table &table : schema::tables())
            QVERIFY2(db.tableExists(table.name), qPrintable(table.name));
        for (const char *oneRow : {"RPTSS", "COMPD", "RPT"})
            QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(oneRow)).toInt(), 1);
        // The one password from the environment serves both users.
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
            // The values are written to the table, not to the settings of the first Application,
            // so the second can know them only by reading the row.
            first.databases().program().exec("UPDATE RPTSS SET DTCU = 4, D_MK_MD = 'SELLER'");
        }
        qunsetenv("PATHLAB_ADMIN_PASSWORD"); // no first-run question may come now
        Application second(folder.path(), messages);
        QVERIFY(FRMCHECK::load(second, [] {}));
        // QCOMPARE needs the same type on both sides, hence the qint16.
        QCOMPARE(second.settings().DTCU, qint16(4));
        QCOMPARE(second.settings().D_MK_MD, QStringLiteral("SELLER"));
    }

    // A LABSTOR.db that is no database of this program (an empty file is
    // none: nobody could log in to it) is left as it is, and the message
    // names the file and what to do.
    void anUnreadableDatabaseEndsWithAMessage_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("problem");
        QTest::newRow("text") << QByteArray("this is not a database file at all, only some text to fill the header page")
                              << "is not a database of this program";
        // SQLite opens a file of no bytes as a valid empty database, so this case raises no error
        // by itself and needs its own row.
        QTest::newRow("empty file") << QByteArray() << "is an empty file";
    }
    void anUnreadableDatabaseEndsWithAMessage()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, problem);
        QTemporaryDir folder;
        const QString path = data_folder::programDatabase(folder.path());
        QFile junk(path);
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write(content);
        // Closing writes out the buffered bytes, so the start finds the whole content on the disk.
        junk.close();
        ScriptedMessages messages;
        Application app(folder.path(), messages);
        bool loginShown = false;
        QVERIFY(!FRMCHECK::load(app, [&] { loginShown = true; }));
        QVERIFY(!loginShown);
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY2(messages.shown[0].startsWith("The program database " + path + " " + problem),
                 qPrintable(messages.shown[0]));
        QVERIFY(messages.shown[0].contains("move it out of the data folder"));
        // The bytes are read back and compared, as a start that wrote to the file could still
        // return false.
        QVERIFY(junk.open(QIODevice::ReadOnly));
        QCOMPARE(junk.readAll(), content);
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
        // A temporary directory is open to its owner alone. With these rights a process of another
        // user can pass through it to the data folder.
        QFile::setPermissions(top.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                              | QFileDevice::ReadOther | QFileDevice::ExeOther);
        const QString folder = top.filePath("data");
        QVERIFY(QDir().mkpath(folder));
        const QString path = data_folder::programDatabase(folder);
        // The database must be made before the folder loses its write permission below.
        if (installed)
            provisioning::createProgramDatabase(path, "a", "b");
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                          | QFileDevice::ExeOther);
        // Folder and file are both closed to writing: the folder's rights govern making new files
        // in it, the file's own rights govern changing its content.
        if (installed)
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadOther);

        TestDesk desk(true);
        qputenv("PATHLAB_ADMIN_PASSWORD", "scripted secret");
        const QStringList said = desk.send("start " + folder);
        qunsetenv("PATHLAB_ADMIN_PASSWORD");
        const QString errors = desk.errors();
        // contains() on a list looks for an entry that is exactly "login", not for the word within
        // a message.
        QVERIFY2(!said.contains("login"), qPrintable(said.join('\n')));
        QCOMPARE(said.size(), 1);
        QVERIFY2(said[0].startsWith("message The program database " + path + " cannot be opened for writing"),
                 qPrintable(said[0]));
        QVERIFY(said[0].contains("its folder " + folder));
        QVERIFY2(errors.contains("the log goes to standard error only"), qPrintable(errors));
        QVERIFY(!QFile::exists(folder + "/pathlab.log"));
        // The database is there afterwards just when it was there before: none was begun in the
        // new folder, none removed from the installed one.
        QCOMPARE(QFile::exists(path), installed);
    }
    // A data folder on a full disk, new or holding the program database of
    // the version before, the disk full to the last byte or with too little
    // room left for the work of the start: the start says the disk is full
    // and what to do, and once that is done the next start goes on with what
    // was there.
    void aFullDiskIsToldAsFull_data()
    {
        QTest::addColumn<bool>("installed"); // LABSTOR.db of the version before is there
        QTest::addColumn<qint64>("left");    // bytes left on the disk
        // Two states of the folder and two amounts of room, 0 and 40960 bytes, give four rows.
        for (bool installed : {false, true})
            for (qint64 left : {0, 40 * 1024})
                QTest::addRow("%s, %lld bytes left", installed ? "earlier version" : "new data folder", left)
                    << installed << left;
    }
    void aFullDiskIsToldAsFull()
    {
        QFETCH(bool, installed);
        QFETCH(qint64, left);
        FullFileSystem disk(4 * 1024 * 1024);
        // Where no small file system can be had the test is skipped, which does not count as a
        // failure.
        if (!disk.failure().isEmpty())
            QSKIP(qPrintable("no small file system to fill: " + disk.failure()));
        const QString folder = disk.path() + "/data";
        QVERIFY(QDir().mkpath(folder));
        const QString path = data_folder::programDatabase(folder);
        if (installed) {
            provisioning::createProgramDatabase(path, "earlier", "b");
            // The database is made as of today and only its version number is set back to 17, so
            // the start takes it for an earlier one. The unnamed Database ends with the statement.
            Database(path, "earlier").exec("UPDATE SCHEMA_VERSION SET VERSION_NO = 17");
        }
        // The disk is filled last, since making the folder and the database needs room itself.
        QVERIFY(disk.fill(left));

        ScriptedMessages messages;
        {
            Application full(folder, messages);
            // The QFAIL records a failure if the login is shown although the start should have
            // stopped.
            QVERIFY(!FRMCHECK::load(full, [] { QFAIL("the login showed"); }));
        }
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY2(messages.shown[0].startsWith("The program database " + path
                                              + " cannot be written: the disk that holds its folder " + folder
                                              + " is full. Nothing was changed. Make room on that disk"),
                 qPrintable(messages.shown[0]));
        // A new folder must not keep a half-made database, which the next start would take for an
        // installation.
        QCOMPARE(QFile::exists(path), installed);

        disk.makeRoom();
        Application again(folder, messages);
        bool loginShown = false;
        QVERIFY(FRMCHECK::load(again, [&] { loginShown = true; }));
        QVERIFY(loginShown);
        // The list still holds the message of the full disk, so a count of 1 means that the second
        // start added none.
        QCOMPARE(messages.shown.size(), 1);
        // An installed database keeps the password it was made with, "earlier"; the one in the
        // environment counts for a new database alone.
        QVERIFY(users::passwordMatches(again.databases().program(), "ADMIN", installed ? "earlier" : "scripted secret"));
    }

    // A new laboratory starts as a laboratory: its captions, its titles with
    // their sexes, a bill margin and a hashed bill-number password.
    void aFreshLaboratoryHasUsableSettings_data()
    {
        QTest::addColumn<QString>("billPassword");
        QTest::newRow("bill password given") << "Bill no 7";
        QTest::newRow("bill password left empty") << "";
    }
    void aFreshLaboratoryHasUsableSettings()
    {
        QFETCH(QString, billPassword);
        qputenv("PATHLAB_BILL_PASSWORD", billPassword.toUtf8());
        QTemporaryDir folder;
        ScriptedMessages messages;
        Application app(folder.path(), messages);
        QVERIFY(FRMCHECK::load(app, [] {}));
        // cleanup() removes the administrator's password only, so this variable is removed here.
        qunsetenv("PATHLAB_BILL_PASSWORD");
        Database &db = app.databases().program();
        QCOMPARE(db.scalar("SELECT D_LIC_MOD FROM RPTSS").toInt(), 0);
        QVERIFY(db.scalar("SELECT D_BILL_LEFTM FROM RPTSS").toInt() >= 360);
        QStringList titles;
        for (const QSqlRecord &row : db.rows("SELECT GN_NAME, GN_CODE FROM GN_MAST ORDER BY GN_SL"))
            titles << row.value(0).toString() + "=" + row.value(1).toString();
        // The blanks matter: most titles end with one, "Master" does not, and "Dr. " has a single
        // blank as its code. GN_SL sets the order that the comparison expects.
        QCOMPARE(titles, (QStringList{"Mr. =M", "Mrs. =F", "Miss =F", "Master=M", "Baby =F", "Md. =M", "Dr. = "}));
        const QString stored = db.scalar("SELECT DPASS FROM RPT").toString();
        // A given password must not be stored as typed, while an empty one is stored as an empty
        // text.
        QVERIFY(billPassword.isEmpty() ? stored.isEmpty() : stored != billPassword);
        QVERIFY(users::unlockPasswordMatches(stored, billPassword));
        // An empty entry unlocks only where no password was set: for "Bill no 7" it must fail, for
        // the row left empty it must match.
        QCOMPARE(users::unlockPasswordMatches(stored, QString()), billPassword.isEmpty());
    }

    void theFirstRunDialogAsksForTheBillPassword_data()
    {
        QTest::addColumn<QString>("bill");
        QTest::addColumn<QString>("billAgain");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("typed twice") << "Bill no 7" << "Bill no 7" << true;
        // The bill password may stay empty, unlike the one judged in firstRunPasswordsMustAgree().
        QTest::newRow("left empty") << "" << "" << true;
        QTest::newRow("differ") << "Bill no 7" << "Bill no 8" << false;
    }
    void theFirstRunDialogAsksForTheBillPassword()
    {
        QFETCH(QString, bill);
        QFETCH(QString, billAgain);
        QFETCH(bool, accepted);
        FirstRunDialog dialog;
        dialog.show();
        // The administrator's and supervisor's pairs agree in every row, so the bill pair alone
        // decides. The names are the object names by which the boxes are found.
        const QList<std::pair<const char *, QString>> typed{{"admin", "a1"}, {"adminAgain", "a1"}, {"super", "s1"},
                                                            {"superAgain", "s1"}, {"bill", bill},
                                                            {"billAgain", billAgain}};
        for (const auto &[name, text] : typed) {
            auto *box = dialog.findChild<QLineEdit *>(name);
            QVERIFY(box);
            box->setFocus();
            QTest::keyClicks(box, text);
        }
        QTest::keyClick(dialog.findChild<QLineEdit *>("billAgain"), Qt::Key_Return); // the default button
        QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
        // passwords() is read only after the dialog was accepted. A refused dialog has to say why
        // in its "problem" label.
        if (accepted)
            QCOMPARE(dialog.passwords()->bill, bill);
        else
            QVERIFY(!dialog.findChild<QLabel *>("problem")->text().isEmpty());
    }

    // The start-up copies follow the settings rules: a Null without a rule
    // is told and the program goes on to the login.
    void aNullStartUpSettingDoesNotEndTheProgram_data()
    {
        QTest::addColumn<QString>("column");
        QTest::newRow("DTCU") << "DTCU";
        QTest::newRow("D_MK_MD") << "D_MK_MD";
    }
    void aNullStartUpSettingDoesNotEndTheProgram()
    {
        QFETCH(QString, column);
        QTemporaryDir folder;
        ScriptedMessages messages;
        {
            Application first(folder.path(), messages);
            QVERIFY(FRMCHECK::load(first, [] {}));
            // The first start is needed to make the row that is changed here. The column is put
            // into the text because SQL cannot bind a column name as a value.
            first.databases().program().exec(QStringLiteral("UPDATE RPTSS SET %1 = NULL").arg(column));
        }
        Application second(folder.path(), messages);
        bool loginShown = false;
        QVERIFY(FRMCHECK::load(second, [&] { loginShown = true; }));
        QVERIFY(loginShown);
        // One message means that the other column, which is not Null, is not complained of.
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY2(messages.shown[0].contains(column), qPrintable(messages.shown[0]));
        // Both settings are checked in both rows: the Null one falls back to 0 or an empty text,
        // and the other still has that value from the new installation.
        QCOMPARE(second.settings().DTCU, qint16(0));
        QCOMPARE(second.settings().D_MK_MD, QString());
    }

    void firstRunPasswordsMustAgree_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("again");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("equal") << "abc" << "abc" << true;
        QTest::newRow("differ") << "abc" << "abd" << false;
        QTest::newRow("case differs") << "abc" << "ABC" << false;
        // Two equal entries are not enough: an empty pair agrees and is still refused.
        QTest::newRow("empty") << "" << "" << false;
    }
    void firstRunPasswordsMustAgree()
    {
        QFETCH(QString, password);
        QFETCH(QString, again);
        QFETCH(bool, accepted);
        // problem() gives no value when the pair is acceptable, so it is negated. It is called on
        // the class, without a dialog.
        QCOMPARE(!FirstRunDialog::problem(password, again, "ADMIN").has_value(), accepted);
    }
};

PATHLAB_TEST(StartUpTest)
#include "startup_test.moc"
