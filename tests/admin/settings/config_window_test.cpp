/*
 * Drives the configuration window as a person at the desk does and follows the settings to the
 * places they must reach. Opening fills the boxes from the stored row, and Command7 reads them,
 * writes the RPTSS table and then changes the running copies in t.settings. The table is in the
 * program-folder database and, where the main database is another one, in that too, so the tests
 * read both. What another desk does is played through a second connection in a block of its own,
 * which ends before the window goes on.
 */
#include "admin/settings/frm_confo.h"
#include "admin/admin_fixture.h"
#include "data/data_folder.h"
#include "support/captured_log.h"
#include "support/test_databases.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using admin_fixture::storedSetting;

class ConfigWindowTest : public QObject
{
    Q_OBJECT

    static QWidget *focused() { return QApplication::focusWidget(); }

    // Presses Enter, as the person walks the boxes, until `name` has the focus.
    static bool enterUntil(const QString &name)
    {
        // The focus is looked up again on each turn because each Enter may move it. The limit of
        // 60 ends the walk if Enter gets stuck or goes round without meeting the name, and a lost
        // focus ends it too. If the box already has the focus, no key is pressed.
        for (int i = 0; i < 60 && focused() && focused()->objectName() != name; ++i)
            QTest::keyClick(focused(), Qt::Key_Return);
        return focused() && focused()->objectName() == name;
    }

