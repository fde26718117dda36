/*
 * Checks the user administration window and the saving behind it, mostly by typing into FRMADM as
 * a person would and in two tests by calling user_master::save directly. A name in Text1 and its
 * password in TEXT2 open the panel, where Text5, Text3, Text4 and Command1 take the new name, the
 * new password, its confirmation and the save. Results are read from the messages recorded in
 * t.messages.shown, from t.session and from the stored users. Each test builds its own
 * TestContext, so nothing saved in one carries over to the next, and the tests with an engine
 * column repeat on each engine listed.
 */
#include "app/frmadm.h"
#include "app/user_master.h"
#include "app/window_registry.h"
#include "common/password_hash.h"
#include "data/users.h"
#include "support/test_context.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// Qt Test runs the private slots as tests and feeds a slot the rows of its namesake ending in
// _data. typeIn and openWindow are plain static functions, so they are not run as tests.
class UserMasterTest : public QObject
{
    Q_OBJECT

    static void typeIn(QLineEdit *box, const QString &text, bool enter = true)
    {
        // keyClicks delivers to the box it is given whether or not that box has the focus. Moving
        // the focus first lets the box left behind see its focus go, and gives the later hasFocus
        // checks a true starting point.
        box->setFocus();
        // The text goes in at the cursor and nothing is cleared first, so a test that reuses a
        // filled box has to empty it. An empty text types nothing and leaves only the Enter.
        QTest::keyClicks(box, text);
        if (enter)
            QTest::keyClick(box, Qt::Key_Return);
        // Runs what the keys left queued before the caller reads the focus or the messages.
        QCoreApplication::processEvents();
    }

