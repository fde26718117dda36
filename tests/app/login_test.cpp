/*
 * Drives the login form with simulated keys and clicks and checks the focus, the messages shown,
 * the session fields and which windows are visible. init() starts the program before each test
 * function and each data row, and cleanup() ends it, so no typed text carries over. Most tests go
 * through typeIn(): the user box first, then the password box, then Command1. The messages land in
 * a list that the tests read instead of answering dialogs.
 */
#include "app/frmi.h"
#include "app/frmlogin.h"
#include "app/frmmain.h"
#include "app/program.h"
#include "program_run.h"
#include "data/data_folder.h"
#include "data/database.h"
#include "data/users.h"
#include "support/scripted_messages.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The whole road from start-up through the login to the main screen.
class LoginTest : public QObject, private ProgramOfATest
{
    Q_OBJECT


    frmlogin *login() { return program->login(); }

    // Return is what submits a box, so an empty text still submits it: keyClicks then sends
    // nothing and only the Return arrives. The events are processed at the end so that callers can
    // check the outcome straight away.
    void typeIn(QLineEdit *box, const QString &text)
    {
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        box->clear();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

private slots:
    void init()
    {
        QVERIFY(startProgram());
    }
    void cleanup() { endProgram(); }

    void rightUserAndPasswordOpenTheMainScreen()
    {
        typeIn(login()->TXTUSER, "ADMIN");
        // Checked before the next typeIn, which sets the focus itself and would hide a form that
        // had not moved it.
        QVERIFY(login()->TXTPASS->hasFocus());
        typeIn(login()->TXTPASS, "  Secret  "); // blanks around the typed password are trimmed
        QTRY_VERIFY(login()->Command1->hasFocus());
        QTest::keyClick(login()->Command1, Qt::Key_Return);
        QVERIFY(messages->shown.isEmpty());
        QVERIFY(!login()->isVisible());
        QVERIFY(program->frame() && program->frame()->isVisible());
        auto *screen = program->app().windows().existing("FRMI");
        QVERIFY(screen && screen->isVisible());
        QCOMPARE(program->app().session().LOGIN_USER, QStringLiteral("ADMIN"));
        QCOMPARE(program->app().session().LOGIN_TYPE, QStringLiteral("SADM"));
        QVERIFY(program->app().session().LOGIN_PASS.isEmpty());
        // QCOMPARE needs the same type on both sides, hence the qint16 around -1.
        QCOMPARE(program->app().session().SESSION_START, qint16(-1));

        const QString shots = QCoreApplication::applicationDirPath();
        QVERIFY(program->frame()->grab().save(shots + "/main-screen.png"));
    }

    // The column names and types must match the QFETCH lines below. An empty password means the
    // row stops at the user box. "admin" differs from "ADMIN" only in case: it is refused too, but
    // its text stays in the box.
    void wrongUsersAndPasswords_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("userBoxEmptied");
        QTest::newRow("unknown user") << "NOBODY" << "" << "User Not Found" << true;
        QTest::newRow("other letter case") << "admin" << "" << "User Not Found" << false;
        QTest::newRow("apostrophe") << "AD'MIN" << "" << "User Not Found" << true;
        QTest::newRow("empty name") << "" << "" << "User Not Found" << true;
        QTest::newRow("wrong password") << "ADMIN" << "Wrong" << "Incorrect Password" << false;
        QTest::newRow("lower-case password") << "ADMIN" << "secret" << "Incorrect Password" << false;
    }
    void wrongUsersAndPasswords()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(bool, userBoxEmptied);
        typeIn(login()->TXTUSER, user);
        if (!password.isEmpty())
            typeIn(login()->TXTPASS, password);
        // Leaves the test on an empty list, before first() would read from it.
        QVERIFY(!messages->shown.isEmpty());
        QCOMPARE(messages->shown.first(), message);
        QCOMPARE(login()->TXTUSER->text().isEmpty(), userBoxEmptied);
        if (!password.isEmpty()) {
            QVERIFY(login()->TXTPASS->text().isEmpty());
            QVERIFY(login()->TXTPASS->hasFocus());
        }

        // OK does not let anyone in before both have passed.
        QTest::mouseClick(login()->Command1, Qt::LeftButton);
        QVERIFY(login()->isVisible());
        QVERIFY(!program->frame());
        QVERIFY(program->app().session().LOGIN_TYPE.isEmpty());
    }

    void anEmptyPasswordIsRefusedWithoutEmptyingTheBox()
    {
        typeIn(login()->TXTUSER, "SUPER");
        // Sent without typeIn, which would set the focus itself and make the last check prove
        // nothing.
        QTest::keyClick(login()->TXTPASS, Qt::Key_Return);
        QCOMPARE(messages->shown, QStringList{"Incorrect Password"});
        QVERIFY(login()->TXTPASS->hasFocus());
    }

    void theResellerLabelShowsTheSetting()
    {
        program->app().settings().D_MK_MD = "NEAR BY SALES";
        QEvent activate(QEvent::WindowActivate);
        // sendEvent delivers before it returns, so the event may live on the stack and the label
        // can be compared at once. The setting has to be changed before this.
        QApplication::sendEvent(login(), &activate);
        QCOMPARE(login()->MK_MD->text(), QStringLiteral("NEAR BY SALES"));
        QVERIFY(login()->grab().save(QCoreApplication::applicationDirPath() + "/login.png"));
    }

    void quitOnTheMainScreenClosesTheFrame()
    {
        typeIn(login()->TXTUSER, "SUPER");
        typeIn(login()->TXTPASS, "Secret");
        QTest::mouseClick(login()->Command1, Qt::LeftButton);
        auto *screen = qobject_cast<FRMI *>(program->app().windows().existing("FRMI"));
        QVERIFY(screen);
        QTest::mouseClick(screen->Command4, Qt::LeftButton);
        QVERIFY(!program->frame()->isVisible());
    }
};

PATHLAB_TEST(LoginTest)
#include "login_test.moc"