    static QString programDatabase(TestContext &t) { return data_folder::programDatabase(t.folder.path()); }

private slots:
    // From the box the window opens in, Tab four times reaches UPDATE, and
    // Enter there saves.
    void tabReachesUpdate()
    {
        TestContext t;
        auto *w = qobject_cast<FRM_CONFO *>(admin_fixture::open(t, "FRM_CONFO"));
        QVERIFY(w);
        QCOMPARE(focused(), w->box("TXT_LINE_4"));
        QStringList walked;
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(focused(), Qt::Key_Tab);
            walked << focused()->objectName();
        }
        QCOMPARE(walked, (QStringList{"TXT_LINE_3", "TXT_LINE_2", "TXT_LINE_1", "Command7"}));
        QTest::keyClick(focused(), Qt::Key_Return);
        QCOMPARE(t.messages.shown, QStringList{"DATA UPDATED SUCESSFULLY"});
    }

    void savedWhereTheLoadReadsAndSeenOnReopening_data() { PATHLAB_ENGINE_ROWS() }
    void savedWhereTheLoadReadsAndSeenOnReopening()
    {
        QFETCH(QString, engine);
        // The log is captured before the context is built, so the check for the key at the end
        // covers the opening and the save as well.
        CapturedLog log;
        TestContext t(engine);
        auto *w = qobject_cast<FRM_CONFO *>(admin_fixture::open(t, "FRM_CONFO"));
        QVERIFY(w);
        QCOMPARE(focused(), w->box("TXT_LINE_4"));
        QCOMPARE(backgroundOf(w->box("TXT_LINE_4")), FormBase::FocusRed);

        admin_fixture::typeOver(w->box("TXT_TP_M"), "12abc");
        // Puts the walk back at the box the window opened in, wherever typeOver left the focus.
        w->box("TXT_LINE_4")->setFocus();
        QVERIFY(enterUntil("TXT_GP"));
        // Typed straight after Enter reached the box, without typeOver. The exact values expected
        // below therefore also show that the typing is not joined to what the box held.
        QTest::keyClicks(focused(), "0");
        QVERIFY(enterUntil("TXT_COMP_NAME"));
        QTest::keyClicks(focused(), "CITY PATH LAB");
        QTest::keyClick(focused(), Qt::Key_Return);
        QCOMPARE(focused(), w->box("TXT_COMP_AD1"));
        QTest::keyClicks(focused(), "12 MAIN ROAD");
        admin_fixture::typeOver(w->box("TXT_SMS_URL"), "sms.example.net");
        admin_fixture::typeOver(w->box("TXT_SMS_KEY"), "KEY-1234");
        w->box("TXT_MTHD")->setFocus();
        QVERIFY(enterUntil("Command7"));
        QTest::keyClick(focused(), Qt::Key_Return); // presses UPDATE
        // value(0) gives an empty text when nothing was shown, so a missing message fails the
        // comparison instead of reading past the end of the list.
        QCOMPARE(t.messages.shown.value(0), QStringLiteral("DATA UPDATED SUCESSFULLY"));

        // The copies take the values at once; another desk reads them saved
        // in the program-folder database (and in the main one when another).
        QCOMPARE(t.settings.D_COMP_NAME, QStringLiteral("CITY PATH LAB"));
        QCOMPARE(t.settings.DTPM, qint16(12));
        QCOMPARE(t.settings.D_TEST_GP, qint16(0));
        QCOMPARE(t.settings.D_SMS_URL, QStringLiteral("sms.example.net"));
        QCOMPARE(t.settings.D_SMS_KEY, QStringLiteral("KEY-1234"));
        // Where both locations are the same database this reads it twice; where they differ, each
        // one must hold the saved values.
        for (const QString &location : {programDatabase(t), t.main().location()}) {
            QCOMPARE(storedSetting(location, "D_COMP_NAME").toString(), QStringLiteral("CITY PATH LAB"));
            QCOMPARE(storedSetting(location, "D_COMP_AD1").toString(), QStringLiteral("12 MAIN ROAD"));
            QCOMPARE(storedSetting(location, "DTPM").toInt(), 12);
            QCOMPARE(storedSetting(location, "D_TEST_GP").toInt(), 0);
        }

        // Leaving by Escape and coming back shows what was saved.
        t.messages.answer(true);
        QTest::keyClick(w->box("TXT_TP_M"), Qt::Key_Escape);
        QCOMPARE(t.messages.questions.value(0), QStringLiteral("DO WANT TO QUIT "));
        QVERIFY(!w->isVisible());
        w = qobject_cast<FRM_CONFO *>(admin_fixture::open(t, "FRM_CONFO"));
        QCOMPARE(w->box("TXT_COMP_NAME")->text(), QStringLiteral("CITY PATH LAB"));
        // The box now shows the stored 12 and not the 12abc typed before.
        QCOMPARE(w->box("TXT_TP_M")->text(), QStringLiteral("12"));
        QCOMPARE(w->box("TXT_GP")->text(), QStringLiteral("0"));

        // The next start's settings load finds them too.
        Settings nextStart;
        // A load that went well converts to false, hence the negation. It fills a fresh Settings,
        // so the name checked next was read from the database and not left over from the window.
        QVERIFY(!settings::load(t.program(), nextStart, settings::CopiedBy::MainScreen));
        QCOMPARE(nextStart.D_COMP_NAME, QStringLiteral("CITY PATH LAB"));
        QVERIFY(!log.text().contains("KEY-1234")); // the gateway's key reaches no log
    }

    void openingOnlyFillsTheBoxes()
    {
        TestContext t;
        const QString running = t.settings.D_COMP_NAME;
        {
            Database other(programDatabase(t), "other desk");
            // There is no WHERE, so each row of the table gets these values. The 2.5 has to show
            // as 2 below, the half going to the even number.
            other.run("UPDATE RPTSS SET D_COMP_NAME = ?, DTPM = ?", {QStringLiteral("OTHER DESK LAB"), 2.5});
        }
        auto *w = qobject_cast<FRM_CONFO *>(admin_fixture::open(t, "FRM_CONFO"));
        QCOMPARE(w->box("TXT_COMP_NAME")->text(), QStringLiteral("OTHER DESK LAB"));
        QCOMPARE(w->box("TXT_TP_M")->text(), QStringLiteral("2"));
        // Opening shows the other desk's name but leaves the running copy alone.
        QCOMPARE(t.settings.D_COMP_NAME, running);
        QVERIFY(w->box("TXT_SL")->text().isEmpty());
        QVERIFY(w->box("TXT_BILL_LINE")->text().isEmpty());
    }

    void failedSaveIsToldAndChangesNothing_data() { PATHLAB_ENGINE_ROWS() }
    void failedSaveIsToldAndChangesNothing()
    {
        QFETCH(QString, engine);
        TestContext t(engine);
        const QString running = t.settings.D_COMP_NAME;
        auto *w = qobject_cast<FRM_CONFO *>(admin_fixture::open(t, "FRM_CONFO"));
        {
            Database other(programDatabase(t), "other desk");
            // The table is renamed after the window has opened, so the opening still finds its row
            // and it is the save that fails.
            other.run("ALTER TABLE RPTSS RENAME TO RPTSS_AWAY");
        }
        admin_fixture::typeOver(w->box("TXT_COMP_NAME"), "NEW NAME");
        w->Command7->click();
        QVERIFY(!t.messages.shown.contains("DATA UPDATED SUCESSFULLY"));
        QVERIFY(!t.messages.shown.isEmpty());
        // The running copy must not take the new name when the write fails, or this desk would
        // work with a setting that is stored nowhere.
        QCOMPARE(t.settings.D_COMP_NAME, running);
        // A separate main database must be unchanged too, so a failure in one place may not leave
        // the other half saved. Where they are the same, the table was renamed and there is
        // nothing to read.
        if (t.main().location() != programDatabase(t))
            QCOMPARE(storedSetting(t.main().location(), "D_COMP_NAME").toString(), running);
    }

    void refusedBoxIsNamedAndNothingWritten()
    {
        TestContext t;
        auto *w = qobject_cast<FRM_CONFO *>(admin_fixture::open(t, "FRM_CONFO"));
        const int margin = storedSetting(programDatabase(t), "DTPM").toInt();
        // The 7 is acceptable by itself. It is typed beside the refused text to show that one
        // refused box holds back all the others.
        admin_fixture::typeOver(w->box("TXT_TP_M"), "7");
        admin_fixture::typeOver(w->box("TXT_E_RPT"), "yes");
        w->Command7->click();
        QCOMPARE(t.messages.shown.size(), 1);
        // The message carries the caption of the box in quotes, as config_boxes::read names it.
        QVERIFY(t.messages.shown.at(0).contains("\"END OF REPORT\""));
        QCOMPARE(storedSetting(programDatabase(t), "DTPM").toInt(), margin);
        QCOMPARE(t.settings.DTPM, qint16(margin));
    }

    // Escape asks whether to quit; with settings typed and not saved, Enter
    // alone answers No; once saved, Yes again.
    void typedSettingsAreKeptOnEnterAtTheQuitQuestion()
    {
        TestContext t;
        auto *w = qobject_cast<FRM_CONFO *>(admin_fixture::open(t, "FRM_CONFO"));
        const QString quit = QStringLiteral("DO WANT TO QUIT ");
        QLineEdit *sl = w->box("TXT_SL");
        sl->setFocus();
        QTest::keyClick(sl, Qt::Key_Escape); // answered No
        QCOMPARE(t.messages.questions, QStringList{quit});
        // This list holds the questions on which Enter alone means No. It is empty here because
        // nothing has been typed yet.
        QVERIFY(t.messages.questionsDefaultNo.isEmpty());

        QLineEdit *name = w->box("TXT_COMP_NAME");
        name->setFocus();
        // End drops the selection and puts the cursor last, so the X is added to the name and does
        // not replace it.
        QTest::keyClick(name, Qt::Key_End);
        QTest::keyClicks(name, "X");
        // Escape is pressed in another box than the one changed, so the window has to notice
        // unsaved text anywhere, not just under the cursor.
        sl->setFocus();
        QTest::keyClick(sl, Qt::Key_Escape);
        QCOMPARE(t.messages.questions, QStringList(2, quit));
        // Of the two questions only the second, asked with the X unsaved, defaults to No.
        QCOMPARE(t.messages.questionsDefaultNo, QStringList{quit});
        QVERIFY(w->isVisible());

        w->Command7->click();
        QCOMPARE(t.messages.shown, QStringList{"DATA UPDATED SUCESSFULLY"});
        sl->setFocus();
        QTest::keyClick(sl, Qt::Key_Escape);
        QCOMPARE(t.messages.questions, QStringList(3, quit));
        // The third question was asked after the save and did not join this list, so saving makes
        // the window count as unchanged again.
        QCOMPARE(t.messages.questionsDefaultNo, QStringList{quit});
    }

    void keysOfTheBoxes()
    {
        TestContext t;
        auto *w = qobject_cast<FRM_CONFO *>(admin_fixture::open(t, "FRM_CONFO"));
        // Escape does nothing in REPORT TYPE, LOGO and the footer statements.
        for (const char *box : {"TXT_RPT", "TXT_LOGO", "TXT_FT_ST1"}) {
            w->box(box)->setFocus();
            QTest::keyClick(w->box(box), Qt::Key_Escape);
        }
        QVERIFY(t.messages.questions.isEmpty());
        // SL6 asks; No keeps the window as it was.
        w->box("TXT_SL")->setFocus();
        QTest::keyClick(w->box("TXT_SL"), Qt::Key_Escape);
        QCOMPARE(t.messages.questions, QStringList{"DO WANT TO QUIT "});
        QVERIFY(w->isVisible());
        // Typing in FONT SIZE turns it white while it keeps the focus.
        w->box("TXT_MTHD")->setFocus();
        // Going back from the next box brings the focus to FONT SIZE by a key, as the walk does,
        // and so with the red background that the typing then has to clear.
        QTest::keyClick(w->box("TXT_MTHD"), Qt::Key_Backtab);
        QCOMPARE(focused(), w->box("TXT_FONT"));
        QCOMPARE(backgroundOf(w->box("TXT_FONT")), FormBase::FocusRed);
        QTest::keyClicks(w->box("TXT_FONT"), "1");
        QCOMPARE(backgroundOf(w->box("TXT_FONT")), FormBase::White);
        // Boxes outside the walk keep their colour.
        w->box("TXT_COMP_AD4")->setFocus();
        QCOMPARE(backgroundOf(w->box("TXT_COMP_AD4")), FormBase::White);
    }
};

PATHLAB_TEST(ConfigWindowTest)
#include "config_window_test.moc"