    static FRMADM *openWindow(TestContext &t)
    {
        // show() finds a window by its name, so the windows have to be registered with this
        // context first.
        registerWindows(t.windows);
        auto *w = qobject_cast<FRMADM *>(t.windows.show("FRMADM"));
        // A widget holds the application's focus only while its window is active; without this the
        // hasFocus checks would fail.
        QApplication::setActiveWindow(w);
        return w;
    }

private slots:
    void check_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("identity"); // user:type, or empty
        for (const QString &e : test_databases::engines()) {
            const char *en = qPrintable(e);
            QTest::addRow("%s passes", en) << e << "ADMIN" << TestContext::AdminPassword << "" << "ADMIN:SADM";
            QTest::addRow("%s unknown", en) << e << "NOBODY" << "x" << "USER NAME NOT FOUND" << "";
            QTest::addRow("%s wrong password grants nothing", en)
                << e << "ADMIN" << "admin pass" << "PASSWORD IS NOT CORRECT" << "";
            // The password is right but the type is not admitted: the session is expected to name
            // SUPER:SUADM even though the panel stays shut.
            QTest::addRow("%s SUADM not authorised", en)
                << e << "SUPER" << TestContext::SuperPassword << "YOU ARE NOT AUTHORISED" << "SUPER:SUADM";
        }
    }
    void check()
    {
        QFETCH(QString, engine);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(QString, identity);
        TestContext t(engine);
        FRMADM *w = openWindow(t);
        QVERIFY(!w->Frame2->isVisible());
        typeIn(w->Text1, user.toLower()); // typing is turned to upper case
        QCOMPARE(w->Text1->text(), user);
        QVERIFY(w->TEXT2->hasFocus());
        typeIn(w->TEXT2, password);
        // value(0) gives an empty string when no message was shown, so the passing row can share
        // this line with the refused ones.
        QCOMPARE(t.messages.shown.value(0), message);
        QCOMPARE(identity.isEmpty() ? QString() : t.session.ADM_USER + ":" + t.session.ADM_TYPE, identity);
        // The session must hold no password after the check, whether it passed or was refused.
        QVERIFY(t.session.ADM_PASS.isEmpty());
        // The panel opens exactly when no message was shown, so a refusal of whatever kind has to
        // leave it hidden.
        QCOMPARE(w->Frame2->isVisible(), message.isEmpty());
        QCOMPARE(w->Text5->isVisible(), message.isEmpty());
        if (message.isEmpty())
            QVERIFY(w->Text5->hasFocus());
    }

    // The check finds a user stored in another letter case, as the lookup does.
    void aUserNameInAnotherCaseIsFound_data() { PATHLAB_ENGINE_ROWS() }
    void aUserNameInAnotherCaseIsFound()
    {
        QFETCH(QString, engine);
        TestContext t(engine);
        // The stored spelling is neither what is typed, "lab head", nor what the box turns it
        // into, "LAB HEAD", so the user is found only if letter case is ignored.
        users::create(t.program(), "Lab Head", "head pass", "SADM");
        FRMADM *w = openWindow(t);
        typeIn(w->Text1, "lab head"); // typed in upper case
        QCOMPARE(w->Text1->text(), QStringLiteral("LAB HEAD"));
        typeIn(w->TEXT2, "head pass");
        QVERIFY2(t.messages.shown.isEmpty(), qPrintable(t.messages.shown.join('|')));
        // The session takes the name as stored, not as typed.
        QCOMPARE(t.session.ADM_USER, QStringLiteral("Lab Head"));
        QVERIFY(w->Text5->isVisible());

        // Its name and password changed through the panel.
        typeIn(w->Text5, "chief");
        typeIn(w->Text3, "NEW PASS");
        typeIn(w->Text4, "NEW PASS");
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QVERIFY2(t.messages.shown.isEmpty(), qPrintable(t.messages.shown.join('|')));
        QVERIFY(users::passwordMatches(t.program(), "CHIEF", "NEW PASS"));
    }

    // Every opening and every coming back from another window starts the
    // typing in USER NAME, whatever held the focus before: what the person
    // types goes there.
    void theTypingStartsInUserName()
    {
        TestContext t;
        FRMADM *w = openWindow(t);
        QTRY_VERIFY(w->isActiveWindow());
        // The keys go to whichever widget holds the focus, not to Text1 by name, so the text
        // arriving there proves where typing starts.
        QTest::keyClicks(QApplication::focusWidget(), "admin");
        QCOMPARE(w->Text1->text(), QStringLiteral("ADMIN"));

        // The panel opened, the focus on SAVE, then another window and back.
        typeIn(w->Text1, QString());
        // Text1 still holds ADMIN from the keys above, so an Enter alone was enough there before
        // the password.
        typeIn(w->TEXT2, TestContext::AdminPassword);
        QVERIFY(w->Text5->isVisible());
        // Qt gives a window coming back the focus it had when it was left. With SAVE focused
        // beforehand, finding USER NAME focused afterwards shows that the window itself moved it.
        w->Command1->setFocus();
        QWidget elsewhere;
        elsewhere.show();
        QApplication::setActiveWindow(&elsewhere);
        QTRY_VERIFY(elsewhere.isActiveWindow());
        QApplication::setActiveWindow(w);
        QTRY_VERIFY(w->isActiveWindow());
        QVERIFY(!w->Text5->isVisible()); // locked again
        QCOMPARE(QApplication::focusWidget(), w->Text1);

        // Closed and opened again: USER NAME once more.
        w->Command2->click();
        QVERIFY(!w->isVisible());
        // The pointer is taken anew from show(), so what follows holds whether the closed window
        // is used again or a new one is built.
        w = qobject_cast<FRMADM *>(t.windows.show("FRMADM"));
        QApplication::setActiveWindow(w);
        QTRY_VERIFY(w->isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), w->Text1);
    }

    // A name of three blanks counts as no name: Enter keeps the focus in Text1, and a password
    // entered after it brings no message either.
    void enterOnBlankNamesDoesNothing()
    {
        TestContext t;
        FRMADM *w = openWindow(t);
        typeIn(w->Text1, "   ");
        QVERIFY(w->Text1->hasFocus());
        typeIn(w->TEXT2, "x");
        QVERIFY(t.messages.shown.isEmpty());
    }

    void createAndChange_data() { PATHLAB_ENGINE_ROWS() }
    void createAndChange()
    {
        QFETCH(QString, engine);
        TestContext t(engine);
        FRMADM *w = openWindow(t);
        typeIn(w->Text1, "ADMIN");
        typeIn(w->TEXT2, TestContext::AdminPassword);
        QVERIFY(w->Frame2->isVisible());

        // Create a user: type four blanks, password as typed, letter case kept.
        w->Option1->click();
        QCOMPARE(w->Label3->text(), QStringLiteral("NEW USER"));
        QCOMPARE(w->Label2->text(), QStringLiteral("NEW PASSWORD"));
        typeIn(w->Text5, "ravi");
        typeIn(w->Text3, "Ravi's pass");
        typeIn(w->Text4, "Ravi's pass");
        // Enter on a confirmation that matches moves on to the save button;
        // confirmationMustMatchAsTyped covers the one that does not.
        QVERIFY(w->Command1->hasFocus());
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QVERIFY2(t.messages.shown.isEmpty(), qPrintable(t.messages.shown.join('|')));
        QCOMPARE(users::find(t.program(), "RAVI")->type, QStringLiteral("    "));
        QVERIFY(users::passwordMatches(t.program(), "RAVI", "Ravi's pass"));
        // A save empties the name and locks the panel again, which is why the next step enters the
        // administrator's name and password once more.
        QVERIFY(w->Text1->text().isEmpty() && !w->Text5->isVisible());

        // The same name again is refused.
        typeIn(w->Text1, "ADMIN");
        typeIn(w->TEXT2, TestContext::AdminPassword);
        w->Option1->click();
        typeIn(w->Text5, "RAVI");
        typeIn(w->Text3, "x");
        typeIn(w->Text4, "x");
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(t.messages.shown.last(), QStringLiteral("USER NAME ALREADY EXISTS"));
        // The refusal must also leave the table alone: a second RAVI row would make this 2.
        QCOMPARE(t.program().scalar("SELECT COUNT(*) FROM USM WHERE USER_NAME = 'RAVI'").toInt(), 1);

        // Change the administrator's own name and password.
        w->Option2->click();
        // The refused save left the panel open, so the other choice is made without a new password
        // check.
        QCOMPARE(w->Label3->text(), QStringLiteral("CHNAGE USER NAME"));
        // typeIn adds to what a box holds: RAVI left in Text5 would end up as RAVICHIEF. The three
        // boxes are therefore emptied first.
        w->Text5->clear();
        w->Text3->clear();
        w->Text4->clear();
        typeIn(w->Text5, "CHIEF");
        typeIn(w->Text3, "New pass");
        typeIn(w->Text4, "New pass");
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QVERIFY(!users::find(t.program(), "ADMIN"));
        QVERIFY(users::passwordMatches(t.program(), "CHIEF", "New pass"));
        // Both passwords saved above, "Ravi's pass" and "New pass", contain "pass", so a PASS
        // column holding either as typed would be counted here.
        QCOMPARE(t.program().scalar("SELECT COUNT(*) FROM USM WHERE PASS LIKE '%pass%'").toInt(), 0);
    }

    void confirmationMustMatchAsTyped()
    {
        TestContext t;
        FRMADM *w = openWindow(t);
        typeIn(w->Text1, "ADMIN");
        typeIn(w->TEXT2, TestContext::AdminPassword);
        typeIn(w->Text5, "ADMIN");
        typeIn(w->Text3, "lower");
        // The two entries differ in letter case alone, so a comparison that ignored case would let
        // them through.
        typeIn(w->Text4, "LOWER");
        QVERIFY(!w->Command1->hasFocus());
        w->Command2->setFocus(); // leaving the confirmation checks it
        QTRY_COMPARE(t.messages.shown.value(0),
                     QStringLiteral("CHANGE PASSWORD AND CONFIRMED PASSWORD NOT MATCHING PLEASE CORRECT IT"));
        // The way back to Text3 may come after the message, so it is waited for as well.
        QTRY_VERIFY(w->Text3->hasFocus());
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        // Pressing save with the mismatch still in the boxes has to be refused too, not just
        // leaving the confirmation.
        QVERIFY(users::passwordMatches(t.program(), "ADMIN", TestContext::AdminPassword)); // nothing changed
    }

    void save_data()
    {
        QTest::addColumn<QStringList>("boxes"); // user, password, new name, new password, confirmation
        QTest::addColumn<QString>("message");
        // The rows with an empty box use "p" rather than AdminPassword: the empty box is to be
        // reported before the password is compared.
        QTest::newRow("no user") << QStringList{"", "p", "N", "x", "x"} << "USER NAME shound not be empty";
        QTest::newRow("no password") << QStringList{"ADMIN", "", "N", "x", "x"} << "PASSWORD is NOT mentioned";
        QTest::newRow("no new name") << QStringList{"ADMIN", "p", "", "x", "x"} << "CHANGE USER NAME IS EMPTY";
        QTest::newRow("no confirmation") << QStringList{"ADMIN", "p", "N", "x", ""} << "CONFIRMED PASSWORD FIELD is empty";
        QTest::newRow("no new password") << QStringList{"ADMIN", "p", "N", "", "x"} << "CHANGE PASSWORD field is empty";
        // Name and password are right here, so the confirmation, "X" against "x", is what remains
        // to refuse. The SUPER row below works the same way for a name already taken.
        QTest::newRow("different") << QStringList{"ADMIN", TestContext::AdminPassword, "N", "x", "X"}
                                   << "CHANGE PASSWORD AND CONFIRMED PASSWORD NOT MATCHING PLEASE CORRECT IT";
        QTest::newRow("no such user") << QStringList{"NOBODY", "p", "N", "x", "x"} << "USER NAME NOT FOUND";
        QTest::newRow("wrong password") << QStringList{"ADMIN", "bad", "N", "x", "x"} << "PASSWORD IS NOT CORRECT";
        QTest::newRow("name of another user") << QStringList{"ADMIN", TestContext::AdminPassword, "SUPER", "x", "x"}
                                              << "USER NAME ALREADY EXISTS";
    }
    void save()
    {
        QFETCH(QStringList, boxes);
        QFETCH(QString, message);
        TestContext t;
        user_master::SaveRequest r;
        r.userName = boxes[0];
        r.password = boxes[1];
        r.newName = boxes[2];
        r.newPassword = boxes[3];
        r.confirmation = boxes[4];
        // No window takes part, so the refusal has to come from save itself and not from the way
        // the boxes pass the focus on.
        const auto outcome = user_master::save(t.program(), t.main(), r, "SADM");
        QVERIFY(!outcome.saved);
        QCOMPARE(outcome.message, message);
        QVERIFY(users::passwordMatches(t.program(), "ADMIN", TestContext::AdminPassword));
    }

    // The users are the program database's; RPT is the main database's, a
    // server database apart from it on "postgres".
    void anAdmChangeAlsoSetsTheUnlockPassword_data() { PATHLAB_ENGINE_ROWS() }
    void anAdmChangeAlsoSetsTheUnlockPassword()
    {
        QFETCH(QString, engine);
        TestContext t(engine);
        users::create(t.program(), "CLERK", "old", "ADM");
        // Starts from a value other than the one requested, so that FOOTER read back at the end
        // proves the save wrote it.
        t.main().exec("UPDATE RPT SET RPTS_TY = 'FOOT'");
        // The new name equals the present one, which must not be refused as a name that already
        // exists: only the password changes, from "old" to "new".
        user_master::SaveRequest r{user_master::Mode::ChangePassword, "CLERK", "old", "CLERK", "new", "new", "FOOTER"};
        QVERIFY(user_master::save(t.program(), t.main(), r, "ADM").saved);
        const QString stored = t.main().scalar("SELECT DPASS FROM RPT").toString();
        // The stored text is checked through unlockPasswordMatches instead of being compared
        // directly, and the line after it shows that letter case counts: "NEW" does not match
        // "new".
        QVERIFY(users::unlockPasswordMatches(stored, "new"));
        QVERIFY(!users::unlockPasswordMatches(stored, "NEW"));
        QCOMPARE(t.main().scalar("SELECT RPTS_TY FROM RPT").toString(), QStringLiteral("FOOTER"));
        // With no unlock password stored, an empty entry matches and "x" does not.
        QVERIFY(users::unlockPasswordMatches(QString(), QString()));
        QVERIFY(!users::unlockPasswordMatches(QString(), "x"));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included after
// it.
PATHLAB_TEST(UserMasterTest)
#include "user_master_test.moc"
